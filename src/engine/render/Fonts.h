#pragma once
// Text through SDL_ttf. DejaVu Sans draws Latin and Cyrillic; WenQuanYi Micro Hei draws CJK and any
// glyph DejaVu lacks. SDL_ttf does no fallback, so a text is cut into runs, one font per run.
// Text is rendered white: the colour comes from the vertices at draw time, so a colour or alpha
// change never renders the text again.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

enum class FontStyle { Normal, Bold };

struct TextSettings {
  int fontSize = 24;          // pixels
  FontStyle style = FontStyle::Normal;
  float lineSpacing = 1.0f;   // multiple of the line height
  int wrapWidth = 0;          // pixels; 0 = no wrapping
  int hAlign = 0;             // lines within the block: 0 left, 1 centre, 2 right
  bool operator==(const TextSettings&) const = default;
};

namespace Fonts {

// False (after one log line per missing font naming its Debian package) when no font could open.
bool Available();
// The pixel size of the text block.
glm::ivec2 Measure(std::string_view text, const TextSettings& settings);
// The text of each line as drawn (views into `text`), for checking where lines break.
std::vector<std::string_view> Lines(std::string_view text, const TextSettings& settings);
// The text block as a white texture, shared while anyone holds it; nullptr for empty text.
std::shared_ptr<Texture> Render(std::string_view text, const TextSettings& settings);

}  // namespace Fonts
}  // namespace engine
