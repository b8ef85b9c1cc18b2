// The program's icon: a turret firing up at a row of bricks on the battle's night-blue tile. The big
// sizes show a real turret; below 48 px its detail turns to mush, so a bold silhouette of the same
// colours stands in, drawn on whole pixels.
#include <algorithm>
#include <cmath>
#include <string>

#include "Art.h"
#include "Paint.h"

namespace artgen {
namespace {

const Color kTileTop = Hex(0x4157A8), kTileBottom = Hex(0x1E2340);  // the loading screen's backdrop
const Color kBricks[3] = {Hex(0x6E7FF3), Hex(0xF2A93B), Hex(0xEF476F)};
constexpr int kTurretLevel = 4;  // green, as every player starts, with a twin gun that reads as armed

void Tile(cairo_t* cr, double s) {
  const double in = std::max(0.5, s * 0.03), r = s * 0.2;
  cairo_new_path(cr);
  RoundRect(cr, in, in, s - 2 * in, s - 2 * in, r);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, s);
  cairo_pattern_add_color_stop_rgb(g, 0, kTileTop.r, kTileTop.g, kTileTop.b);
  cairo_pattern_add_color_stop_rgb(g, 1, kTileBottom.r, kTileBottom.g, kTileBottom.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, pal::ink);
  cairo_set_line_width(cr, std::max(1.0, s / 40));
  cairo_stroke(cr);
}

// Three bricks across the top; the small sizes get two, flat, on whole pixels.
void Bricks(cairo_t* cr, double s, bool small) {
  const int n = small ? 2 : 3;
  const double margin = s * 0.16, gap = small ? std::max(1.0, s / 16) : s * 0.04;
  const double w = (s - 2 * margin - (n - 1) * gap) / n, h = s * (small ? 0.17 : 0.15), y = s * (small ? 0.12 : 0.14);
  for (int i = 0; i < n; ++i) {
    const double x = margin + i * (w + gap);
    const Color c = kBricks[small ? i + 1 : i];
    if (small) {
      cairo_new_path(cr);
      cairo_rectangle(cr, std::round(x), std::round(y), std::round(w), std::round(h));
      SetColor(cr, c);
      cairo_fill_preserve(cr);
      SetColor(cr, RimOf(c));
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    } else {
      Shape(cr, [&](cairo_t* p) { RoundRect(p, x, y, w, h, h * 0.22); }, c, {s / 64, 0.3, true, 0});
    }
  }
}

// A bold top-down turret: one thick barrel up, a round body with a cream hatch.
void SmallTurret(cairo_t* cr, double s) {
  const double cx = s / 2, cy = s * 0.68, rb = s * 0.2;
  const double bw = std::max(3.0, std::round(s * 0.19)), top = std::round(s * 0.34);
  const double line = std::max(1.0, s / 24);
  cairo_new_path(cr);
  cairo_rectangle(cr, std::round(cx - bw / 2), top, bw, cy - top);
  SetColor(cr, pal::steelLight);
  cairo_fill_preserve(cr);
  SetColor(cr, pal::ink);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
  cairo_new_path(cr);
  Circle(cr, cx, cy, rb);
  SetColor(cr, pal::green);
  cairo_fill_preserve(cr);
  SetColor(cr, pal::ink);
  cairo_stroke(cr);
  cairo_new_path(cr);
  Circle(cr, cx, cy, rb * 0.38);
  SetColor(cr, pal::cream);
  cairo_fill(cr);
}

// A round in flight between the barrel and the bricks.
void Shot(cairo_t* cr, double s, double y) {
  Glow(cr, s / 2, y, s * 0.07, WithAlpha(Light(pal::gold, 0.4), 0.9));
  cairo_new_path(cr);
  Circle(cr, s / 2, y, s * 0.03);
  SetColor(cr, pal::white);
  cairo_fill(cr);
}

void DrawIcon(cairo_t* cr, double s) {
  const bool small = s < 48;
  Tile(cr, s);
  Bricks(cr, s, small);
  if (small) {
    SmallTurret(cr, s);
    return;
  }
  Shot(cr, s, s * 0.36);
  const double t = s * 0.74;  // the turret's own square, centred low so its guns point at the bricks
  cairo_save(cr);
  cairo_translate(cr, (s - t) / 2, s * 0.65 - t / 2);
  DrawTank(cr, kTurretLevel, t);
  cairo_restore(cr);
}

}  // namespace

void AddIconSprites(std::vector<Sprite>& list) {
  for (int size : kIconSizes) {
    list.push_back({"Icon/" + std::to_string(size), size, size,
                    "program icon, " + std::to_string(size) + " px: the window and the desktop menu",
                    {}, [](cairo_t* cr, double w, double) { DrawIcon(cr, w); }});
  }
}

}  // namespace artgen
