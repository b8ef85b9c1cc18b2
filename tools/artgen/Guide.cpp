// The tutorial's pieces: the commander who talks the player through the first steps, the finger and
// the arrow that point, and the glowing frame around a cut-out. They are shown over a dimmed screen,
// so every piece carries its own light edge or glow to stand off a dark background.
#include <cmath>

#include "Art.h"
#include "Paint.h"

namespace artgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

const Color kSkin = Hex(0xFFD5B0);
const Color kArmy = Hex(0x6A9E3C);
const Color kHelmet = Hex(0x5C8F35);

// Overlapping parts drawn as one figure: a single rim round the whole outline and no seams inside.
// `halo` adds a pale edge outside the rim, which keeps a dark outline visible on a dimmed screen.
void Figure(cairo_t* cr, const Path& parts, Color fill, double rim, double halo = 0, bool gloss = false) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (halo > 0) {
    cairo_new_path(cr);
    parts(cr);
    SetColor(cr, WithAlpha(pal::white, 0.85));
    cairo_set_line_width(cr, 2 * (rim + halo));
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  parts(cr);
  SetColor(cr, RimOf(fill));
  cairo_set_line_width(cr, 2 * rim);
  cairo_stroke(cr);
  cairo_restore(cr);
  Shape(cr, parts, fill, {0, 0.28, gloss, 0});
}

void Line(cairo_t* cr, Color c, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The commander, drawn on a 256 × 256 grid: head a little left of centre so the waving hand fits
// beside it.
void Commander(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_scale(cr, w / 256.0, h / 256.0);
  const double rim = 6, hx = 100, hy = 112;

  // Shoulders, collar and the medal.
  Figure(cr, [&](cairo_t* p) { RoundRect(p, hx - 92, 168, 184, 150, 60); }, kArmy, rim);
  for (int side : {-1, 1}) {
    Shape(cr, [&](cairo_t* p) {
      cairo_new_sub_path(p);
      cairo_move_to(p, hx + side * 40, 168);
      cairo_line_to(p, hx, 198);
      cairo_line_to(p, hx + side * 22, 216);
      cairo_line_to(p, hx + side * 48, 184);
      cairo_close_path(p);
    }, Light(kArmy, 0.25), {4, 0.2, false, 0});
  }
  for (double by : {226.0, 250.0})
    Shape(cr, [&](cairo_t* p) { Circle(p, hx, by, 6.5); }, pal::gold, {3, 0.3, true, 0});
  Shape(cr, [&](cairo_t* p) { RoundRect(p, hx - 64, 206, 20, 18, 3); }, pal::red, {3, 0.2, false, 0});
  Shape(cr, [&](cairo_t* p) { Star(p, hx - 54, 236, 13, 6, 5); }, pal::gold, {3, 0.3, false, 0});

  // The waving arm: forearm raised beside the head, open hand, palm to the viewer.
  cairo_new_path(cr);
  cairo_move_to(cr, 170, 214);
  cairo_line_to(cr, 214, 158);
  Line(cr, RimOf(kArmy), 36 + 2 * rim);
  cairo_new_path(cr);
  cairo_move_to(cr, 170, 214);
  cairo_line_to(cr, 214, 158);
  Line(cr, kArmy, 36);
  Shape(cr, [&](cairo_t* p) { RoundRect(p, 192, 140, 46, 18, 8); }, Light(kArmy, 0.25), {4, 0.2, false, 0});
  Figure(cr, [&](cairo_t* p) {
    RoundRect(p, 196, 96, 42, 48, 16);  // palm
    const double tops[4] = {70, 62, 64, 74};
    for (int i = 0; i < 4; ++i) RoundRect(p, 197 + i * 10.5, tops[i], 9.5, 50, 4.75);
    cairo_save(p);  // the thumb, angled in towards the face
    cairo_translate(p, 200, 126);
    cairo_rotate(p, -0.75);
    RoundRect(p, -30, -6, 34, 13, 6.5);
    cairo_restore(p);
  }, kSkin, rim * 0.75);
  // Creases where the fingers meet the palm.
  for (int i = 1; i < 4; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, 196.5 + i * 10.5, 100);
    cairo_line_to(cr, 196.5 + i * 10.5, 108);
    Line(cr, RimOf(kSkin), 2.5);
  }
  // Short arcs by the fingertips: the hand is waving, not just raised.
  for (double r : {13.0, 23.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, 227, 72, r, -1.5, -0.35);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 201, 68, r, -2.8, -1.65);
    Line(cr, WithAlpha(pal::white, 0.9), 4.5);
  }

  // Head: face and ears as one shape, then the face.
  Figure(cr, [&](cairo_t* p) {
    Circle(p, hx, hy, 60);
    Circle(p, hx - 60, hy + 8, 13);
    Circle(p, hx + 60, hy + 8, 13);
  }, kSkin, rim);
  for (int side : {-1, 1})
    Shape(cr, [&](cairo_t* p) { Circle(p, hx + side * 61, hy + 8, 6); }, Dark(kSkin, 0.12), {0, 0, false, 0});
  for (int side : {-1, 1}) {
    Shape(cr, [&](cairo_t* p) { Circle(p, hx + side * 38, hy + 32, 11); }, WithAlpha(pal::pink, 0.45),
          {0, 0, false, 0});
    // Raised, happy eyebrows.
    cairo_new_path(cr);
    cairo_arc(cr, hx + side * 24, hy + 14, 13, -2.4, -0.74);
    Line(cr, Hex(0x6B4A2F), 5);
    // Eyes with a catch-light.
    cairo_save(cr);
    cairo_translate(cr, hx + side * 24, hy + 22);
    cairo_scale(cr, 7.5, 10);
    cairo_new_path(cr);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetColor(cr, pal::ink);
    cairo_fill(cr);
    cairo_new_path(cr);
    Circle(cr, hx + side * 24 + 2.5, hy + 18, 3);
    SetColor(cr, pal::white);
    cairo_fill(cr);
  }
  Shape(cr, [&](cairo_t* p) { Circle(p, hx, hy + 33, 7); }, Dark(kSkin, 0.08), {3, 0.2, false, 0});
  // A wide open smile: teeth on top, tongue below.
  Path mouth = [&](cairo_t* p) {
    cairo_new_sub_path(p);
    cairo_arc(p, hx, hy + 40, 22, 0.05, kPi - 0.05);
    cairo_close_path(p);
  };
  cairo_new_path(cr);
  mouth(cr);
  SetColor(cr, Hex(0x8C2F39));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_new_path(cr);
  mouth(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  Circle(cr, hx, hy + 66, 14);
  SetColor(cr, Hex(0xFF7A8A));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, hx - 24, hy + 38, 48, 7);
  SetColor(cr, pal::white);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  mouth(cr);
  Line(cr, pal::ink, 4);

  // Helmet: dome, brim and the gold star.
  Shape(cr, [&](cairo_t* p) {
    cairo_new_sub_path(p);
    cairo_arc(p, hx, hy - 10, 68, kPi, 2 * kPi);
    cairo_close_path(p);
  }, kHelmet, {rim, 0.3, true, 0});
  Shape(cr, [&](cairo_t* p) { RoundRect(p, hx - 80, hy - 24, 160, 22, 11); }, Dark(kHelmet, 0.12),
        {rim, 0.3, false, 0});
  Shape(cr, [&](cairo_t* p) { Star(p, hx, hy - 46, 22, 9.5, 5); }, pal::gold, {4, 0.3, true, 0});
  cairo_restore(cr);
}

// A pointing hand, index finger up; its tip is at the top centre of the image.
void Finger(cairo_t* cr, double w, double h) {
  const double s = h * 0.92, x = w / 2, y = h * 0.52;
  const double rim = std::max(3.0, s * 0.03), halo = rim * 0.8;
  const double fw = s * 0.2;                // width of the index finger
  const double ix = x - fw / 2;             // its left edge
  const double top = rim + halo + 1;        // the tip, just clear of the image edge
  Path hand = [&](cairo_t* p) {
    RoundRect(p, ix, top, fw, y - top + s * 0.1, fw / 2);                       // index finger
    RoundRect(p, ix - s * 0.02, y - s * 0.1, s * 0.5, s * 0.42, s * 0.15);      // palm
    const double knuckle[3] = {-0.15, -0.12, -0.08};
    for (int i = 0; i < 3; ++i)                                                  // folded fingers
      RoundRect(p, ix + fw - s * 0.01 + i * s * 0.1, y + s * knuckle[i], s * 0.13, s * 0.22, s * 0.065);
    cairo_save(p);  // thumb, folded across towards the index finger
    cairo_translate(p, ix - s * 0.02, y + s * 0.1);
    cairo_rotate(p, -0.35);
    RoundRect(p, -s * 0.1, -s * 0.07, s * 0.3, s * 0.15, s * 0.075);
    cairo_restore(p);
  };
  Figure(cr, hand, kSkin, rim, halo, true);
  // Gaps between the folded fingers and the nail on the tip.
  for (int i = 1; i < 3; ++i) {
    double gx = ix + fw - s * 0.01 + i * s * 0.1 + s * 0.005;
    cairo_new_path(cr);
    cairo_move_to(cr, gx, y - s * 0.08 + i * s * 0.03);
    cairo_line_to(cr, gx, y + s * 0.02 + i * s * 0.02);
    Line(cr, RimOf(kSkin), rim * 0.7);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, ix + fw - s * 0.005, y - s * 0.06);
  cairo_line_to(cr, ix + fw - s * 0.005, y + s * 0.04);
  Line(cr, RimOf(kSkin), rim * 0.7);
  cairo_new_path(cr);
  RoundRect(cr, ix + fw * 0.24, top + fw * 0.16, fw * 0.52, fw * 0.5, fw * 0.22);
  SetColor(cr, WithAlpha(pal::white, 0.55));
  cairo_fill(cr);
  // The sleeve cuff.
  Figure(cr, [&](cairo_t* p) { RoundRect(p, ix - s * 0.04, y + s * 0.3, s * 0.54, s * 0.14, s * 0.04); }, pal::blue,
         rim, halo);
}

// A bold arrow pointing straight down, tip at the bottom centre.
void Arrow(cairo_t* cr, double w, double h) {
  const double rim = 5, cx = w / 2;
  const double shaft = w * 0.38, headW = w - 2 * (rim + 6), headTop = h * 0.44, tip = h - rim - 6;
  Path arrow = [&](cairo_t* p) {
    cairo_new_sub_path(p);
    cairo_move_to(p, cx - shaft / 2, rim + 4);
    cairo_line_to(p, cx + shaft / 2, rim + 4);
    cairo_line_to(p, cx + shaft / 2, headTop);
    cairo_line_to(p, cx + headW / 2, headTop);
    cairo_line_to(p, cx, tip);
    cairo_line_to(p, cx - headW / 2, headTop);
    cairo_line_to(p, cx - shaft / 2, headTop);
    cairo_close_path(p);
  };
  Glow(cr, cx, h * 0.55, w * 0.62, WithAlpha(pal::gold, 0.35));
  Figure(cr, arrow, pal::gold, rim, 0, true);
  // A light streak down the left side of the shaft and head, as if lit from the top left.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - shaft / 2 + 7, rim + 12);
  cairo_line_to(cr, cx - shaft / 2 + 7, headTop + 8);
  cairo_move_to(cr, cx - headW / 2 + 16, headTop + 7);
  cairo_line_to(cr, cx - 6, tip - 22);
  Line(cr, WithAlpha(Light(pal::gold, 0.75), 0.95), 6);
}

// A glowing rounded outline round a cut-out. The line sits entirely inside the nine-slice borders, so
// stretching the frame lengthens it without thickening it, and the middle stays clear.
void HighlightFrame(cairo_t* cr, double w, double h, double inset, double radius) {
  auto ring = [&](cairo_t* p) { RoundRect(p, inset, inset, w - 2 * inset, h - 2 * inset, radius); };
  const Color glow = Hex(0xFFD65A);
  for (int i = 6; i >= 1; --i) {  // the glow, fading outwards and a little inwards
    cairo_new_path(cr);
    ring(cr);
    SetColor(cr, WithAlpha(glow, 0.09));
    cairo_set_line_width(cr, 8 + i * 4.0);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  ring(cr);
  SetColor(cr, pal::gold);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_new_path(cr);
  ring(cr);
  SetColor(cr, Hex(0xFFF6D8));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

}  // namespace

void AddGuideSprites(std::vector<Sprite>& list) {
  list.push_back({"UI/Sprite/guide_commander", 256, 256, "tutorial host: a friendly tank commander, waving", {},
                  Commander});
  list.push_back({"UI/Sprite/guide_finger", 160, 192, "tutorial finger; the tip is at the top centre", {}, Finger});
  list.push_back({"UI/Sprite/guide_arrow", 96, 128, "tutorial arrow pointing down; the tip is at the bottom centre",
                  {}, Arrow});
  list.push_back({"UI/Sprite/guide_frame", 128, 128,
                  "glowing outline round the tutorial's cut-out (clear inside, stretched by nine-slice)",
                  {40, 40, 40, 40}, [](cairo_t* cr, double w, double h) { HighlightFrame(cr, w, h, 18, 20); }});
}

}  // namespace artgen
