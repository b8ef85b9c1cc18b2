#include "engine/render/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/resources/Texture.h"

namespace engine::Fonts {

namespace {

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
  std::map<std::pair<int, int>, TTF_Font*> fonts;  // (face, size)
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

bool IsCjk(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FA1F);
}

struct Glyph {
  size_t begin, end;  // bytes
  int face;
  uint32_t cp;
};

struct Run {
  int face;
  size_t begin, end;  // bytes
  int width;
};

struct Line {
  size_t firstRun = 0, runCount = 0;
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

// Picks a font per glyph, then wraps greedily at spaces and around CJK characters.
Layout Arrange(std::string_view text, const TextSettings& st) {
  Layout out;
  const bool bold = st.style == FontStyle::Bold;
  const int latin = bold ? kLatinBold : kLatin;
  const int cjk = bold ? kCjkBold : kCjk;
  TTF_Font* lf = Font(latin, st.fontSize);
  TTF_Font* cf = Font(cjk, st.fontSize);
  int ascent = 0, descent = 0;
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
    if (cf && (IsCjk(cp) || (lf && !TTF_GlyphIsProvided32(lf, cp) && TTF_GlyphIsProvided32(cf, cp)))) face = cjk;
    // Spaces keep the font of the word before them, so runs stay long.
    if (IsSpace(cp) && !gl.empty()) face = gl.back().face;
    gl.push_back({b, i, face, cp});
  }

  // Line breaks as glyph ranges.
  std::vector<std::pair<size_t, size_t>> lines;
  size_t lineStart = 0;
  int lineWidth = 0;
  auto trimmedEnd = [&](size_t b, size_t e) {
    while (e > b && IsSpace(gl[e - 1].cp)) --e;
    return e;
  };
  for (size_t k = 0; k < gl.size();) {
    if (gl[k].cp == '\n') {
      lines.emplace_back(lineStart, k);
      lineStart = ++k;
      lineWidth = 0;
      continue;
    }
    // One unit: a run of spaces, one CJK character, or a word of other characters.
    size_t e = k + 1;
    if (IsSpace(gl[k].cp)) {
      while (e < gl.size() && IsSpace(gl[e].cp)) ++e;
    } else if (!IsCjk(gl[k].cp)) {
      while (e < gl.size() && gl[e].cp != '\n' && !IsSpace(gl[e].cp) && !IsCjk(gl[e].cp)) ++e;
    }
    int w = SpanWidth(text, gl, k, e, st.fontSize);
    if (st.wrapWidth > 0 && k > lineStart && lineWidth + w > st.wrapWidth) {
      lines.emplace_back(lineStart, trimmedEnd(lineStart, k));
      lineWidth = 0;
      if (IsSpace(gl[k].cp)) {
        lineStart = e;  // a break eats its spaces
        k = e;
        continue;
      }
      lineStart = k;
    }
    lineWidth += w;
    k = e;
  }
  lines.emplace_back(lineStart, gl.size());

  for (auto [g0, g1] : lines) {
    Line line;
    line.firstRun = out.runs.size();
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

std::shared_ptr<Texture> Render(std::string_view text, const TextSettings& st) {
  if (text.empty()) return nullptr;
  Library& lib = L();
  std::string key = std::to_string(st.fontSize) + '|' + std::to_string(static_cast<int>(st.style)) + '|' +
                    std::to_string(st.lineSpacing) + '|' + std::to_string(st.wrapWidth) + '|' +
                    std::to_string(st.hAlign) + '|';
  key.append(text);
  if (auto it = lib.rendered.find(key); it != lib.rendered.end()) {
    if (auto alive = it->second.lock()) return alive;
  }
  Layout layout = Arrange(text, st);
  if (layout.width <= 0 || layout.height <= 0) return nullptr;
  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!block) return nullptr;
  SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
  const SDL_Color white{255, 255, 255, 255};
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
        SDL_Rect dst{x, top + layout.ascent - TTF_FontAscent(f), glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, block, &dst);
        SDL_FreeSurface(glyphs);
      }
      x += run.width;
    }
  }
  auto texture = std::make_shared<Texture>(block, "text");
  lib.rendered[key] = texture;
  if (++lib.insertsSincePrune > 256) {
    lib.insertsSincePrune = 0;
    std::erase_if(lib.rendered, [](const auto& e) { return e.second.expired(); });
  }
  return texture;
}

}  // namespace engine::Fonts
