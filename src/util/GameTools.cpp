/*
 * Turns big numbers, times and positions into the forms the game displays, and draws weighted
 * indexes. The unit formatters work on digit strings: a BigInteger goes through ToString, the
 * length picks the unit, and the leading digits are cut out as text, so nothing is divided or
 * rounded. Malformed text becomes zero with a warning. The unit table and the fallback random
 * generator are function statics that last across calls.
 */
#include "util/GameTools.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "ui/Toast.h"

namespace {

constexpr int kGroupDigits = 3;

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "1234567" → "1,234,567"; a leading "-" stays in front.
std::string GroupDigits(std::string_view text) {
  std::string_view sign;
  if (!text.empty() && text.front() == '-') {
    sign = text.substr(0, 1);
    text.remove_prefix(1);
  }
  std::string out(sign);
  out.reserve(sign.size() + text.size() + text.size() / kGroupDigits);
  for (size_t i = 0; i < text.size(); ++i) {
    // A comma goes in wherever a multiple of three digits is left: for seven digits, before i = 1
    // and i = 4. The i > 0 test keeps "123" from becoming ",123".
    if (i > 0 && (text.size() - i) % kGroupDigits == 0) out.push_back(',');
    out.push_back(text[i]);
  }
  return out;
}

// Looks for a capital E alone; text with a lowercase "e" is refused by the callers' later digit or
// end-of-text checks.
bool HasExponent(std::string_view s) { return s.find('E') != std::string_view::npos; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

const std::vector<std::string>& GameTools::UnitList() {
  // Built on the first call and shared afterwards. Four letters plus 26 × 26 pairs make 680 units:
  // index 0 is "K", 4 is "aa", 679 is "zz".
  static const std::vector<std::string> units = [] {
    std::vector<std::string> u = {"K", "M", "B", "T"};
    for (char a = 'a'; a <= 'z'; ++a) {
      for (char b = 'a'; b <= 'z'; ++b) u.push_back(std::string{a, b});
    }
    return u;
  }();
  return units;
}

std::string GameTools::StringFormatShort(const engine::BigInteger& temp, int digits) {
  return StringFormatShort(temp.ToString(), digits);
}

std::string GameTools::StringFormatShort(std::string_view temp, int digits) {
  if (temp.empty()) return "0";
  if (HasExponent(temp)) {
    engine::Log::Warn(">>>>>格式化不支持科学计数法");
    return "0";
  }
  if (temp.find('-') != std::string_view::npos) {
    engine::Log::Warn(">>>>>格式化不支持负数");
    return "0";
  }
  if (!AllDigits(temp)) {
    engine::Log::Warn("Not a decimal number to format: \"{}\"", temp);
    return "0";
  }
  const size_t length = temp.size();
  if (length < 4) return std::string(temp);

  const auto& units = GameTools::UnitList();
  // The head holds one to three digits, so that full groups of three follow it. Length 7 gives
  // head 1 and unit (7 − 1) / 3 − 1 = 1, "M"; length 6 gives head 3 and unit 0, "K".
  size_t head = length % kGroupDigits == 0 ? kGroupDigits : length % kGroupDigits;
  size_t unit = (length - head) / kGroupDigits - 1;
  // Past the last unit the head grows instead, so the value still reads right.
  if (unit >= units.size()) {
    // For 2044 digits the unit would be 680, one past "zz"; it becomes 679 and the head takes 2044
    // − 2040 = 4 digits.
    unit = units.size() - 1;
    head = length - kGroupDigits * units.size();
  }
  std::string_view fraction = temp.substr(head, std::min(length - head, static_cast<size_t>(std::max(digits, 0))));
  std::string out(temp.substr(0, head));
  if (!fraction.empty() && fraction != "0") {
    out.push_back('.');
    out.append(fraction);
  }
  out.append(units[unit]);
  return out;
}

std::string GameTools::StringFormatLong(const engine::BigInteger& temp) { return StringFormatLong(temp.ToString()); }

std::string GameTools::StringFormatLong(std::string_view temp) {
  if (temp.empty()) return "0";
  if (HasExponent(temp)) {
    engine::Log::Warn(">>>>>格式化不支持科学计数法");
    return "0";
  }
  const size_t length = temp.size();
  if (length <= 6) return FormatScientific(temp);
  const std::string_view body = temp.front() == '-' ? temp.substr(1) : temp;
  if (!AllDigits(body)) {
    engine::Log::Warn("Not a decimal number to format: \"{}\"", temp);
    return "0";
  }
  const auto& units = GameTools::UnitList();
  // Finds the smallest i that leaves at most six characters in front of the unit: length 7 stops
  // at i = 1 with four of them, length 10 at i = 2, again with four.
  size_t i = 1;
  while (kGroupDigits * i + 6 < length) ++i;
  if (i > units.size()) {
    // Beyond the last unit: more leading digits in front of it.
    i = units.size();
    // The head can now exceed the 32-bit range that FormatScientific accepts, so it is grouped as
    // text.
    return GroupDigits(temp.substr(0, length - kGroupDigits * i)) + units[i - 1];
  }
  return FormatScientific(temp.substr(0, length - kGroupDigits * i)) + units[i - 1];
}

std::string GameTools::FormatScientific(std::string_view temp) {
  std::string_view t = Trim(temp);
  if (t.empty()) return "0";
  if (t.front() == '+') t.remove_prefix(1);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The end check refuses trailing characters such as "12x"; a value beyond 32 bits fails through
  // ec.
  if (ec != std::errc() || end != t.data() + t.size()) {
    engine::Log::Warn("Not a 32-bit number to format: \"{}\"", temp);
    return "0";
  }
  if (value == 0) return "0";
  return GroupDigits(std::to_string(value));
}

void GameTools::ShowMessage(const std::string& msg, float delay) {
  Toast* toast = Toast::instance.get();
  if (!toast) {
    engine::Log::Warn("No toast in this scene for the message \"{}\"", msg);
    return;
  }
  toast->ShowMessage(msg, delay);
}

int GameTools::RandomWeight(std::span<const int> pWeight) {
  // Kept between calls, so draws without a current world continue one sequence instead of
  // restarting it.
  static engine::Random outsideWorld;
  engine::World* world = engine::World::Current();
  return RandomWeight(pWeight, world ? world->random() : outsideWorld);
}

int GameTools::RandomWeight(std::span<const int> pWeight, engine::Random& random) {
  int64_t sum = 0;
  for (int w : pWeight) {
    if (w < 0) {
      engine::Log::Warn("RandomWeight: negative weight {} counts as 0", w);
      continue;
    }
    sum += w;
  }
  if (sum <= 0) return 0;
  // The cap keeps sum + 1 within int for the call below.
  sum = std::min<int64_t>(sum, INT32_MAX - 1);
  const int r = random.Range(1, static_cast<int>(sum) + 1);
  int64_t running = 0;
  for (size_t i = 0; i < pWeight.size(); ++i) {
    // The first running total to reach r picks the index. Weights {2, 0, 3} give totals 2, 2, 5: r
    // of 1 or 2 picks index 0, r of 3 to 5 picks index 2. A weight of 0 adds nothing, so its index
    // is passed over.
    running += std::max(pWeight[i], 0);
    if (running >= r) return static_cast<int>(i);
  }
  return 0;
}

std::string GameTools::GetDateStrByTimeDt(long long timeDt, bool isHours) {
  // A countdown past its end reads as zero.
  const long long span = std::max(timeDt, 0LL);
  // 90061 seconds are a day, an hour, a minute and a second: the hours wrap at 24, giving
  // "01:01:01", or "61:01" without hours.
  const long long hours = span / 3600 % 24;
  const long long minutes = span / 60 % 60;
  const long long seconds = span % 60;
  if (isHours) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
  return fmt::format("{:02}:{:02}", hours * 60 + minutes, seconds);
}

double GameTools::ChangeDataToD(std::string_view strData) {
  std::string_view t = Trim(strData);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  // The scientific format demands an exponent and the fixed one stops in front of it, so the
  // choice has to match the text. The isfinite test below is there because from_chars also reads
  // "inf" and "nan".
  const auto format = HasExponent(t) ? std::chars_format::scientific : std::chars_format::fixed;
  double value = 0.0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, format);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) {
    engine::Log::Warn("Not a decimal number: \"{}\"", strData);
    return 0.0;
  }
  return value;
}

glm::vec2 GameTools::ChangePosition(const glm::vec3& vector, const engine::Transform& parent) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::Warn("ChangePosition: no main camera");
    return glm::vec2(0.0f);
  }
  const glm::vec2 screen(camera->WorldToScreenPoint(vector));
  // UI rectangles live in screen pixels, so the screen point is where the UI sees the position.
  if (auto* rect = parent.gameObject().GetComponent<engine::RectTransform>()) {
    glm::vec2 local(0.0f);
    rect->ScreenPointToLocalPoint(screen, local);
    return local;
  }
  return glm::vec2(parent.InverseTransformPoint(glm::vec3(screen, 0.0f)));
}

float GameTools::GetClipLength(const engine::Animator* animator, std::string_view clip) {
  if (!animator || !animator->controller()) return 0.0f;
  return animator->GetClipLength(clip);
}

void GameTools::RemoveAllChildren(engine::GameObject* obj) {
  if (!obj) return;
  // The vector is this function's own, so changes to the hierarchy during the loop do not disturb
  // it.
  std::vector<engine::Transform*> children = obj->transform().children();
  for (engine::Transform* child : children) {
    engine::GameObject& go = child->gameObject();
    go.SetActive(false);
    go.world().Destroy(go, 0.2f);
  }
  obj->transform().DetachChildren();
}
