// The gold rush's stage: the spout the gold bricks pour from (the bricks themselves are drawn with
// the other bricks), the stage floor and the tanks' platforms, in warm golds so the bonus stage
// never looks like the lane.
#include "Art.h"
#include "Paint.h"

namespace artgen {
namespace {

const Color kGold = Hex(0xFFC526);
const Color kGoldDeep = Hex(0xC98A0B);

void Floor(cairo_t* cr, double w, double h) {
  Shape(cr, [&](cairo_t* p) { cairo_rectangle(p, 0, 0, w, h); }, Hex(0x5A3A12), {0, 0.1, false, 0});
  SetColor(cr, WithAlpha(kGold, 0.22));
  cairo_set_line_width(cr, 3);
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, w * i / 4, 0);
    cairo_line_to(cr, w * i / 4, h);
    cairo_move_to(cr, 0, h * i / 4);
    cairo_line_to(cr, w, h * i / 4);
  }
  cairo_stroke(cr);
}

}  // namespace

void AddGoldRushSprites(std::vector<Sprite>& list) {
  list.push_back({"Things/GoldRush/spout", 128, 96, "the gold rush's spout the bricks pour from", {},
                  [](cairo_t* cr, double w, double h) {
                    Shape(cr, [&](cairo_t* p) { RoundRect(p, w * 0.04, h * 0.06, w * 0.92, h * 0.88, 14); },
                          kGoldDeep, {5, 0.35, true, 0});
                    Shape(cr, [&](cairo_t* p) { RoundRect(p, w * 0.25, h * 0.3, w * 0.5, h * 0.4, 10); },
                          Hex(0x2B1A05), {3, 0, false, 0});
                  }});
  list.push_back({"Things/GoldRush/floor", 256, 256, "the gold rush stage's floor", {}, Floor});
  list.push_back({"Things/GoldRush/platform", 192, 192, "a tank's platform on the gold rush stage", {},
                  [](cairo_t* cr, double w, double h) {
                    Shape(cr, [&](cairo_t* p) { RoundRect(p, 8, 8, w - 16, h - 16, 26); }, kGoldDeep,
                          {6, 0.3, true, 0});
                    Shape(cr, [&](cairo_t* p) { Polygon(p, w / 2, h / 2, w * 0.3, 6); }, kGold, {4, 0.2, true, 0});
                  }});
}

}  // namespace artgen
