// The two elite bricks: bigger armoured blocks that must read as special at a glance against the
// blue bricks of the lane. Both share a steel frame with rivets and a gold star on a crest; the cash
// elite's plate is green with dollar marks, the chip elite's is blue with a chip token.
#include <cmath>

#include "Art.h"
#include "Paint.h"

namespace artgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The armour: a dark steel frame with corner rivets and bevelled edges round a coloured plate.
void Armour(cairo_t* cr, double w, double h, Color plate) {
  const double m = std::min(w, h), frame = m * 0.13, r = m * 0.14;
  Shape(cr, [&](cairo_t* p) { RoundRect(p, 3, 3, w - 6, h - 6, r); }, pal::steelDark, {m * 0.035, 0.35, false, 0});
  // Light bevel along the frame's top, shade along its bottom.
  cairo_new_path(cr);
  RoundRect(cr, m * 0.06, m * 0.05, w - m * 0.12, h - m * 0.11, r * 0.8);
  SetColor(cr, WithAlpha(pal::steelLight, 0.55));
  cairo_set_line_width(cr, m * 0.025);
  cairo_stroke(cr);
  Shape(cr, [&](cairo_t* p) { RoundRect(p, frame, frame, w - 2 * frame, h - 2 * frame, r * 0.55); }, plate,
        {m * 0.025, 0.4, true, 0});
  // Diagonal hatch on the plate: it reads as plating, not as a flat brick.
  cairo_save(cr);
  cairo_new_path(cr);
  RoundRect(cr, frame, frame, w - 2 * frame, h - 2 * frame, r * 0.55);
  cairo_clip(cr);
  SetColor(cr, WithAlpha(Dark(plate, 0.35), 0.35));
  cairo_set_line_width(cr, m * 0.03);
  for (double x = -h; x < w + h; x += m * 0.16) {
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + h, 0);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  for (double fx : {0.0, 1.0})
    for (double fy : {0.0, 1.0}) {
      const double bx = frame * 0.55 + fx * (w - frame * 1.1), by = frame * 0.55 + fy * (h - frame * 1.1);
      Shape(cr, [&](cairo_t* p) { Circle(p, bx, by, m * 0.045); }, pal::steelLight, {m * 0.012, 0.4, true, 0});
    }
}

// The crest every elite wears: a gold star in a glow, so the block stands out from any brick.
void Crest(cairo_t* cr, double x, double y, double s) {
  Glow(cr, x, y, s * 0.75, WithAlpha(pal::gold, 0.65));
  Shape(cr, [&](cairo_t* p) { Star(p, x, y, s * 0.5, s * 0.22, 5); }, pal::gold, {std::max(2.0, s * 0.05), 0.3, true, 0});
  Shape(cr, [&](cairo_t* p) { Star(p, x, y + s * 0.02, s * 0.22, s * 0.1, 5); }, Light(pal::gold, 0.6), {0, 0.1, false, 0});
}

void DollarMark(cairo_t* cr, double x, double y, double s) {
  Shape(cr, [&](cairo_t* p) { Circle(p, x, y, s * 0.5); }, Light(pal::cash, 0.25), {std::max(2.0, s * 0.06), 0.3, true, 0});
  Label(cr, "$", x, y, s * 0.72, pal::white, s * 0.07, Dark(pal::cash, 0.55));
}

// A casino chip seen from above, the game's chip emblem.
void ChipMark(cairo_t* cr, double x, double y, double s) {
  const double r = s * 0.5;
  Shape(cr, [&](cairo_t* p) { Circle(p, x, y, r); }, Light(pal::chip, 0.2), {std::max(2.0, s * 0.06), 0.3, true, 0});
  for (int i = 0; i < 6; ++i) {
    const double a = i * kPi / 3 + kPi / 12;
    cairo_save(cr);
    cairo_translate(cr, x + std::cos(a) * r * 0.8, y + std::sin(a) * r * 0.8);
    cairo_rotate(cr, a);
    cairo_new_path(cr);
    RoundRect(cr, -r * 0.14, -r * 0.11, r * 0.28, r * 0.22, r * 0.05);
    SetColor(cr, WithAlpha(pal::white, 0.95));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_new_path(cr);
  Circle(cr, x, y, r * 0.52);
  SetColor(cr, WithAlpha(pal::white, 0.9));
  cairo_set_line_width(cr, s * 0.05);
  cairo_stroke(cr);
}

void CashElite(cairo_t* cr, double w, double h) {
  Armour(cr, w, h, Hex(0x1F9E57));
  DollarMark(cr, w * 0.2, h * 0.52, h * 0.4);
  DollarMark(cr, w * 0.8, h * 0.52, h * 0.4);
  Crest(cr, w * 0.5, h * 0.5, h * 0.62);
}

void ChipElite(cairo_t* cr, double w, double h) {
  Armour(cr, w, h, Hex(0x1699CF));  // cyan, apart from the lane's violet-blue bricks
  ChipMark(cr, w * 0.2, h * 0.52, h * 0.4);
  ChipMark(cr, w * 0.8, h * 0.52, h * 0.4);
  Crest(cr, w * 0.5, h * 0.5, h * 0.62);
}

}  // namespace

void AddEliteSprites(std::vector<Sprite>& list) {
  list.push_back({"Things/Elite/cash", 256, 150, "cash elite brick: green armour, gold star, dollar marks", {},
                  CashElite});
  list.push_back({"Things/Elite/chip", 256, 150, "chip elite brick: blue armour, gold star, chip tokens", {},
                  ChipElite});
}

}  // namespace artgen
