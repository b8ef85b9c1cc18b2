/*
 * Converts colours to and from JSON: four floats go out, and an array or hex text comes in.
 * Unusable input throws before the target colour is written.
 */
#include "engine/render/Color.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace engine {

void to_json(nlohmann::json& j, const Color& c) { j = nlohmann::json::array({c.r, c.g, c.b, c.a}); }

void from_json(const nlohmann::json& j, Color& c) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
               std::all_of(s.begin() + 1, s.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); });
    if (!hex) throw nlohmann::json::other_error::create(501, "colour text is not #RRGGBB or #RRGGBBAA: " + s, &j);
    unsigned long v = std::stoul(s.substr(1), nullptr, 16);
    // Six digits gain an opaque alpha byte, so both lengths unpack alike: #FF8000 becomes
    // 0xFF8000FF.
    if (s.size() == 7) v = (v << 8) | 0xFF;
    c = Color::FromBytes(static_cast<int>((v >> 24) & 0xFF), static_cast<int>((v >> 16) & 0xFF),
                         static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF));
    return;
  }
  if (!j.is_array() || j.size() < 3) throw nlohmann::json::type_error::create(302, "a colour is [r, g, b, a] or \"#RRGGBB\"", &j);
  // Array channels are taken as they are, without clamping; a missing fourth is opaque.
  c = Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f);
}

}  // namespace engine
