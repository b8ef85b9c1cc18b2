/*
 * Turns colours and path callbacks into shaded cairo drawing. The path builders append a closed
 * sub-path without painting, so several can be combined in one callback. Shape and SoftShadow run
 * that callback as often as they need the outline, so it must build the same path each time. Shape
 * works from back to front: shadow, gradient fill, gloss, rim. The current path is not part of the
 * state that cairo saves, so both clear it before they return, while Glow and SetColor leave their
 * source set on the context.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {
constexpr double kPi = 3.14159265358979323846;
double Rad(double deg) { return deg * kPi / 180.0; }
}  // namespace

Color Hex(unsigned rgb, double alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// t is not clamped: 0 gives a, 1 gives b, and a negative t moves away from b, which a look with a
// negative shade depends on.
Color Mix(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Light(Color c, double t) { return Mix(c, {1, 1, 1, c.a}, t); }
Color Dark(Color c, double t) { return Mix(c, {0, 0, 0, c.a}, t); }
Color WithAlpha(Color c, double a) { return {c.r, c.g, c.b, a}; }
void SetColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Alpha is put back at the end, because mixing with the opaque ink would make a translucent fill's
// rim more solid than the fill.
Color RimOf(Color fill) { return WithAlpha(Mix(Dark(fill, 0.55), pal::ink, 0.35), fill.a); }

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half the shorter side is cut to that half, so passing a large one gives a pill.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, Rad(-90), 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, Rad(90));
  cairo_arc(cr, x + r, y + h - r, r, Rad(90), Rad(180));
  cairo_arc(cr, x + r, y + r, r, Rad(180), Rad(270));
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void Polygon(cairo_t* cr, double cx, double cy, double r, int sides, double rotDeg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < sides; ++i) {
    double a = Rad(rotDeg + 360.0 * i / sides - 90);
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rotDeg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // The -90 puts the first point straight up, as cairo's y axis runs downwards. Five points make
    // ten corners, 36° apart.
    double a = Rad(rotDeg + 180.0 * i / points - 90);
    double r = (i % 2 == 0) ? rOuter : rInner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void Gear(cairo_t* cr, double cx, double cy, double r, double tooth, int teeth) {
  cairo_new_sub_path(cr);
  double step = 2 * kPi / teeth;
  for (int i = 0; i < teeth; ++i) {
    double a0 = i * step - kPi / 2;
    // A tooth takes half of each step and the arc below takes the other half: with 8 teeth, 22.5°
    // each.
    double pts[4][2] = {{a0, r}, {a0 + step * 0.12, r + tooth}, {a0 + step * 0.38, r + tooth}, {a0 + step * 0.5, r}};
    for (auto& p : pts) cairo_line_to(cr, cx + p[1] * std::cos(p[0]), cy + p[1] * std::sin(p[0]));
    cairo_arc(cr, cx, cy, r, a0 + step * 0.5, a0 + step);
  }
  cairo_close_path(cr);
}

void SoftShadow(cairo_t* cr, const Path& path, double dx, double dy, double spread, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, dx, dy);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Stacked strokes of falling width fake a blur: each layer adds a little darkness inwards.
  constexpr int kLayers = 4;
  for (int i = kLayers; i >= 1; --i) {
    cairo_new_path(cr);
    path(cr);
    cairo_set_source_rgba(cr, pal::ink.r, pal::ink.g, pal::ink.b, alpha / kLayers);
    // Half of a stroke lies outside the path, so the widest layer reaches `spread` beyond it and
    // the narrowest a quarter of that.
    cairo_set_line_width(cr, spread * 2.0 * i / kLayers);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
}

void Shape(cairo_t* cr, const Path& path, Color fill, const Look& look) {
  if (look.shadow > 0) SoftShadow(cr, path, 0, look.shadow, look.shadow, 0.35 * fill.a);
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_pattern_t* grad = cairo_pattern_create_linear(0, y0, 0, y1);
  Color top = Light(fill, look.shade * 0.9), bottom = Dark(fill, look.shade * 0.6);
  cairo_pattern_add_color_stop_rgba(grad, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(grad, 0.55, fill.r, fill.g, fill.b, fill.a);
  cairo_pattern_add_color_stop_rgba(grad, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, grad);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(grad);
  if (look.gloss) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    double w = x1 - x0, h = y1 - y0;
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x0 + w / 2, y0 + h * 0.18);
    // The ellipse runs from 8% above the shape down to 44% of its height, and its gradient reaches
    // zero at 45%, so no lower edge shows. The path needs some width and height, since cairo
    // rejects a zero scale.
    cairo_scale(cr, w * 0.42, h * 0.26);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y0 + h * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.38 * fill.a);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    cairo_new_path(cr);
    path(cr);
  }
  if (look.outline > 0) {
    SetColor(cr, RimOf(fill));
    cairo_set_line_width(cr, look.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_restore(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Color c) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(g, 0.45, c.r, c.g, c.b, c.a * 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_new_path(cr);
  Circle(cr, cx, cy, r);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Color fill, double rim,
           Color rimColor) {
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_new_path(cr);
  // The extents describe the inked box relative to the pen, so taking off the bearings centres the
  // visible glyphs rather than their advance.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, text.c_str());
  if (rim > 0) {
    SetColor(cr, rimColor);
    cairo_set_line_width(cr, rim);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  SetColor(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace artgen
