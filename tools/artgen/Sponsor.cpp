// The sponsor card of the desktop's rewarded video, and its close and done buttons. The card is a
// poster of the game itself (a big turret under falling bricks, in light rays) framed like an
// advert; no words are drawn in, so it reads the same in every language.
#include <cmath>

#include "Art.h"
#include "Paint.h"

namespace artgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

void Rays(cairo_t* cr, double cx, double cy, double r, int n, Color c) {
  for (int i = 0; i < n; ++i) {
    double a0 = 2 * kPi * i / n, a1 = a0 + kPi / n;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
    cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

// A brick tilted by `deg`, as if tumbling down the lane.
void TumblingBrick(cairo_t* cr, double x, double y, double w, double h, double deg, Color c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, deg * kPi / 180.0);
  double m = std::min(w, h), r = m * 0.16;
  Shape(cr, [&](cairo_t* p) { RoundRect(p, -w / 2, -h / 2, w, h, r); }, Dark(c, 0.2), {m * 0.05, 0.2, false, m * 0.06});
  Shape(cr, [&](cairo_t* p) { RoundRect(p, -w / 2 + m * 0.1, -h / 2 + m * 0.08, w - m * 0.2, h - m * 0.2, r * 0.7); }, c,
        {m * 0.02, 0.35, true, 0});
  cairo_restore(cr);
}

void Sponsor(cairo_t* cr, double w, double h) {
  // Night sky to the lane's blue.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  Color top = pal::night, bottom = Dark(pal::blue, 0.35);
  cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);

  // The advert's diagonal stripes.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  SetColor(cr, WithAlpha(pal::white, 0.04));
  for (double x = -h; x < w; x += 90) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + 40, h);
    cairo_line_to(cr, x + 40 + h, 0);
    cairo_line_to(cr, x + h, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_restore(cr);

  const double cx = w / 2, cy = h * 0.5;
  Rays(cr, cx, cy, w * 0.95, 14, WithAlpha(Light(pal::gold, 0.4), 0.32));
  Glow(cr, cx, cy, w * 0.42, WithAlpha(pal::gold, 0.55));

  // Bricks raining from above, big in front and small behind.
  struct B { double x, y, s, deg; Color c; };
  const B bricks[] = {
      {0.14, 0.20, 70, -18, Hex(0x6E7FF3)}, {0.82, 0.16, 84, 14, pal::pink},   {0.30, 0.09, 54, 8, pal::teal},
      {0.64, 0.28, 60, -10, pal::orange},   {0.10, 0.42, 58, 24, pal::purple}, {0.90, 0.44, 66, -22, Hex(0x6E7FF3)},
      {0.50, 0.15, 46, 30, pal::green},     {0.22, 0.70, 50, -30, pal::red},   {0.84, 0.72, 56, 18, pal::teal},
  };
  for (const B& b : bricks) TumblingBrick(cr, b.x * w, b.y * h, b.s * 1.6, b.s, b.deg, b.c);

  // The hero turret, drawn large in the middle on its plinth.
  const double size = w * 0.66;
  Shape(cr, [&](cairo_t* p) { Circle(p, cx, cy + size * 0.05, size * 0.42); }, Dark(pal::night, 0.2),
        {6, 0.2, false, 10});
  cairo_save(cr);
  cairo_translate(cr, cx - size / 2, cy - size / 2);
  DrawTank(cr, 48, size);
  cairo_restore(cr);

  // A sponsor ribbon across the lower part, with stars where a slogan would be.
  const double ry = h * 0.78, rh = h * 0.075;
  Shape(cr, [&](cairo_t* p) {
    cairo_new_path(p);
    cairo_move_to(p, w * 0.04, ry);
    cairo_line_to(p, w * 0.96, ry);
    cairo_line_to(p, w * 0.91, ry + rh / 2);
    cairo_line_to(p, w * 0.96, ry + rh);
    cairo_line_to(p, w * 0.04, ry + rh);
    cairo_line_to(p, w * 0.09, ry + rh / 2);
    cairo_close_path(p);
  }, pal::red, {5, 0.3, true, 8});
  for (int i = 0; i < 5; ++i) {
    double sx = w * (0.3 + 0.1 * i), s = i == 2 ? rh * 0.42 : rh * 0.3;
    Shape(cr, [&](cairo_t* p) { Star(p, sx, ry + rh / 2, s, s * 0.45, 5); }, pal::gold, {3, 0.3, true, 0});
  }

  // The groove the overlay's progress bar runs in.
  Shape(cr, [&](cairo_t* p) { RoundRect(p, w * 0.2 - 6, h * 0.9 - 6, w * 0.6 + 12, h * 0.022 + 12, h * 0.011 + 6); },
        Dark(pal::night, 0.3), {3, 0.1, false, 0});

  // The card's frame.
  cairo_new_path(cr);
  RoundRect(cr, 10, 10, w - 20, h - 20, 36);
  SetColor(cr, WithAlpha(pal::gold, 0.85));
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
}

void RoundButton(cairo_t* cr, double s, Color face, bool done) {
  const double c = s / 2;
  Shape(cr, [&](cairo_t* p) { Circle(p, c, c, s * 0.44); }, pal::white, {s * 0.04, 0.2, true, s * 0.03});
  Shape(cr, [&](cairo_t* p) { Circle(p, c, c, s * 0.37); }, face, {s * 0.025, 0.3, true, 0});
  cairo_new_path(cr);
  if (done) {
    cairo_move_to(cr, c - s * 0.17, c + s * 0.01);
    cairo_line_to(cr, c - s * 0.04, c + s * 0.14);
    cairo_line_to(cr, c + s * 0.18, c - s * 0.12);
  } else {
    const double d = s * 0.13;
    cairo_move_to(cr, c - d, c - d);
    cairo_line_to(cr, c + d, c + d);
    cairo_move_to(cr, c + d, c - d);
    cairo_line_to(cr, c - d, c + d);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, pal::ink);
  cairo_set_line_width(cr, s * 0.12);
  cairo_stroke_preserve(cr);
  SetColor(cr, pal::white);
  cairo_set_line_width(cr, s * 0.07);
  cairo_stroke(cr);
}

}  // namespace

void AddVideoSprites(std::vector<Sprite>& list) {
  list.push_back({"UI/Video/sponsor", 720, 1280, "full-screen sponsor card of the rewarded video", {},
                  [](cairo_t* cr, double w, double h) { Sponsor(cr, w, h); }});
  list.push_back({"UI/Video/close", 128, 128, "close button of the rewarded video", {},
                  [](cairo_t* cr, double w, double) { RoundButton(cr, w, pal::steelDark, false); }});
  list.push_back({"UI/Video/done", 128, 128, "close button of a rewarded video watched to the end", {},
                  [](cairo_t* cr, double w, double) { RoundButton(cr, w, pal::green, true); }});
}

}  // namespace artgen
