// The lucky wheel: eight coloured sectors inside a golden rim of bulbs, the pointer that marks the
// winning sector, the hub at the centre and the spin button.
#include <cmath>

#include "Art.h"
#include "Paint.h"

namespace artgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

Look Glossy(double outline) { return {outline, 0.3, true, 0}; }
Look Flat(double outline) { return {outline, 0.25, false, 0}; }

// Sector i is centred on i × 45° from straight up, as the prizes are placed.
void Wheel(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, R = std::min(w, h) * 0.47;
  const double rim = R * 0.12, inner = R - rim;
  SoftShadow(cr, [&](cairo_t* p) { Circle(p, cx, cy, R); }, 0, R * 0.02, R * 0.02, 0.35);
  Shape(cr, [&](cairo_t* p) { Circle(p, cx, cy, R); }, Hex(0xE8A317), Glossy(3));
  const Color colors[8] = {Hex(0xEF476F), Hex(0xFFB627), Hex(0x3FA2F6), Hex(0x5CC45A),
                           Hex(0xA66CFF), Hex(0xFF7F3F), Hex(0x2EC4B6), Hex(0xFF70A6)};
  for (int i = 0; i < 8; ++i) {
    const double mid = -kPi / 2 - i * kPi / 4;  // counter-clockwise on screen
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, inner, mid - kPi / 8, mid + kPi / 8);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, inner * 0.15, cx, cy, inner);
    const Color c = colors[i];
    const Color l = Light(c, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(g, 1, c.r, c.g, c.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  // White spokes between the sectors.
  cairo_set_line_width(cr, R * 0.018);
  SetColor(cr, WithAlpha(pal::white, 0.9));
  for (int i = 0; i < 8; ++i) {
    const double a = -kPi / 2 + kPi / 8 + i * kPi / 4;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
  }
  cairo_stroke(cr);
  cairo_set_line_width(cr, R * 0.025);
  SetColor(cr, Hex(0xB5760C));
  Circle(cr, cx, cy, inner);
  cairo_stroke(cr);
  // Bulbs around the rim, alternating warm and white.
  for (int i = 0; i < 24; ++i) {
    const double a = i * kPi / 12;
    const double bx = cx + (inner + rim / 2) * std::cos(a), by = cy + (inner + rim / 2) * std::sin(a);
    const Color c = i % 2 ? Hex(0xFFF7C2) : Hex(0xFFFFFF);
    Glow(cr, bx, by, rim * 0.55, WithAlpha(c, 0.7));
    Shape(cr, [&](cairo_t* p) { Circle(p, bx, by, rim * 0.24); }, c, {1.5, 0.2, true, 0});
  }
}

// A red drop pointing down at the rim, its point at the bottom centre of the image.
void Pointer(cairo_t* cr, double w, double h) {
  const Path drop = [&](cairo_t* p) {
    cairo_new_path(p);
    cairo_move_to(p, w / 2, h * 0.96);
    cairo_curve_to(p, w * 0.2, h * 0.6, w * 0.06, h * 0.42, w * 0.06, h * 0.3);
    cairo_arc(p, w / 2, h * 0.3, w * 0.44, kPi, 2 * kPi);
    cairo_curve_to(p, w * 0.94, h * 0.42, w * 0.8, h * 0.6, w / 2, h * 0.96);
    cairo_close_path(p);
  };
  SoftShadow(cr, drop, 0, h * 0.03, h * 0.02, 0.35);
  Shape(cr, drop, pal::red, Glossy(4));
  Shape(cr, [&](cairo_t* p) { Circle(p, w / 2, h * 0.3, w * 0.16); }, pal::gold, Glossy(3));
}

void Hub(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.44;
  SoftShadow(cr, [&](cairo_t* p) { Circle(p, cx, cy, r); }, 0, r * 0.06, r * 0.05, 0.4);
  Shape(cr, [&](cairo_t* p) { Circle(p, cx, cy, r); }, Hex(0xE8A317), Glossy(4));
  Shape(cr, [&](cairo_t* p) { Star(p, cx, cy, r * 0.7, r * 0.32, 5); }, Hex(0xFFF1A8), Glossy(3));
}

void SpinButton(cairo_t* cr, double w, double h) {
  const Path pill = [&](cairo_t* p) { RoundRect(p, 6, 6, w - 12, h - 18, (h - 18) / 2); };
  Shape(cr, [&](cairo_t* p) { RoundRect(p, 6, 14, w - 12, h - 18, (h - 18) / 2); }, Hex(0xB8321F), Flat(3));
  Shape(cr, pill, Hex(0xFF6A3D), Glossy(3));
}

}  // namespace

void AddSpinSprites(std::vector<Sprite>& list) {
  list.push_back({"UI/Sprite/lucky_wheel", 512, 512, "the lucky wheel's eight sectors and rim", {}, Wheel});
  list.push_back({"UI/Sprite/lucky_pointer", 72, 96, "the lucky wheel's pointer", {}, Pointer});
  list.push_back({"UI/Sprite/lucky_hub", 128, 128, "the lucky wheel's centre", {}, Hub});
  list.push_back({"UI/Sprite/btn_spin", 256, 112, "the lucky wheel's spin button", {48, 40, 48, 52}, SpinButton});
}

}  // namespace artgen
