/*
 * Lays out UTF-8 text in a Latin and a CJK typeface and draws it into cached textures. Arrange is
 * the core: it decodes the bytes, gives each character a face, breaks paragraphs into lines and
 * groups neighbours of one face into runs. Measure, Lines and Render differ in what they take from
 * that layout. Fonts and finished textures sit in one shared library, set up on first use.
 * Positions in the text are byte offsets into the caller's string.
 */
#include "engine/render/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/resources/Texture.h"

namespace engine::Fonts {

namespace {

// The values index kFaces and Library::paths, so they must keep the order of that table.
enum Face { kLatin = 0, kLatinBold = 1, kCjk = 2, kCjkBold = 3, kFaceCount = 4 };

struct FaceInfo {
  const char* file;
  const char* package;
  std::array<const char*, 3> dirs;
};

// Known Debian install paths; a copy under the assets' fonts/ folder wins.
const std::array<FaceInfo, kFaceCount> kFaces = {{
    {"DejaVuSans.ttf", "fonts-dejavu-core", {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/", "/usr/share/fonts/TTF/"}},
    {"DejaVuSans-Bold.ttf", "fonts-dejavu-core", {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/", "/usr/share/fonts/TTF/"}},
    {"wqy-microhei.ttc", "fonts-wqy-microhei", {"/usr/share/fonts/truetype/wqy/", "/usr/share/fonts/wqy-microhei/", "/usr/share/fonts/TTF/"}},
    // The CJK face has no bold cut: the same file, emboldened by SDL_ttf.
    {"wqy-microhei.ttc", "fonts-wqy-microhei", {"/usr/share/fonts/truetype/wqy/", "/usr/share/fonts/wqy-microhei/", "/usr/share/fonts/TTF/"}},
}};

struct Library {
  bool initialised = false;
  std::array<std::string, kFaceCount> paths;
  // A null entry marks a font that could not be opened, so the attempt and its log line happen
  // once per face and size.
  std::map<std::pair<int, int>, TTF_Font*> fonts;  // (face, size)
  // Weak, so the cache never keeps a texture alive; it lasts as long as its users hold it.
  std::unordered_map<std::string, std::weak_ptr<Texture>> rendered;
  int insertsSincePrune = 0;

  ~Library() {
    for (auto& [key, font] : fonts) {
      if (font) TTF_CloseFont(font);
    }
  }
};

Library& L() {
  static Library lib;
  if (!lib.initialised) {
    // Set before the work, so a failed start is logged once and not retried; the paths then stay
    // empty and Font returns null.
    lib.initialised = true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      Log::Error("Fonts could not start: {}", TTF_GetError());
      return lib;
    }
    for (int f = 0; f < kFaceCount; ++f) {
      std::string path = Assets::Resolve(std::string("fonts/") + kFaces[f].file);
      for (const char* dir : kFaces[f].dirs) {
        if (!path.empty()) break;
        std::string candidate = std::string(dir) + kFaces[f].file;
        if (SDL_RWops* rw = SDL_RWFromFile(candidate.c_str(), "rb")) {
          SDL_RWclose(rw);
          path = candidate;
        }
      }
      if (path.empty() && f != kCjkBold) {
        Log::Error("Font {} not found: install the Debian package {}", kFaces[f].file, kFaces[f].package);
      }
      lib.paths[f] = path;
    }
  }
  return lib;
}

TTF_Font* Font(int face, int size) {
  Library& lib = L();
  size = std::clamp(size, 1, 512);
  auto key = std::make_pair(face, size);
  if (auto it = lib.fonts.find(key); it != lib.fonts.end()) return it->second;
  TTF_Font* font = nullptr;
  const std::string& path = lib.paths[face];
  if (!path.empty()) {
    font = TTF_OpenFont(path.c_str(), size);
    if (!font) Log::Error("Font {} could not open: {}", path, TTF_GetError());
    if (font && face == kCjkBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  lib.fonts[key] = font;
  return font;
}

// Decodes one UTF-8 character at i and moves i past it; i must lie inside s. The lead byte tells
// how many bytes follow, each adding six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9. On a bad
// or cut sequence i moves by one byte only, so decoding can pick up again at the next whole
// character.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = b(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1u : 0u)) {
    ++i;
    return 0xFFFD;  // a broken byte draws as a replacement mark rather than stopping the text
  }
  uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= extra; ++k) {
    if ((b(i + static_cast<size_t>(k)) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b(i + static_cast<size_t>(k)) & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

// Decides two things: these characters prefer the CJK font, and a line may break on either side of
// them. The ranges include Hangul syllables, kana, CJK punctuation and fullwidth forms.
bool IsCjk(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FA1F);
}

struct Glyph {
  size_t begin, end;  // bytes
  int face;
  uint32_t cp;
};

// Neighbouring glyphs of one face, measured and drawn as one string.
struct Run {
  int face;
  size_t begin, end;  // bytes
  int width;
};

struct Line {
  // The runs are a slice of Layout::runs. An empty line keeps zeros for its bytes and width.
  size_t firstRun = 0, runCount = 0;
  size_t begin = 0, end = 0;  // bytes
  int width = 0;
};

struct Layout {
  std::vector<Run> runs;
  std::vector<Line> lines;
  int width = 0, height = 0, lineHeight = 0, ascent = 0;
};

int Width(std::string_view text, int face, size_t begin, size_t end, int size) {
  TTF_Font* f = Font(face, size);
  if (!f || end <= begin) return 0;
  std::string part(text.substr(begin, end - begin));
  int w = 0, h = 0;
  TTF_SizeUTF8(f, part.c_str(), &w, &h);
  return w;
}

// Width of glyphs [g0, g1), measured run by run.
int SpanWidth(std::string_view text, const std::vector<Glyph>& gl, size_t g0, size_t g1, int size) {
  // Split by face exactly as Arrange splits its runs, so a line is tested for wrapping with the
  // same measure it is laid out with.
  int w = 0;
  for (size_t k = g0; k < g1;) {
    size_t e = k;
    while (e < g1 && gl[e].face == gl[k].face) ++e;
    w += Width(text, gl[k].face, gl[k].begin, gl[e - 1].end, size);
    k = e;
  }
  return w;
}

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

// Marks only: no letter, digit or ideograph, so "!" and "»" qualify and "5" does not.
bool IsPunctuation(uint32_t cp) {
  if (cp < 0x80) return cp > ' ' && cp < 0x7F && !std::isalnum(static_cast<int>(cp));
  return (cp >= 0xA1 && cp <= 0xBF) || cp == 0xD7 || cp == 0xF7 || (cp >= 0x2010 && cp <= 0x205E) ||
         (cp >= 0x20A0 && cp <= 0x20CF) || (cp >= 0x3001 && cp <= 0x3003) || (cp >= 0x3008 && cp <= 0x301F) ||
         (cp >= 0xFF01 && cp <= 0xFF0F) || (cp >= 0xFF1A && cp <= 0xFF20) || (cp >= 0xFF3B && cp <= 0xFF40) ||
         (cp >= 0xFF5B && cp <= 0xFF65);
}

// Each mark listed here must also count as punctuation, since BreakItems honours opening marks
// only in units made wholly of marks.
bool IsOpening(uint32_t cp) {
  switch (cp) {
    case '(': case '[': case '{': case 0xA1: case 0xAB: case 0xBF:   // ( [ { ¡ « ¿
    case 0x2018: case 0x201A: case 0x201C: case 0x201E: case 0x2039:  // ‘ ‚ “ „ ‹
    case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010:  // 〈 《 「 『 【
    case 0x3014: case 0x3016: case 0x3018: case 0x301A: case 0x301D:  // 〔 〖 〘 〚 〝
    case 0xFF08: case 0xFF3B: case 0xFF5B: case 0xFF5F: case 0xFF62:  // （ ［ ｛ ｟ ｢
      return true;
    default: return false;
  }
}

// A piece the breaker never splits (a word with the marks that hold on to it), or a run of spaces.
struct BreakItem {
  size_t g0, g1;  // glyphs
  bool space;
  bool opens;  // ends in an opening mark, so the next word joins it
};

// The pieces of one paragraph [p0, p1). Units are a run of spaces, one CJK character, or a word of
// other characters. A unit of closing marks ("!" after a French space, "。") joins the unit before
// it, and a unit of opening marks ("«", "（") the unit after it, with any spaces between: neither may
// be left alone at the start or the end of a line.
void BreakItems(const std::vector<Glyph>& gl, size_t p0, size_t p1, std::vector<BreakItem>& items) {
  items.clear();
  for (size_t k = p0; k < p1;) {
    size_t e = k + 1;
    bool space = IsSpace(gl[k].cp);
    if (space) {
      while (e < p1 && IsSpace(gl[e].cp)) ++e;
    } else if (!IsCjk(gl[k].cp)) {
      while (e < p1 && !IsSpace(gl[e].cp) && !IsCjk(gl[e].cp)) ++e;
    }
    bool marks = !space, opening = !space;
    for (size_t g = k; g < e && marks; ++g) {
      marks = IsPunctuation(gl[g].cp);
      opening = opening && IsOpening(gl[g].cp);
    }
    const bool closing = marks && !opening;
    if (!space && !items.empty()) {
      size_t prev = items.size() - 1;
      // Space runs are never adjacent, so one step back reaches the word. In "Oui !" the closing
      // mark extends "Oui" over the space, leaving one piece of five glyphs.
      if (items[prev].space && prev > 0) --prev;
      if (!items[prev].space && (closing || items[prev].opens)) {
        items[prev].g1 = e;
        items[prev].opens = marks && opening;
        items.resize(prev + 1);
        k = e;
        continue;
      }
    }
    items.push_back({k, e, space, marks && opening});
    k = e;
  }
}

// Picks a font per glyph, then wraps greedily at spaces and around CJK characters.
Layout Arrange(std::string_view text, const TextSettings& st) {
  Layout out;
  const bool bold = st.style == FontStyle::Bold;
  const int latin = bold ? kLatinBold : kLatin;
  const int cjk = bold ? kCjkBold : kCjk;
  TTF_Font* lf = Font(latin, st.fontSize);
  TTF_Font* cf = Font(cjk, st.fontSize);
  int ascent = 0, descent = 0;
  // Both fonts count whatever the text contains, so line height does not jump when a CJK character
  // appears. Descent is negative in SDL_ttf: ascent 19 and descent -5 give 24.
  for (TTF_Font* f : {lf, cf}) {
    if (!f) continue;
    ascent = std::max(ascent, TTF_FontAscent(f));
    descent = std::min(descent, TTF_FontDescent(f));
  }
  out.ascent = ascent;
  out.lineHeight = ascent - descent;

  std::vector<Glyph> gl;
  for (size_t i = 0; i < text.size();) {
    size_t b = i;
    uint32_t cp = NextCodepoint(text, i);
    int face = lf ? latin : cjk;
    // CJK characters take the CJK font whenever it is open; others move to it only if the Latin
    // font lacks them and it has them.
    if (cf && (IsCjk(cp) || (lf && !TTF_GlyphIsProvided32(lf, cp) && TTF_GlyphIsProvided32(cf, cp)))) face = cjk;
    // Spaces keep the font of the word before them, so runs stay long.
    if (IsSpace(cp) && !gl.empty()) face = gl.back().face;
    gl.push_back({b, i, face, cp});
  }

  // Line breaks as glyph ranges, paragraph by paragraph.
  std::vector<std::pair<size_t, size_t>> lines;
  std::vector<BreakItem> items;
  // The test is <= rather than <, so text ending in a newline gets its last empty line: "a\n"
  // yields two lines.
  for (size_t p0 = 0; p0 <= gl.size();) {
    size_t p1 = p0;
    while (p1 < gl.size() && gl[p1].cp != '\n') ++p1;
    BreakItems(gl, p0, p1, items);
    size_t lineStart = p0;
    for (const BreakItem& item : items) {
      // A piece at the start of a line is never pushed down, so one wider than wrapWidth overflows
      // instead of leaving an empty line above it.
      if (st.wrapWidth > 0 && item.g0 > lineStart &&
          SpanWidth(text, gl, lineStart, item.g1, st.fontSize) > st.wrapWidth) {
        // Spaces before the break are left out, so they do not count in centring or right
        // alignment.
        size_t e = item.g0;
        while (e > lineStart && IsSpace(gl[e - 1].cp)) --e;
        lines.emplace_back(lineStart, e);
        lineStart = item.space ? item.g1 : item.g0;  // a break eats its spaces
      }
    }
    lines.emplace_back(lineStart, p1);
    p0 = p1 + 1;
  }

  for (auto [g0, g1] : lines) {
    Line line;
    line.firstRun = out.runs.size();
    if (g1 > g0) {
      line.begin = gl[g0].begin;
      line.end = gl[g1 - 1].end;
    }
    for (size_t k = g0; k < g1;) {
      size_t e = k;
      while (e < g1 && gl[e].face == gl[k].face) ++e;
      int w = Width(text, gl[k].face, gl[k].begin, gl[e - 1].end, st.fontSize);
      out.runs.push_back({gl[k].face, gl[k].begin, gl[e - 1].end, w});
      line.width += w;
      k = e;
    }
    line.runCount = out.runs.size() - line.firstRun;
    out.lines.push_back(line);
    out.width = std::max(out.width, line.width);
  }
  int step = static_cast<int>(out.lineHeight * st.lineSpacing + 0.5f);
  int n = static_cast<int>(out.lines.size());
  // The last line takes its full height, not a step: three lines of 24 at spacing 1.5 give 24 + 2
  // * 36 = 96.
  out.height = n > 0 ? out.lineHeight + (n - 1) * step : 0;
  return out;
}

}  // namespace

bool Available() {
  Library& lib = L();
  return !lib.paths[kLatin].empty() || !lib.paths[kCjk].empty();
}

glm::ivec2 Measure(std::string_view text, const TextSettings& settings) {
  if (text.empty()) return {0, 0};
  Layout layout = Arrange(text, settings);
  return {layout.width, layout.height};
}

// The views point into text, which must outlive them. Newlines and the spaces eaten by a break
// belong to no line.
std::vector<std::string_view> Lines(std::string_view text, const TextSettings& settings) {
  std::vector<std::string_view> lines;
  if (text.empty()) return lines;
  Layout layout = Arrange(text, settings);
  for (const Line& line : layout.lines) lines.push_back(text.substr(line.begin, line.end - line.begin));
  return lines;
}

// Returns null for empty text or a layout without area, as when no font is open. The picture is
// white, with the letter shapes in the alpha channel.
std::shared_ptr<Texture> Render(std::string_view text, const TextSettings& st) {
  if (text.empty()) return nullptr;
  Library& lib = L();
  std::string key = std::to_string(st.fontSize) + '|' + std::to_string(static_cast<int>(st.style)) + '|' +
                    std::to_string(st.lineSpacing) + '|' + std::to_string(st.wrapWidth) + '|' +
                    std::to_string(st.hAlign) + '|';
  // The text goes last, so a '|' inside it cannot be mistaken for a separator.
  key.append(text);
  if (auto it = lib.rendered.find(key); it != lib.rendered.end()) {
    if (auto alive = it->second.lock()) return alive;
  }
  Layout layout = Arrange(text, st);
  if (layout.width <= 0 || layout.height <= 0) return nullptr;
  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!block) return nullptr;
  // Clear white rather than clear black, so smoothed edges do not pick up a dark fringe.
  SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
  const SDL_Color white{255, 255, 255, 255};
  // Must match the step in Arrange, or the lines would not fit the height computed there.
  int step = static_cast<int>(layout.lineHeight * st.lineSpacing + 0.5f);
  for (size_t li = 0; li < layout.lines.size(); ++li) {
    const Line& line = layout.lines[li];
    int x = st.hAlign == 1 ? (layout.width - line.width) / 2 : st.hAlign == 2 ? layout.width - line.width : 0;
    int top = static_cast<int>(li) * step;
    for (size_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
      const Run& run = layout.runs[r];
      TTF_Font* f = Font(run.face, st.fontSize);
      if (!f || run.end <= run.begin) continue;
      std::string part(text.substr(run.begin, run.end - run.begin));
      if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, part.c_str(), white)) {
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        // Puts all faces on one baseline: with a layout ascent of 19, a face of ascent 15 is drawn
        // 4 pixels lower.
        SDL_Rect dst{x, top + layout.ascent - TTF_FontAscent(f), glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, block, &dst);
        SDL_FreeSurface(glyphs);
      }
      x += run.width;
    }
  }
  auto texture = std::make_shared<Texture>(block, "text");
  lib.rendered[key] = texture;
  // Without this sweep, text that keeps changing would leave expired keys behind for good.
  if (++lib.insertsSincePrune > 256) {
    lib.insertsSincePrune = 0;
    std::erase_if(lib.rendered, [](const auto& e) { return e.second.expired(); });
  }
  return texture;
}

}  // namespace engine::Fonts
