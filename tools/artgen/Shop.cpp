// The tank shop: its full-height frame, the card of one row, the row's three buttons (buy for points,
// take for a video, not yet available) and the padlock laid over a tank that is still unknown.
#include "Art.h"
#include "Paint.h"

namespace artgen {
namespace {

const Color kFrame = Hex(0x4C6FD8);
const Color kBody = Hex(0x27305A);
const Color kCard = pal::cream;
const Color kGrey = Hex(0xA7ADBD);

// A padlock centred on (cx, cy), `s` tall.
void Padlock(cairo_t* cr, double cx, double cy, double s, Color body) {
  const double bw = s * 0.74, bh = s * 0.56, top = cy - s * 0.5 + s * 0.44;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, top, s * 0.24, 3.14159265358979, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, pal::ink);
  cairo_set_line_width(cr, s * 0.16);
  cairo_stroke_preserve(cr);
  SetColor(cr, pal::steelLight);
  cairo_set_line_width(cr, s * 0.08);
  cairo_stroke(cr);
  cairo_restore(cr);
  Shape(cr, [&](cairo_t* p) { RoundRect(p, cx - bw / 2, top, bw, bh, s * 0.1); }, body, {s * 0.05, 0.3, true, 0});
  Shape(cr, [&](cairo_t* p) { Circle(p, cx, top + bh * 0.42, s * 0.08); }, pal::ink, {0, 0, false, 0});
  Shape(cr, [&](cairo_t* p) { RoundRect(p, cx - s * 0.03, top + bh * 0.42, s * 0.06, bh * 0.34, s * 0.02); },
        pal::ink, {0, 0, false, 0});
}

// A button body with its lip, like the game's other buttons, at a fixed size so drawn marks keep
// their shape.
void Body(cairo_t* cr, double w, double h, Color c) {
  const double r = h * 0.34, lip = h * 0.1;
  Shape(cr, [&](cairo_t* p) { RoundRect(p, 4, 4 + lip, w - 8, h - 10 - lip, r); }, Dark(c, 0.35), {4, 0.1, false, 4});
  Shape(cr, [&](cairo_t* p) { RoundRect(p, 4, 4, w - 8, h - 10 - lip, r); }, c, {4, 0.3, true, 0});
}

}  // namespace

void AddShopSprites(std::vector<Sprite>& list) {
  list.push_back({"UI/Sprite/shop_frame", 256, 256, "the shop's full-height frame", {88, 88, 88, 88},
                  [](cairo_t* cr, double w, double h) {
                    Shape(cr, [&](cairo_t* p) { RoundRect(p, 6, 6, w - 12, h - 14, 56); }, kFrame, {4, 0.25, false, 6});
                    Shape(cr, [&](cairo_t* p) { RoundRect(p, 18, 18, w - 36, h - 38, 44); }, kBody, {3, -0.2, false, 0});
                  }});
  list.push_back({"UI/Sprite/shop_card", 256, 186, "one row of the shop: a tank and its offer", {60, 60, 60, 60},
                  [](cairo_t* cr, double w, double h) {
                    Shape(cr, [&](cairo_t* p) { RoundRect(p, 6, 6, w - 12, h - 16, 30); }, kCard, {4, 0.12, false, 5});
                  }});
  list.push_back({"UI/Sprite/shop_well", 160, 160, "the round backing of a tank in a shop row", {},
                  [](cairo_t* cr, double w, double h) {
                    Shape(cr, [&](cairo_t* p) { Circle(p, w / 2, h / 2, w * 0.44); }, Hex(0xD9E2F2), {4, -0.25, false, 0});
                  }});
  list.push_back({"UI/Sprite/shop_btn_buy", 256, 108, "shop row: buy for points", {},
                  [](cairo_t* cr, double w, double h) { Body(cr, w, h, pal::gold); }});
  list.push_back({"UI/Sprite/shop_btn_video", 256, 108, "shop row: take for a video", {},
                  [](cairo_t* cr, double w, double h) {
                    Body(cr, w, h, pal::green);
                    // The play mark on the left; the label sits to its right.
                    const double cx = w * 0.2, cy = (h - 10) * 0.47, s = h * 0.22;
                    Shape(cr, [&](cairo_t* p) {
                      cairo_new_sub_path(p);
                      cairo_move_to(p, cx - s * 0.7, cy - s);
                      cairo_line_to(p, cx + s, cy);
                      cairo_line_to(p, cx - s * 0.7, cy + s);
                      cairo_close_path(p);
                    }, pal::white, {3, 0.1, false, 0});
                  }});
  list.push_back({"UI/Sprite/shop_btn_locked", 256, 108, "shop row: not available yet", {},
                  [](cairo_t* cr, double w, double h) {
                    Body(cr, w, h, kGrey);
                    Padlock(cr, w / 2, (h - 10) * 0.47, h * 0.56, pal::steel);
                  }});
  list.push_back({"UI/Sprite/shop_lock", 96, 96, "a padlock over a tank not yet reached", {},
                  [](cairo_t* cr, double w, double h) { Padlock(cr, w / 2, h / 2, h * 0.9, pal::gold); }});
}

}  // namespace artgen
