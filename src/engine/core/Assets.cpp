#include "engine/core/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::Assets {
namespace {

std::vector<std::string>& RootList() {
  static std::vector<std::string> roots = [] {
    std::vector<std::string> r;
    if (const char* env = std::getenv("BB_ASSETS"); env && *env) {
      std::string s = env;
      size_t start = 0;
      while (start <= s.size()) {
        size_t colon = s.find(':', start);
        std::string part = s.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!part.empty()) r.push_back(part);
        if (colon == std::string::npos) break;
        start = colon + 1;
      }
    } else {
      r = {BB_GENERATED_ASSETS, BB_SOURCE_ASSETS};
    }
    return r;
  }();
  return roots;
}

std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>>& JsonCache() {
  static std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> cache;
  return cache;
}

}  // namespace

const std::vector<std::string>& Roots() { return RootList(); }

void SetRoots(std::vector<std::string> roots) {
  RootList() = std::move(roots);
  ClearCache();
}

std::string Resolve(std::string_view relative) {
  namespace fs = std::filesystem;
  for (const auto& root : RootList()) {
    fs::path p = fs::path(root) / fs::path(relative);
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

std::optional<std::string> ReadText(std::string_view relative) {
  std::string path = Resolve(relative);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const nlohmann::json* LoadJson(std::string_view relative, std::string& error) {
  auto& cache = JsonCache();
  if (auto it = cache.find(relative); it != cache.end()) return it->second.get();
  auto text = ReadText(relative);
  if (!text) {
    error = "the file is missing";
    return nullptr;
  }
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(*text, nullptr, true, true);
  } catch (const nlohmann::json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 1: ..." without its tag.
    std::string why = e.what();
    if (size_t tag = why.find("] "); why.starts_with("[json.") && tag != std::string::npos) why.erase(0, tag + 2);
    error = "not valid JSON (" + why + ")";
    return nullptr;
  }
  auto& slot = cache[std::string(relative)];
  slot = std::make_unique<nlohmann::json>(std::move(parsed));
  return slot.get();
}

const nlohmann::json* LoadJson(std::string_view relative) {
  std::string error;
  const nlohmann::json* j = LoadJson(relative, error);
  if (!j) Log::Error("Asset {}: {}", relative, error);
  return j;
}

void ClearCache() { JsonCache().clear(); }

}  // namespace engine::Assets
