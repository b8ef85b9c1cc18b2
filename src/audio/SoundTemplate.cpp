/*
 * Builds a fixed table on first use and finds rows by key parts joined with ":". Tem wants the
 * whole key and Lis a prefix; both return copies, so callers cannot alter the table.
 */
#include "audio/SoundTemplate.h"

namespace {
std::string Join(std::initializer_list<std::string_view> keys) {
  std::string out;
  for (std::string_view k : keys) {
    if (!out.empty()) out += ":";
    out += k;
  }
  return out;
}
}  // namespace

const std::map<std::string, SoundTemplate, std::less<>>& SoundTemplate::Dic() {
  static const std::map<std::string, SoundTemplate, std::less<>> rows = [] {
    std::map<std::string, SoundTemplate, std::less<>> m;
    // The first row has key "Game:collect_coin" and clip "collect_coin"; fields not set here keep
    // their defaults.
    for (const char* clip : {"collect_coin", "collect_gold"}) {
      SoundTemplate t;
      t.key = std::string("Game:") + clip;
      t.Name = clip;
      t.PlayMode = "NoRepetitionRandom";
      m[t.key] = t;
    }
    return m;
  }();
  return rows;
}

std::vector<SoundTemplate> SoundTemplate::Lis(std::initializer_list<std::string_view> keys) {
  std::string prefix = Join(keys);
  std::vector<SoundTemplate> out;
  for (const auto& [key, row] : Dic()) {
    // Searching back from position 0 tests only the start of the key; an empty prefix matches
    // every row.
    if (key.rfind(prefix, 0) == 0) out.push_back(row);
  }
  return out;
}

std::optional<SoundTemplate> SoundTemplate::Tem(std::initializer_list<std::string_view> keys) {
  auto it = Dic().find(Join(keys));
  if (it == Dic().end()) return std::nullopt;
  return it->second;
}
