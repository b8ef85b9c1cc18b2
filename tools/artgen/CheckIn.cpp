// The check-in board's claimed veil and tick and the brick
// challenge's bar and brick pile.
#include "Art.h"
#include "Paint.h"

namespace artgen {
namespace {

// Draws the check-in and brick challenge images with cairo and appends them to the caller's list.
// Adding an entry draws nothing: its drawer runs when the entry's draw is called with a context
// and a size, so the drawers capture nothing and take their measures from that size. Tick and
// Brick are the pieces they share, both scaled by a side length s.
void Tick(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.3, cy);
  cairo_line_to(cr, cx - s * 0.08, cy + s * 0.22);
  cairo_line_to(cr, cx + s * 0.32, cy - s * 0.22);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, pal::ink);
  cairo_set_line_width(cr, s * 0.2);
  // Keeps the path, so the white stroke follows the same line. The widths 0.2 s and 0.12 s leave a
  // dark rim of 0.04 s on either side.
  cairo_stroke_preserve(cr);
  SetColor(cr, pal::white);
  cairo_set_line_width(cr, s * 0.12);
  cairo_stroke(cr);
}

void Brick(cairo_t* cr, double x, double y, double s, Color c) {
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x, y, s, s, s * 0.16); }, c, {3, 0.3, true, 3});
}

}  // namespace

void AddCheckInSprites(std::vector<Sprite>& list) {
  // The corners end at 4 + 24 = 28 pixels, inside the 40-pixel borders, so stretching does not
  // distort them.
  list.push_back({"UI/Sprite/checkin_checked", 128, 128, "the veil over a claimed day", {40, 40, 40, 40},
                  [](cairo_t* cr, double w, double h) {
                    cairo_new_path(cr);
                    RoundRect(cr, 4, 4, w - 8, h - 8, 24);
                    SetColor(cr, Hex(0x2B2D42, 0.45));
                    cairo_fill(cr);
                  }});
  list.push_back({"UI/Sprite/checkin_tick", 128, 128, "the tick on a claimed day", {},
                  [](cairo_t* cr, double w, double h) {
                    Shape(cr, [&](cairo_t* p) { Circle(p, w / 2, h / 2, w * 0.4); }, pal::green, {4, 0.3, true, 0});
                    Tick(cr, w / 2, h / 2 + 2, w * 0.6);
                  }});
  list.push_back({"UI/Sprite/combat_bar_bg", 96, 48, "groove of the brick challenge's bar", {22, 0, 22, 0},
                  [](cairo_t* cr, double w, double h) {
                    Shape(cr, [&](cairo_t* p) { RoundRect(p, 2, 2, w - 4, h - 4, (h - 4) / 2); }, Hex(0x4A4F6A),
                          {3, 0.1, false, 0});
                  }});
  list.push_back({"UI/Sprite/combat_bar_fill", 96, 40, "fill of the brick challenge's bar", {18, 0, 18, 0},
                  [](cairo_t* cr, double w, double h) {
                    Shape(cr, [&](cairo_t* p) { RoundRect(p, 2, 2, w - 4, h - 4, (h - 4) / 2); }, pal::cash,
                          {0, 0.35, true, 0});
                  }});
  list.push_back({"UI/Sprite/combat_cubes", 192, 192, "a pile of broken bricks: the brick challenge", {},
                  [](cairo_t* cr, double w, double) {
                    // On 192 pixels a brick is about 69 wide. The lower two leave a gap of 0.08 w,
                    // and the top one ends at 0.5 w, just above their upper edge at 0.52 w.
                    const double s = w * 0.36;
                    Brick(cr, w * 0.1, w * 0.52, s, pal::red);
                    Brick(cr, w * 0.54, w * 0.52, s, pal::blue);
                    Brick(cr, w * 0.32, w * 0.14, s, pal::gold);
                  }});
}

}  // namespace artgen
