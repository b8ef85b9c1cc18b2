// The merge level-up's fireworks: round bursts of rays with a glowing core, in three colours so the
// three shells of one celebration read as different ones.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Paint.h"

namespace artgen {
namespace {

// Used to turn a ray's index into its angle in Burst.
constexpr double kPi = 3.14159265358979323846;

// Rays go round from the right at equal angles, even ones long and odd ones short. An even `rays`
// keeps the lengths alternating all the way; an odd count would set two long rays side by side
// where the circle closes. The halo is painted first, so rays and sparks lie over it.
void Burst(cairo_t* cr, double w, double h, Color c, int rays) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.46;
  Glow(cr, cx, cy, r * 0.55, WithAlpha(Light(c, 0.3), 0.8));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < rays; ++i) {
    const double a = 2 * kPi * i / rays;
    // Tip distance plus spark radius gives the full reach: 0.94r + 0.06r = r for a long ray. In a
    // 256-pixel image r is about 118, which leaves some 10 pixels clear at the edge.
    const double inner = r * 0.28, outer = r * (i % 2 ? 0.78 : 0.94);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
    cairo_line_to(cr, cx + outer * std::cos(a), cy + outer * std::sin(a));
    SetColor(cr, c);
    cairo_set_line_width(cr, r * 0.07);
    cairo_stroke(cr);
    // A spark at the tip of every ray, white-hot like the core.
    Shape(cr, [&](cairo_t* p) { Circle(p, cx + outer * std::cos(a), cy + outer * std::sin(a), r * 0.06); },
          Light(c, 0.6), {0, 0, false, 0});
  }
  // The star's points stop at 0.2r, short of the rays' inner ends at 0.28r.
  Shape(cr, [&](cairo_t* p) { Star(p, cx, cy, r * 0.2, r * 0.09, 8); }, Light(c, 0.75), {0, 0, false, 0});
}

}  // namespace

void AddMergeUpSprites(std::vector<Sprite>& list) {
  const struct {
    const char* path;
    unsigned color;
    int rays;
  } shells[] = {{"Things/Effect/firework_1", 0xFFC93D, 16},
                {"Things/Effect/firework_2", 0xFF5C8A, 12},
                {"Things/Effect/firework_3", 0x5CD3FF, 14}};
  for (const auto& s : shells) {
    const Color c = Hex(s.color);
    // Colour and count are copied into the closure, because it outlives this function's table.
    const int rays = s.rays;
    list.push_back({s.path, 256, 256, "a firework of the merge level-up", {},
                    [c, rays](cairo_t* cr, double w, double h) { Burst(cr, w, h, c, rays); }});
  }
  list.push_back({"UI/Sprite/arrow_swap", 128, 128, "the arrow from the old tank to the new one", {},
                  [](cairo_t* cr, double w, double h) {
                    Shape(cr, [&](cairo_t* p) {
                      cairo_new_sub_path(p);
                      cairo_move_to(p, w * 0.1, h * 0.36);
                      cairo_line_to(p, w * 0.52, h * 0.36);
                      cairo_line_to(p, w * 0.52, h * 0.14);
                      cairo_line_to(p, w * 0.92, h * 0.5);
                      cairo_line_to(p, w * 0.52, h * 0.86);
                      cairo_line_to(p, w * 0.52, h * 0.64);
                      cairo_line_to(p, w * 0.1, h * 0.64);
                      cairo_close_path(p);
                    }, Hex(0xF2A33A), {5, 0.3, true, 0});
                  }});
}

}  // namespace artgen
