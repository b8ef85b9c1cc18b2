// Draws every sprite of the game into an assets folder, with a manifest of what exists and a contact
// sheet for review. Usage: artgen OUTPUT_DIR
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Art.h"
#include "Paint.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Surface Render(const Sprite& s) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.width, s.height));
  cairo_t* cr = cairo_create(surface.get());
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  s.draw(cr, s.width, s.height);
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return surface;
}

bool WritePng(cairo_surface_t* surface, const fs::path& file) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  cairo_status_t st = cairo_surface_write_to_png(surface, file.c_str());
  if (st != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "artgen: cannot write %s: %s\n", file.c_str(), cairo_status_to_string(st));
    return false;
  }
  return true;
}

// Every sprite scaled into a labelled cell, on the warm background the game's panels use.
Surface ContactSheet(const std::vector<Sprite>& sprites, const std::vector<Surface>& images) {
  constexpr int kCell = 180, kLabel = 30, kCols = 12, kPad = 12;
  int rows = (static_cast<int>(sprites.size()) + kCols - 1) / kCols;
  int w = kCols * kCell, h = rows * (kCell + kLabel);
  Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  cairo_t* cr = cairo_create(sheet.get());
  SetColor(cr, Hex(0x58607A));
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  for (size_t i = 0; i < sprites.size(); ++i) {
    double x = static_cast<double>(i % kCols) * kCell, y = static_cast<double>(i / kCols) * (kCell + kLabel);
    SetColor(cr, Hex(0x6B7390));
    cairo_rectangle(cr, x + 2, y + 2, kCell - 4, kCell + kLabel - 4);
    cairo_fill(cr);
    const Sprite& s = sprites[i];
    double box = kCell - 2 * kPad;
    double scale = std::min({box / s.width, box / s.height, 1.0});
    double dw = s.width * scale, dh = s.height * scale;
    cairo_save(cr);
    cairo_translate(cr, x + (kCell - dw) / 2, y + (kCell - dh) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, images[i].get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    SetColor(cr, pal::white);
    std::string label = s.path + "  " + std::to_string(s.width) + "x" + std::to_string(s.height);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, label.c_str(), &ext);
    if (ext.width > kCell - 8) {  // long paths: drop the size rather than run into the next cell
      label = s.path;
      cairo_text_extents(cr, label.c_str(), &ext);
    }
    cairo_move_to(cr, x + (kCell - ext.width) / 2, y + kCell + kLabel / 2.0);
    cairo_show_text(cr, label.c_str());
  }
  cairo_destroy(cr);
  cairo_surface_flush(sheet.get());
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: artgen OUTPUT_DIR\n");
    return 2;
  }
  const fs::path out = argv[1];
  const auto sprites = Catalogue();
  std::vector<Surface> images;
  images.reserve(sprites.size());
  nlohmann::json list = nlohmann::json::array();
  for (const auto& s : sprites) {
    images.push_back(Render(s));
    if (!WritePng(images.back().get(), out / (s.path + ".png"))) return 1;
    nlohmann::json e = {{"path", s.path}, {"width", s.width}, {"height", s.height}, {"purpose", s.purpose}};
    if (s.slice != std::array<int, 4>{}) e["slice"] = s.slice;
    list.push_back(std::move(e));
  }
  if (!WritePng(ContactSheet(sprites, images).get(), out / "contact_sheet.png")) return 1;
  // The manifest goes last: the build treats it as the sign that the art is complete.
  nlohmann::json manifest = {{"pixelsPerUnit", 2}, {"sprites", std::move(list)}};
  std::ofstream file(out / "art_manifest.json");
  file << manifest.dump(1) << "\n";
  if (!file) {
    std::fprintf(stderr, "artgen: cannot write %s\n", (out / "art_manifest.json").c_str());
    return 1;
  }
  // Release what cairo and fontconfig cache, so leak checkers see only our own mistakes.
  cairo_debug_reset_static_data();
  FcFini();
  return 0;
}
