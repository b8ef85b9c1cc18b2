// Everything but the turrets: bricks, the board, currencies, HUD and panel pieces, the wheel and
// effects. Symbols are drawn by small glyph functions so that an icon, a HUD button and a reward slot
// showing the same thing look the same.
#include <cmath>

#include "Art.h"
#include "Paint.h"

namespace artgen {
namespace {

// Builds the list of sprites the generator can draw, pairing an output path, a pixel size and a
// purpose with a closure that paints the image onto a cairo context. Glyph functions place one
// symbol by its centre and side, so the same drawing serves a plain icon, a round badge or a
// corner mark, while the larger helpers paint frames, bricks and bursts from the image size.
// Catalogue registers both kinds and then hands the same list to further functions that append to
// it. Nothing is painted while the list is built, so the stored closures keep their levels,
// colours and glyphs by value. Inside a drawing the order of calls is the stacking order: later
// shapes cover earlier ones.
constexpr double kPi = 3.14159265358979323846;
// Cairo's y axis points down, so a growing angle turns clockwise on screen: 0 points right, 90
// down and 270 up. The angles below rely on this.
double Rad(double deg) { return deg * kPi / 180.0; }

// A glyph draws one symbol centred at (x, y), fitting a square of side s.
using Glyph = std::function<void(cairo_t*, double x, double y, double s)>;

// The plain look, without gloss or shadow. An outline of 0 leaves the rim out, which suits small
// details laid on a shape that already has its own rim.
Look Flat(double outline) { return {outline, 0.25, false, 0}; }
Look Glossy(double outline, double shadow = 0) { return {outline, 0.3, true, shadow}; }
// Rim width grows with the glyph but never falls under 2 px, so small marks keep a visible edge. A
// side of 96 gives 4.32, a side of 64 gives 2.88, and below about 44 the floor takes over.
double Rim(double s) { return std::max(2.0, s * 0.045); }

// ---------------------------------------------------------------------------------------------
// Glyphs

void CashCoin(cairo_t* cr, double x, double y, double s) {
  // The coin is two discs of the same radius. The dark one sits 0.03 s low and the bright one 0.02
  // s high, so a sliver 0.05 s deep shows below the face as the coin's thickness. The lower disc
  // reaches 0.47 s from the centre and stays within the glyph's half side of 0.5 s.
  double r = s * 0.44;
  Shape(cr, [&](cairo_t* p) { Circle(p, x, y + s * 0.03, r); }, Dark(pal::cash, 0.3), Flat(Rim(s)));
  Shape(cr, [&](cairo_t* p) { Circle(p, x, y - s * 0.02, r); }, pal::cash, Glossy(Rim(s)));
  // Starting from an empty path keeps anything left over from earlier drawing out of this stroke.
  // The ring uses the raised face's centre, not the glyph's, or it would look off-centre on the
  // coin.
  cairo_new_path(cr);
  Circle(cr, x, y - s * 0.02, r * 0.76);
  SetColor(cr, WithAlpha(Light(pal::cash, 0.5), 0.8));
  cairo_set_line_width(cr, s * 0.03);
  cairo_stroke(cr);
  Label(cr, "$", x, y - s * 0.02, s * 0.52, pal::white, s * 0.05, Dark(pal::cash, 0.5));
}

// Built like the cash coin, a darker disc under a raised face, but the colour is a parameter. All
// marks on the face share the face's centre, y - 0.01 s, so they must move together with it.
void ChipToken(cairo_t* cr, double x, double y, double s, Color c = pal::chip) {
  double r = s * 0.44;
  Shape(cr, [&](cairo_t* p) { Circle(p, x, y + s * 0.04, r); }, Dark(c, 0.35), Flat(Rim(s)));
  Shape(cr, [&](cairo_t* p) { Circle(p, x, y - s * 0.01, r); }, c, Glossy(Rim(s)));
  // The edge notches of a casino chip.
  for (int i = 0; i < 6; ++i) {
    // Six notches 60 degrees apart, the first turned 15 degrees away from the horizontal.
    double a = Rad(i * 60.0 + 15);
    cairo_save(cr);
    // The origin moves to the notch's place first and only then turns, so the rectangle spins
    // about its own centre with its long side along the radius. It covers 0.69 r to 0.95 r,
    // between the inner disc at 0.5 r and the edge. Turning first would send the offset in a
    // rotated direction.
    cairo_translate(cr, x + std::cos(a) * r * 0.82, y - s * 0.01 + std::sin(a) * r * 0.82);
    cairo_rotate(cr, a);
    cairo_new_path(cr);
    RoundRect(cr, -r * 0.13, -r * 0.1, r * 0.26, r * 0.2, r * 0.05);
    SetColor(cr, WithAlpha(pal::white, 0.92));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  Shape(cr, [&](cairo_t* p) { Circle(p, x, y - s * 0.01, r * 0.5); }, Light(c, 0.25), Flat(s * 0.03));
  Shape(cr, [&](cairo_t* p) { Star(p, x, y - s * 0.01, r * 0.34, r * 0.15, 4); }, pal::white, Flat(0));
}

void ScoreStar(cairo_t* cr, double x, double y, double s) {
  // A five-pointed star is taller above its centre than below it, so the centre is lowered by 0.03
  // s to make it look centred. The pale inner star repeats the shape at a smaller size.
  Shape(cr, [&](cairo_t* p) { Star(p, x, y + s * 0.03, s * 0.48, s * 0.22, 5); }, pal::gold, Glossy(Rim(s), s * 0.03));
  Shape(cr, [&](cairo_t* p) { Star(p, x, y + s * 0.05, s * 0.2, s * 0.09, 5); }, Light(pal::gold, 0.6), Flat(0));
}

void Key(cairo_t* cr, double x, double y, double s) {
  Color c = pal::gold;
  // Ring, shaft and teeth go into one path, so a single call gives them one fill and one look
  // instead of separate pieces with rims and shadows of their own.
  Shape(cr, [&](cairo_t* p) {
    Circle(p, x - s * 0.18, y - s * 0.16, s * 0.22);
    // Save and restore affect the transform but not the path. Cairo converts points as they are
    // added, so the rotated pieces stay rotated after the restore, and the caller can fill and
    // stroke in the normal axes.
    cairo_save(p);
    cairo_translate(p, x, y);
    cairo_rotate(p, Rad(45));
    RoundRect(p, -s * 0.07, -s * 0.1, s * 0.14, s * 0.58, s * 0.04);
    RoundRect(p, s * 0.02, s * 0.26, s * 0.16, s * 0.1, s * 0.03);
    RoundRect(p, s * 0.02, s * 0.38, s * 0.12, s * 0.09, s * 0.03);
    cairo_restore(p);
  }, c, Glossy(Rim(s), s * 0.03));
  // The hole is a dark disc painted on top, not a cut-out, so it does not show the background. It
  // repeats the centre of the ring above and has to move with it.
  Shape(cr, [&](cairo_t* p) { Circle(p, x - s * 0.18, y - s * 0.16, s * 0.09); }, Dark(c, 0.45), Flat(0));
}

void Gem(cairo_t* cr, double x, double y, double s, Color c) {
  // The height is split at the girdle: the crown lies between top and mid, the pavilion between
  // mid and bottom. The outline and the facets are built from these same values, so changing one
  // reshapes both consistently.
  double w = s * 0.86, top = y - s * 0.3, mid = y - s * 0.08, bottom = y + s * 0.42;
  // Only opens a sub-path, so it can be passed to the shape helpers as well as traced directly. A
  // direct caller has to clear the old path first, as the final stroke below does.
  auto outline = [&](cairo_t* p) {
    cairo_new_sub_path(p);
    cairo_move_to(p, x - w * 0.3, top);
    cairo_line_to(p, x + w * 0.3, top);
    cairo_line_to(p, x + w / 2, mid);
    cairo_line_to(p, x, bottom);
    cairo_line_to(p, x - w / 2, mid);
    cairo_close_path(p);
  };
  // The base fill uses a look without a shadow, so the shadow is laid separately, before the stone
  // covers its inner part.
  SoftShadow(cr, outline, 0, s * 0.04, s * 0.03, 0.35);
  Shape(cr, outline, c, Flat(0));
  // Facets: lit crown, darker pavilion, one bright table.
  auto facet = [&](std::initializer_list<std::pair<double, double>> pts, Color col) {
    cairo_new_path(cr);
    // With no current point, cairo treats the first line_to as a move_to, so the list of corners
    // needs no special first entry.
    for (auto [px, py] : pts) cairo_line_to(cr, px, py);
    cairo_close_path(cr);
    SetColor(cr, col);
    cairo_fill(cr);
  };
  // The six facets share their corners, above all the two inner ones at x ± 0.16 w on the girdle,
  // and so tile the whole outline. Moving a corner in one facet means moving it in its neighbours
  // too, or the base colour shows through the gap.
  facet({{x - w * 0.3, top}, {x + w * 0.3, top}, {x + w * 0.16, mid}, {x - w * 0.16, mid}}, Light(c, 0.45));
  facet({{x - w * 0.3, top}, {x - w * 0.16, mid}, {x - w / 2, mid}}, Light(c, 0.25));
  facet({{x + w * 0.3, top}, {x + w / 2, mid}, {x + w * 0.16, mid}}, Dark(c, 0.05));
  facet({{x - w / 2, mid}, {x - w * 0.16, mid}, {x, bottom}}, Light(c, 0.1));
  facet({{x + w * 0.16, mid}, {x + w / 2, mid}, {x, bottom}}, Dark(c, 0.3));
  facet({{x - w * 0.16, mid}, {x + w * 0.16, mid}, {x, bottom}}, Dark(c, 0.12));
  // The rim is stroked after the facets, since they reach right up to the outline and would paint
  // over the inner half of a rim drawn earlier. Round joins keep the sharp bottom tip from growing
  // a long spike.
  cairo_new_path(cr);
  outline(cr);
  SetColor(cr, RimOf(c));
  cairo_set_line_width(cr, Rim(s));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  Shape(cr, [&](cairo_t* p) { Star(p, x - w * 0.12, top + s * 0.08, s * 0.09, s * 0.025, 4); }, pal::white, Flat(0));
}

void Card(cairo_t* cr, double x, double y, double s, Color c, const std::string& value) {
  // The card is wider than it is high, 0.96 s by 0.66 s. Callers therefore size it by its width
  // and must leave room only for about two thirds of that in height.
  double w = s * 0.96, h = s * 0.66;
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x - w / 2, y - h / 2, w, h, s * 0.08); }, c, Glossy(Rim(s), s * 0.03));
  cairo_new_path(cr);
  // The inner border is inset by 0.06 s on each side, which is why width and height shrink by
  // twice that, 0.12 s.
  RoundRect(cr, x - w / 2 + s * 0.06, y - h / 2 + s * 0.06, w - s * 0.12, h - s * 0.12, s * 0.05);
  SetColor(cr, WithAlpha(Light(c, 0.5), 0.9));
  cairo_set_line_width(cr, s * 0.02);
  cairo_stroke(cr);
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x - w * 0.4, y - h * 0.3, w * 0.18, h * 0.22, s * 0.02); },
        pal::gold, Flat(s * 0.015));
  Label(cr, "$" + value, x + w * 0.08, y + h * 0.08, s * 0.3, pal::white, s * 0.05, Dark(c, 0.5));
}

void Video(cairo_t* cr, double x, double y, double s) {
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x - s * 0.44, y - s * 0.32, s * 0.88, s * 0.64, s * 0.16); }, pal::red,
        Glossy(Rim(s), s * 0.03));
  Shape(cr, [&](cairo_t* p) {
    // The corners lie at -0.1, -0.1 and +0.18 s, whose average is about -0.007 s, so the
    // triangle's centre of mass sits almost on the glyph's centre. Centring its bounding box
    // instead would make the mark look shifted to the left.
    cairo_new_sub_path(p);
    cairo_move_to(p, x - s * 0.1, y - s * 0.16);
    cairo_line_to(p, x + s * 0.18, y);
    cairo_line_to(p, x - s * 0.1, y + s * 0.16);
    cairo_close_path(p);
  }, pal::white, Flat(0));
}

// Body and feet are common to both states; after them the open box and the closed door take
// separate paths. The open door reaches 0.58 s to the left, past the glyph's half side of 0.5 s,
// so a caller who wants it open must shift or shrink the glyph.
void SafeBox(cairo_t* cr, double x, double y, double s, bool open = false) {
  Color body = Mix(pal::steelDark, pal::night, 0.3);
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x - s * 0.42, y - s * 0.36, s * 0.84, s * 0.76, s * 0.1); }, body,
        Glossy(Rim(s), s * 0.04));
  // The feet start at 0.38 s while the body ends at 0.40 s, an overlap of 0.02 s that prevents a
  // gap between them.
  for (double fx : {-0.3, 0.3})
    Shape(cr, [&](cairo_t* p) { RoundRect(p, x + s * fx - s * 0.07, y + s * 0.38, s * 0.14, s * 0.07, s * 0.02); },
          pal::ink, Flat(0));
  if (open) {
    // The dark cavity goes down first, then the glow, then the white star, so the light appears to
    // come from inside. The cavity is set in from the body's edge, which leaves a frame around the
    // opening.
    Shape(cr, [&](cairo_t* p) { RoundRect(p, x - s * 0.34, y - s * 0.28, s * 0.68, s * 0.6, s * 0.06); },
          Dark(body, 0.5), Flat(Rim(s) * 0.6));
    Glow(cr, x, y, s * 0.36, WithAlpha(pal::gold, 0.9));
    Shape(cr, [&](cairo_t* p) { Star(p, x, y, s * 0.2, s * 0.06, 4); }, pal::white, Flat(0));
    // The door swung open to the left.
    Shape(cr, [&](cairo_t* p) {
      cairo_new_sub_path(p);
      cairo_move_to(p, x - s * 0.42, y - s * 0.36);
      cairo_line_to(p, x - s * 0.58, y - s * 0.44);
      cairo_line_to(p, x - s * 0.58, y + s * 0.46);
      cairo_line_to(p, x - s * 0.42, y + s * 0.4);
      cairo_close_path(p);
    }, pal::gold, Flat(Rim(s)));
    // Leaves before the closed door, dial and handle, which would otherwise cover the lit inside.
    return;
  }
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x - s * 0.33, y - s * 0.27, s * 0.66, s * 0.58, s * 0.06); }, pal::gold,
        Glossy(Rim(s) * 0.8));
  Shape(cr, [&](cairo_t* p) { Circle(p, x, y + s * 0.02, s * 0.17); }, pal::steelLight, Glossy(Rim(s) * 0.8));
  // Eight ticks, 45 degrees apart, run from 0.08 s to 0.14 s and so stay within the dial's radius
  // of 0.17 s. They repeat the dial's offset of 0.02 s, because the dial is not centred on the
  // glyph.
  for (int i = 0; i < 8; ++i) {
    double a = Rad(i * 45.0);
    cairo_new_path(cr);
    cairo_move_to(cr, x + std::cos(a) * s * 0.08, y + s * 0.02 + std::sin(a) * s * 0.08);
    cairo_line_to(cr, x + std::cos(a) * s * 0.14, y + s * 0.02 + std::sin(a) * s * 0.14);
    SetColor(cr, pal::steelDark);
    cairo_set_line_width(cr, s * 0.02);
    cairo_stroke(cr);
  }
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x + s * 0.2, y - s * 0.04, s * 0.07, s * 0.14, s * 0.02); }, pal::ink,
        Flat(0));
}

void Calendar(cairo_t* cr, double x, double y, double s) {
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x - s * 0.4, y - s * 0.32, s * 0.8, s * 0.74, s * 0.1); }, pal::white,
        Glossy(Rim(s), s * 0.03));
  // The red band repeats the page's left edge, top and width, so it covers the head of the page
  // exactly. The two rings come later and stick out above both.
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x - s * 0.4, y - s * 0.32, s * 0.8, s * 0.24, s * 0.1); }, pal::red,
        Flat(Rim(s)));
  for (double fx : {-0.2, 0.2})
    Shape(cr, [&](cairo_t* p) { RoundRect(p, x + s * fx - s * 0.04, y - s * 0.42, s * 0.08, s * 0.18, s * 0.03); },
          pal::steelDark, Flat(0));
  Shape(cr, [&](cairo_t* p) {
    cairo_new_sub_path(p);
    cairo_move_to(p, x - s * 0.18, y + s * 0.1);
    cairo_line_to(p, x - s * 0.05, y + s * 0.23);
    cairo_line_to(p, x + s * 0.2, y - s * 0.03);
    cairo_line_to(p, x + s * 0.2, y - s * 0.03);
  }, pal::green, Flat(0));
  cairo_new_path(cr);
  cairo_move_to(cr, x - s * 0.17, y + s * 0.1);
  cairo_line_to(cr, x - s * 0.05, y + s * 0.22);
  cairo_line_to(cr, x + s * 0.19, y - s * 0.03);
  SetColor(cr, pal::green);
  cairo_set_line_width(cr, s * 0.09);
  // Round caps and joins soften the ends and the elbow of the tick; cairo's default caps would cut
  // the thick line off square.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Cog(cairo_t* cr, double x, double y, double s) {
  // The teeth add 0.1 s to the body's 0.33 s, so the cog reaches 0.43 s from the centre and leaves
  // a little room for its rim and shadow. The hub is a darker disc laid on top.
  Shape(cr, [&](cairo_t* p) { Gear(p, x, y, s * 0.33, s * 0.1, 8); }, pal::steelLight, Glossy(Rim(s), s * 0.03));
  Shape(cr, [&](cairo_t* p) { Circle(p, x, y, s * 0.13); }, pal::steelDark, Flat(Rim(s) * 0.7));
}

void MoneyBag(cairo_t* cr, double x, double y, double s) {
  Color c = Hex(0xE0B36A);
  // Sack and gathered neck are two sub-paths of one shape and get one look. The sack ends at y -
  // 0.26 s and the neck at y - 0.27 s; the red band drawn afterwards spans 0.31 s to 0.23 s above
  // the centre and hides the join.
  Shape(cr, [&](cairo_t* p) {
    cairo_new_sub_path(p);
    cairo_move_to(p, x - s * 0.12, y - s * 0.26);
    cairo_curve_to(p, x - s * 0.5, y - s * 0.05, x - s * 0.48, y + s * 0.44, x, y + s * 0.44);
    cairo_curve_to(p, x + s * 0.48, y + s * 0.44, x + s * 0.5, y - s * 0.05, x + s * 0.12, y - s * 0.26);
    cairo_close_path(p);
    cairo_new_sub_path(p);
    cairo_move_to(p, x - s * 0.14, y - s * 0.27);
    cairo_line_to(p, x - s * 0.24, y - s * 0.44);
    cairo_line_to(p, x + s * 0.24, y - s * 0.44);
    cairo_line_to(p, x + s * 0.14, y - s * 0.27);
    cairo_close_path(p);
  }, c, Glossy(Rim(s), s * 0.03));
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x - s * 0.17, y - s * 0.31, s * 0.34, s * 0.08, s * 0.03); }, pal::red,
        Flat(Rim(s) * 0.6));
  Label(cr, "$", x, y + s * 0.12, s * 0.4, pal::cash, s * 0.04, pal::white);
}

void Question(cairo_t* cr, double x, double y, double s) {
  Label(cr, "?", x, y, s * 0.78, pal::white, s * 0.08, pal::ink);
}

// A phone with buzz marks on both sides: vibration.
void Phone(cairo_t* cr, double x, double y, double s) {
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x - s * 0.19, y - s * 0.36, s * 0.38, s * 0.72, s * 0.08); }, pal::ink,
        Flat(Rim(s) * 0.6));
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x - s * 0.14, y - s * 0.27, s * 0.28, s * 0.5, s * 0.03); }, pal::chip,
        Glossy(0));
  // Side mirrors the marks to the left and right. The inner mark stands 0.29 s from the centre,
  // clear of the phone's half width of 0.19 s, and the outer one 0.39 s away. The outer mark is
  // also shorter, 0.16 s instead of 0.2 s each way, so the buzz appears to fade.
  for (int side : {-1, 1}) {
    for (int k = 0; k < 2; ++k) {
      const double bx = x + side * s * (0.29 + 0.1 * k);
      cairo_new_path(cr);
      cairo_move_to(cr, bx, y - s * (0.2 - 0.04 * k));
      cairo_line_to(cr, bx + side * s * 0.04, y - s * 0.07);
      cairo_line_to(cr, bx - side * s * 0.02, y + s * 0.06);
      cairo_line_to(cr, bx, y + s * (0.2 - 0.04 * k));
      SetColor(cr, pal::white);
      cairo_set_line_width(cr, s * 0.055);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    }
  }
}

// A loudspeaker with two sound waves: sound.
void Speaker(cairo_t* cr, double x, double y, double s) {
  Shape(cr, [&](cairo_t* p) {
    cairo_new_sub_path(p);
    cairo_move_to(p, x - s * 0.36, y - s * 0.12);
    cairo_line_to(p, x - s * 0.18, y - s * 0.12);
    cairo_line_to(p, x + s * 0.04, y - s * 0.32);
    cairo_line_to(p, x + s * 0.04, y + s * 0.32);
    cairo_line_to(p, x - s * 0.18, y + s * 0.12);
    cairo_line_to(p, x - s * 0.36, y + s * 0.12);
    cairo_close_path(p);
  }, pal::white, Glossy(Rim(s) * 0.8));
  for (double r : {0.2, 0.34}) {
    // The path must be empty here, because cairo_arc draws a straight line from any current point
    // to the arc's start. Angle 0 points right, so -0.9 to 0.9 radians gives a wave of about 103
    // degrees opening away from the speaker, centred on the edge of its cone.
    cairo_new_path(cr);
    cairo_arc(cr, x + s * 0.04, y, s * r, -0.9, 0.9);
    SetColor(cr, pal::white);
    cairo_set_line_width(cr, s * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

// A closed letter: the support mail.
void Envelope(cairo_t* cr, double x, double y, double s) {
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x - s * 0.38, y - s * 0.26, s * 0.76, s * 0.52, s * 0.06); }, pal::white,
        Glossy(Rim(s) * 0.8));
  // The flap is just an open V stroked over the letter. Its ends stay 0.04 s inside the sides so
  // the line does not run over the rim.
  cairo_new_path(cr);
  cairo_move_to(cr, x - s * 0.34, y - s * 0.2);
  cairo_line_to(cr, x, y + s * 0.06);
  cairo_line_to(cr, x + s * 0.34, y - s * 0.2);
  SetColor(cr, pal::steelDark);
  cairo_set_line_width(cr, s * 0.05);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Cube(cairo_t* cr, double x, double y, double s) {
  // Corners are given in units of r around the cube's front corner at (0, 0); 0.87 is close to the
  // cosine of 30 degrees, which makes the outline a regular hexagon.
  double r = s * 0.42;
  auto face = [&](std::initializer_list<std::pair<double, double>> pts, Color col) {
    Shape(cr, [&](cairo_t* p) {
      cairo_new_sub_path(p);
      for (auto [px, py] : pts) cairo_line_to(p, x + px * r, y + py * r);
      cairo_close_path(p);
    }, col, Flat(Rim(s) * 0.8));
  };
  // Three shades of one colour suggest light from the upper left: the top is lightest, the left
  // face keeps the base colour and the right one is darkest. The faces share edges, so their
  // corner values have to agree.
  face({{0, -1}, {0.87, -0.5}, {0, 0}, {-0.87, -0.5}}, Light(pal::orange, 0.35));
  face({{-0.87, -0.5}, {0, 0}, {0, 1}, {-0.87, 0.5}}, pal::orange);
  face({{0.87, -0.5}, {0.87, 0.5}, {0, 1}, {0, 0}}, Dark(pal::orange, 0.25));
}

void PaypalCards(cairo_t* cr, double x, double y, double s) {
  // The blue card is drawn around the origin so that it tilts about its own centre. Restoring the
  // transform before the second card keeps that one upright, and it then partly covers the tilted
  // card.
  cairo_save(cr);
  cairo_translate(cr, x - s * 0.06, y - s * 0.04);
  cairo_rotate(cr, Rad(-12));
  Card(cr, 0, 0, s * 0.8, pal::blue, "");
  cairo_restore(cr);
  Card(cr, x + s * 0.06, y + s * 0.1, s * 0.8, pal::cash, "");
}

void GoldPile(cairo_t* cr, double x, double y, double s) {
  Color c = pal::gold;
  // Draws one bar as a trapezoid w wide at the foot, 0.72 w at the top and 0.32 w high, centred on
  // (bx, by).
  auto bar = [&](double bx, double by, double w) {
    Shape(cr, [&](cairo_t* p) {
      cairo_new_sub_path(p);
      cairo_move_to(p, bx - w * 0.36, by - w * 0.16);
      cairo_line_to(p, bx + w * 0.36, by - w * 0.16);
      cairo_line_to(p, bx + w * 0.5, by + w * 0.16);
      cairo_line_to(p, bx - w * 0.5, by + w * 0.16);
      cairo_close_path(p);
    }, c, Glossy(Rim(s)));
  };
  // The lower bars are centred 0.46 s apart, which equals their width, so their feet just touch:
  // -0.22 + 0.23 and 0.24 - 0.23 both give 0.01 s. Changing the width without the spacing makes
  // them overlap or part.
  bar(x - s * 0.22, y + s * 0.26, s * 0.46);
  bar(x + s * 0.24, y + s * 0.26, s * 0.46);
  bar(x, y + s * 0.02, s * 0.46);
  Shape(cr, [&](cairo_t* p) {
    cairo_new_sub_path(p);
    cairo_move_to(p, x + s * 0.05, y - s * 0.5);
    cairo_line_to(p, x - s * 0.14, y - s * 0.16);
    cairo_line_to(p, x + s * 0.0, y - s * 0.16);
    cairo_line_to(p, x - s * 0.06, y + s * 0.04);
    cairo_line_to(p, x + s * 0.16, y - s * 0.26);
    cairo_line_to(p, x + s * 0.02, y - s * 0.26);
    cairo_close_path(p);
  }, pal::orange, Flat(Rim(s) * 0.7));
}

void Bolt(cairo_t* cr, double x, double y, double s) {
  Shape(cr, [&](cairo_t* p) {
    cairo_new_sub_path(p);
    cairo_move_to(p, x + s * 0.1, y - s * 0.46);
    cairo_line_to(p, x - s * 0.26, y + s * 0.06);
    cairo_line_to(p, x - s * 0.02, y + s * 0.06);
    cairo_line_to(p, x - s * 0.12, y + s * 0.46);
    cairo_line_to(p, x + s * 0.28, y - s * 0.08);
    cairo_line_to(p, x + s * 0.04, y - s * 0.08);
    cairo_close_path(p);
  }, pal::gold, Glossy(Rim(s), s * 0.03));
}

void MergeArrows(cairo_t* cr, double x, double y, double s) {
  // One arrow is described with side as the sign of its x offsets, so the other is its mirror
  // image. Both tips stop 0.02 s short of the centre, leaving a gap of 0.04 s between the arrows.
  for (int side : {-1, 1}) {
    Shape(cr, [&](cairo_t* p) {
      cairo_new_sub_path(p);
      double bx = x + side * s * 0.42;
      cairo_move_to(p, bx, y - s * 0.1);
      cairo_line_to(p, x + side * s * 0.16, y - s * 0.1);
      cairo_line_to(p, x + side * s * 0.16, y - s * 0.26);
      cairo_line_to(p, x + side * s * 0.02, y);
      cairo_line_to(p, x + side * s * 0.16, y + s * 0.26);
      cairo_line_to(p, x + side * s * 0.16, y + s * 0.1);
      cairo_line_to(p, bx, y + s * 0.1);
      cairo_close_path(p);
    }, side < 0 ? pal::green : pal::teal, Glossy(Rim(s), s * 0.02));
  }
}

void Times2(cairo_t* cr, double x, double y, double s) {
  Label(cr, "x2", x, y, s * 0.62, pal::gold, s * 0.09, pal::ink);
}

void Shop(cairo_t* cr, double x, double y, double s) {
  // The wall is drawn first and the door and awning over it. The awning's stripes end at the
  // wall's top edge, y - 0.08 s, and their rounded ends hang down in front of it.
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x - s * 0.36, y - s * 0.08, s * 0.72, s * 0.5, s * 0.06); }, pal::cream,
        Glossy(Rim(s), s * 0.03));
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x - s * 0.12, y + s * 0.1, s * 0.24, s * 0.32, s * 0.04); }, pal::orange,
        Flat(Rim(s) * 0.7));
  for (int i = 0; i < 4; ++i) {
    // Four stripes of 0.22 s fill 0.88 s, from -0.44 s to +0.44 s. Another number of stripes needs
    // another width, or the awning is no longer centred over the shop.
    double w = s * 0.22, bx = x - s * 0.44 + i * w;
    Shape(cr, [&](cairo_t* p) {
      cairo_new_sub_path(p);
      cairo_move_to(p, bx, y - s * 0.36);
      cairo_line_to(p, bx + w, y - s * 0.36);
      cairo_line_to(p, bx + w, y - s * 0.08);
      // From 0 to pi the arc passes through the bottom, since y grows downwards, and gives the
      // scalloped edge. It starts at the stripe's lower right corner, where the previous line
      // ended, so cairo adds no extra edge.
      cairo_arc(p, bx + w / 2, y - s * 0.08, w / 2, 0, kPi);
      cairo_close_path(p);
    }, i % 2 ? pal::white : pal::red, Flat(Rim(s) * 0.7));
  }
}

// The box of a gift without its lid, light pouring out of the top.
void GiftBody(cairo_t* cr, double x, double y, double s, Color box, Color ribbon) {
  // The five rays come before the box, which then hides their feet at its top edge.
  for (int i = 0; i < 5; ++i) {
    // The middle ray points straight up and its neighbours turn by 0.32 radians, about 18 degrees,
    // each. A ray is 0.18 radians wide at its far end, so gaps of 0.14 remain between them.
    double a = -kPi / 2 + (i - 2) * 0.32;
    Shape(cr, [&](cairo_t* p) {
      cairo_new_sub_path(p);
      cairo_move_to(p, x - s * 0.05, y - s * 0.1);
      cairo_line_to(p, x + std::cos(a - 0.09) * s * 0.55, y - s * 0.1 + std::sin(a - 0.09) * s * 0.55);
      cairo_line_to(p, x + std::cos(a + 0.09) * s * 0.55, y - s * 0.1 + std::sin(a + 0.09) * s * 0.55);
      cairo_line_to(p, x + s * 0.05, y - s * 0.1);
      cairo_close_path(p);
    }, WithAlpha(pal::gold, 0.55), Flat(0));
  }
  // Box and ribbon have the same measures as in Gift. The closed and the opening picture therefore
  // line up when drawn with the same centre and side, and a change here belongs there as well.
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x - s * 0.38, y - s * 0.1, s * 0.76, s * 0.52, s * 0.06); }, box,
        Glossy(Rim(s), s * 0.04));
  Shape(cr, [&](cairo_t* p) { cairo_rectangle(p, x - s * 0.07, y - s * 0.1, s * 0.14, s * 0.52); }, ribbon,
        Flat(Rim(s) * 0.6));
}

// The lid of a gift with its bow, centred on the lid band.
void GiftLid(cairo_t* cr, double x, double y, double s, Color box, Color ribbon) {
  // The given centre is that of the flat band, which is 0.18 s high; the bow rises above it and
  // needs more space over y than below it. The lid is wider than the box, 0.88 s against 0.76 s,
  // so it overhangs on both sides.
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x - s * 0.44, y - s * 0.09, s * 0.88, s * 0.18, s * 0.05); },
        Light(box, 0.15), Glossy(Rim(s)));
  Shape(cr, [&](cairo_t* p) { cairo_rectangle(p, x - s * 0.07, y - s * 0.09, s * 0.14, s * 0.18); }, ribbon,
        Flat(Rim(s) * 0.6));
  for (int side : {-1, 1}) {
    Shape(cr, [&](cairo_t* p) {
      // Both loops start at the middle of the band's upper edge and are mirrored by side. Closing
      // the path runs along the lid, so the loop becomes a filled leaf.
      cairo_new_sub_path(p);
      cairo_move_to(p, x, y - s * 0.09);
      cairo_curve_to(p, x + side * s * 0.1, y - s * 0.35, x + side * s * 0.36, y - s * 0.29, x + side * s * 0.2,
                     y - s * 0.11);
      cairo_close_path(p);
    }, ribbon, Flat(Rim(s) * 0.7));
  }
}

void Gift(cairo_t* cr, double x, double y, double s, Color box, Color ribbon) {
  Shape(cr, [&](cairo_t* p) { RoundRect(p, x - s * 0.38, y - s * 0.1, s * 0.76, s * 0.52, s * 0.06); }, box,
        Glossy(Rim(s), s * 0.04));
  Shape(cr, [&](cairo_t* p) { cairo_rectangle(p, x - s * 0.07, y - s * 0.1, s * 0.14, s * 0.52); }, ribbon,
        Flat(Rim(s) * 0.6));
  // Centred 0.15 s higher, the band spans y - 0.24 s to y - 0.06 s. It overlaps the box's top edge
  // at y - 0.1 s, so no gap shows between lid and box.
  GiftLid(cr, x, y - s * 0.15, s, box, ribbon);
}

void TankIcon(cairo_t* cr, double x, double y, double s) {
  cairo_save(cr);
  // DrawTank works from the top left corner of its square, while a glyph is given by its centre,
  // so the origin moves back by half a side.
  cairo_translate(cr, x - s / 2, y - s / 2);
  DrawTank(cr, 4, s);
  cairo_restore(cr);
}

void Check(cairo_t* cr, double x, double y, double s, Color c = pal::white) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - s * 0.28, y);
  cairo_line_to(cr, x - s * 0.08, y + s * 0.2);
  cairo_line_to(cr, x + s * 0.3, y - s * 0.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, pal::ink);
  cairo_set_line_width(cr, s * 0.2);
  // The same path is stroked twice, wide in ink and then narrower in colour, which leaves a dark
  // border of 0.04 s on either side. The first stroke must preserve the path, or nothing would be
  // left for the second.
  cairo_stroke_preserve(cr);
  SetColor(cr, c);
  cairo_set_line_width(cr, s * 0.12);
  cairo_stroke(cr);
}

void Cross(cairo_t* cr, double x, double y, double s, Color c = pal::white) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - s * 0.22, y - s * 0.22);
  cairo_line_to(cr, x + s * 0.22, y + s * 0.22);
  // The second move_to starts a new sub-path, so the two bars cross without a line joining them.
  // Both are stroked together, so neither bar's dark border cuts across the other.
  cairo_move_to(cr, x + s * 0.22, y - s * 0.22);
  cairo_line_to(cr, x - s * 0.22, y + s * 0.22);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, pal::ink);
  cairo_set_line_width(cr, s * 0.2);
  cairo_stroke_preserve(cr);
  SetColor(cr, c);
  cairo_set_line_width(cr, s * 0.12);
  cairo_stroke(cr);
}

void Skull(cairo_t* cr, double x, double y, double s, Color bone) {
  // Horns first, so the skull sits on them.
  for (int side : {-1, 1}) {
    Shape(cr, [&](cairo_t* p) {
      cairo_new_sub_path(p);
      cairo_move_to(p, x + side * s * 0.2, y - s * 0.22);
      cairo_curve_to(p, x + side * s * 0.42, y - s * 0.28, x + side * s * 0.48, y - s * 0.4, x + side * s * 0.44,
                     y - s * 0.5);
      cairo_curve_to(p, x + side * s * 0.36, y - s * 0.36, x + side * s * 0.3, y - s * 0.32, x + side * s * 0.14,
                     y - s * 0.34);
      cairo_close_path(p);
    }, pal::cream, Flat(Rim(s) * 0.8));
  }
  // Head and jaw are one path, so no rim of the jaw alone cuts across the face. Eyes and teeth
  // follow on top.
  Shape(cr, [&](cairo_t* p) {
    Circle(p, x, y - s * 0.06, s * 0.3);
    RoundRect(p, x - s * 0.18, y + s * 0.1, s * 0.36, s * 0.24, s * 0.06);
  }, bone, Glossy(Rim(s)));
  for (int side : {-1, 1})
    Shape(cr, [&](cairo_t* p) { Circle(p, x + side * s * 0.12, y - s * 0.04, s * 0.085); }, pal::ink, Flat(0));
  for (double fx : {-0.08, 0.0, 0.08}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x + s * fx, y + s * 0.2);
    cairo_line_to(cr, x + s * fx, y + s * 0.32);
    SetColor(cr, pal::ink);
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
  }
}

void Swords(cairo_t* cr, double x, double y, double s) {
  for (int side : {-1, 1}) {
    cairo_save(cr);
    // The origin is moved to the crossing point and each sword turned 40 degrees about it, so both
    // use the same upright drawing. The second one lies on top. Save and restore keep the first
    // turn from adding to the second.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, Rad(side * 40.0));
    Shape(cr, [&](cairo_t* p) {
      cairo_new_sub_path(p);
      cairo_move_to(p, 0, -s * 0.46);
      cairo_line_to(p, s * 0.06, -s * 0.36);
      cairo_line_to(p, s * 0.06, s * 0.16);
      cairo_line_to(p, -s * 0.06, s * 0.16);
      cairo_line_to(p, -s * 0.06, -s * 0.36);
      cairo_close_path(p);
    }, pal::steelLight, Flat(Rim(s) * 0.7));
    // Guard and grip are drawn after the blade and overlap its lower end, 0.14 s against 0.16 s,
    // which hides the blade's cut edge.
    Shape(cr, [&](cairo_t* p) {
      RoundRect(p, -s * 0.16, s * 0.14, s * 0.32, s * 0.07, s * 0.03);
      RoundRect(p, -s * 0.04, s * 0.2, s * 0.08, s * 0.2, s * 0.03);
    }, pal::gold, Flat(Rim(s) * 0.7));
    cairo_restore(cr);
  }
}

void Crosshair(cairo_t* cr, double x, double y, double s) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Both passes build the same path; the wide dark stroke goes first and shows as a border around
  // the thinner red one. The path is rebuilt because the plain stroke at the end of a pass clears
  // it.
  for (auto [col, width] : {std::pair{pal::ink, s * 0.1}, std::pair{Light(pal::red, 0.1), s * 0.055}}) {
    cairo_new_path(cr);
    Circle(cr, x, y, s * 0.3);
    for (int i = 0; i < 4; ++i) {
      double a = Rad(i * 90.0);
      // Starting each tick with move_to keeps it from being joined to the ring. The ticks run from
      // 0.18 s to 0.46 s and cross the ring at 0.3 s, leaving the centre free for the white dot.
      cairo_move_to(cr, x + std::cos(a) * s * 0.18, y + std::sin(a) * s * 0.18);
      cairo_line_to(cr, x + std::cos(a) * s * 0.46, y + std::sin(a) * s * 0.46);
    }
    SetColor(cr, WithAlpha(col, 0.92));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
  Shape(cr, [&](cairo_t* p) { Circle(p, x, y, s * 0.06); }, pal::white, Flat(s * 0.025));
}

void Trashcan(cairo_t* cr, double x, double y, double s) {
  Color body = pal::steel;
  Shape(cr, [&](cairo_t* p) {
    cairo_new_sub_path(p);
    cairo_move_to(p, x - s * 0.32, y - s * 0.22);
    cairo_line_to(p, x + s * 0.32, y - s * 0.22);
    cairo_line_to(p, x + s * 0.26, y + s * 0.44);
    cairo_line_to(p, x - s * 0.26, y + s * 0.44);
    cairo_close_path(p);
  }, body, Glossy(Rim(s), s * 0.04));
  Shape(cr, [&](cairo_t* p) {
    RoundRect(p, x - s * 0.4, y - s * 0.34, s * 0.8, s * 0.12, s * 0.04);
    RoundRect(p, x - s * 0.1, y - s * 0.42, s * 0.2, s * 0.1, s * 0.03);
  }, Light(body, 0.2), Glossy(Rim(s)));
  // Two chasing arrows: sold tanks turn back into score.
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    // Both arrows circle a point 0.1 s below the glyph's centre, the middle of the bin's body. The
    // second is the first turned by 180 degrees about that point, so only one arrow is described.
    cairo_translate(cr, x, y + s * 0.1);
    cairo_rotate(cr, Rad(180.0 * i));
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, s * 0.16, Rad(200), Rad(330));
    SetColor(cr, pal::green);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    // The head sits 5 degrees past the arc's end at 330, so it continues the curve. It is filled
    // with the green set for the stroke, since the source colour stays in force.
    double a = Rad(335);
    double hx = std::cos(a) * s * 0.16, hy = std::sin(a) * s * 0.16;
    cairo_new_path(cr);
    cairo_move_to(cr, hx + s * 0.07, hy - s * 0.02);
    cairo_line_to(cr, hx - s * 0.04, hy - s * 0.08);
    cairo_line_to(cr, hx - s * 0.01, hy + s * 0.06);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// ---------------------------------------------------------------------------------------------
// Larger pieces

// A round HUD button: a coloured disc with a white ring and a glyph.
void Badge(cairo_t* cr, double w, double h, Color c, const Glyph& g) {
  double s = std::min(w, h), x = w / 2, y = h / 2;
  Shape(cr, [&](cairo_t* p) { Circle(p, x, y, s * 0.44); }, pal::white, Glossy(Rim(s), s * 0.035));
  Shape(cr, [&](cairo_t* p) { Circle(p, x, y, s * 0.38); }, c, Glossy(Rim(s) * 0.6));
  // The glyph's square has half the image's side, so its corners lie about 0.354 s from its
  // centre, inside the coloured disc's 0.38 s. A glyph that keeps to its square cannot touch the
  // white ring; in a 128 px badge it gets 64 px.
  g(cr, x, y - s * 0.01, s * 0.5);
}

// A push button: a face over a darker lip, stretched by nine-slice.
void Button(cairo_t* cr, double w, double h, Color c) {
  // Face and lip have the same size, and the lip is only moved down. At h = 112 the offset is
  // 11.2, the face spans 4 to 94.8 and the lip ends at 106, leaving 6 px below for the shadow's
  // offset of 4.
  double r = h * 0.34, lip = h * 0.1;
  Shape(cr, [&](cairo_t* p) { RoundRect(p, 4, 4 + lip, w - 8, h - 10 - lip, r); }, Dark(c, 0.35), {4, 0.1, false, 4});
  Shape(cr, [&](cairo_t* p) { RoundRect(p, 4, 4, w - 8, h - 10 - lip, r); }, c, {4, 0.3, true, 0});
}

void Switch(cairo_t* cr, double w, double h, bool on) {
  Color c = on ? pal::green : Hex(0xA7ADBD);
  Shape(cr, [&](cairo_t* p) { RoundRect(p, 4, 6, w - 8, h - 12, (h - 12) / 2); }, c, {4, 0.3, false, 3});
  cairo_new_path(cr);
  // A faint darker band along the upper half of the track makes it look hollow. It is drawn before
  // the knob, which has to cover it.
  RoundRect(cr, 10, 12, w - 20, (h - 24) * 0.45, (h - 24) * 0.22);
  SetColor(cr, WithAlpha(Dark(c, 0.3), 0.3));
  cairo_fill(cr);
  // The knob is centred on the track's rounded end, so it keeps an even 5 px margin there. At 144
  // by 72 its radius is 25 and its centre lies at x = 110 when on and x = 34 when off.
  double r = (h - 12) / 2 - 5, kx = on ? w - 4 - (h - 12) / 2 : 4 + (h - 12) / 2;
  Shape(cr, [&](cairo_t* p) { Circle(p, kx, h / 2, r); }, pal::white, {4, 0.25, true, 3});
}

void PanelFrame(cairo_t* cr, double w, double h, Color body, Color rim, double radius) {
  // The body is 14 px shorter than the image but starts at 6, so 8 px remain below it for the
  // shadow, which is offset by 6.
  Shape(cr, [&](cairo_t* p) { RoundRect(p, 6, 6, w - 12, h - 14, radius); }, rim, {4, 0.25, false, 6});
  // The inner face is inset 10 px further than the rim on all sides and its radius is 10 smaller,
  // so both corners share a centre and the border keeps its width around the bend. The radius
  // therefore has to be larger than 10.
  Shape(cr, [&](cairo_t* p) { RoundRect(p, 16, 16, w - 32, h - 34, radius - 10); }, body, {3, 0.12, false, 0});
  // A highlight line along the top edge of the inner face.
  cairo_new_path(cr);
  // The line starts past the rounded corner. With a radius of 44 that is x = 60, inside the 64 px
  // slices the panels declare, so its round ends sit in the fixed corners while the middle
  // stretches.
  cairo_move_to(cr, 16 + radius, 21);
  cairo_line_to(cr, w - 16 - radius, 21);
  SetColor(cr, WithAlpha(pal::white, 0.6));
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// A brick face: a bevelled block with bolts in the corners.
void BrickFace(cairo_t* cr, double w, double h, Color c) {
  // Bevel, corner radius and bolts follow the shorter side. A two-cell brick of 256 by 128
  // therefore gets the same edges as a one-cell brick of 128 by 128 and is merely longer.
  double m = std::min(w, h), r = m * 0.16;
  Shape(cr, [&](cairo_t* p) { RoundRect(p, 3, 3, w - 6, h - 6, r); }, Dark(c, 0.2), {Rim(m), 0.2, false, 0});
  // The face lies 0.08 m from the top but 0.12 m from the bottom, so the darker block shows more
  // below and looks raised.
  Shape(cr, [&](cairo_t* p) { RoundRect(p, m * 0.1, m * 0.08, w - m * 0.2, h - m * 0.2, r * 0.7); }, c,
        {m * 0.02, 0.35, true, 0});
  for (double fx : {0.0, 1.0})
    for (double fy : {0.0, 1.0}) {
      // The factors fx and fy pick the near or the far corner. For a 256 by 128 brick the bolts
      // stand at x = 21.8 and 234.2, 0.17 m from either side.
      double bx = m * 0.17 + fx * (w - m * 0.34), by = m * 0.15 + fy * (h - m * 0.32);
      Shape(cr, [&](cairo_t* p) { Circle(p, bx, by, m * 0.04); }, Light(c, 0.45), Flat(m * 0.015));
    }
}

void Crown(cairo_t* cr, double x, double y, double s) {
  Shape(cr, [&](cairo_t* p) {
    cairo_new_sub_path(p);
    cairo_move_to(p, x - s * 0.4, y + s * 0.26);
    cairo_line_to(p, x - s * 0.46, y - s * 0.2);
    cairo_line_to(p, x - s * 0.2, y + s * 0.02);
    cairo_line_to(p, x, y - s * 0.34);
    cairo_line_to(p, x + s * 0.2, y + s * 0.02);
    cairo_line_to(p, x + s * 0.46, y - s * 0.2);
    cairo_line_to(p, x + s * 0.4, y + s * 0.26);
    cairo_close_path(p);
  }, pal::gold, Glossy(Rim(s), s * 0.03));
  Shape(cr, [&](cairo_t* p) { Circle(p, x, y + s * 0.1, s * 0.07); }, pal::red, Flat(Rim(s) * 0.5));
}

void Burst(cairo_t* cr, double w, Color core, Color rays, int n) {
  // Works from the width alone and uses half of it as the centre on both axes, so the image has to
  // be square. Firework and Sparkle do the same.
  double c = w / 2;
  Glow(cr, c, c, w * 0.5, WithAlpha(core, 0.7));
  for (int i = 0; i < n; ++i) {
    // Odd rays are turned 9 degrees further and are shorter, which breaks up the regular spacing:
    // with n = 12 the first three stand at 0, 39 and 60 degrees. An odd n would put two long rays
    // next to each other where the circle closes.
    double a = Rad(360.0 * i / n + (i % 2) * 9);
    double len = w * (i % 2 ? 0.34 : 0.47);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, a);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -w * 0.08);
    cairo_line_to(cr, w * 0.035, -len * 0.6);
    cairo_line_to(cr, 0, -len);
    cairo_line_to(cr, -w * 0.035, -len * 0.6);
    cairo_close_path(cr);
    SetColor(cr, WithAlpha(rays, 0.9));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // The white core comes last to hide the rays' inner ends, which begin 0.08 w from the centre.
  Glow(cr, c, c, w * 0.2, WithAlpha(pal::white, 0.95));
}

void Firework(cairo_t* cr, double w) {
  double c = w / 2;
  const Color cols[5] = {pal::gold, pal::pink, pal::blue, pal::green, pal::orange};
  for (int i = 0; i < 20; ++i) {
    double a = Rad(18.0 * i);
    Color col = cols[i % 5];
    // Colour repeats after five sparks and length after two, so each colour gets two long and two
    // short sparks. The longest ends at 0.44 w and its glow adds 0.045 w, which keeps it inside
    // the image's half width.
    double r0 = w * 0.12, r1 = w * (i % 2 ? 0.38 : 0.44);
    cairo_new_path(cr);
    cairo_move_to(cr, c + std::cos(a) * r0, c + std::sin(a) * r0);
    cairo_line_to(cr, c + std::cos(a) * r1, c + std::sin(a) * r1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, WithAlpha(col, 0.85));
    cairo_set_line_width(cr, w * 0.018);
    cairo_stroke(cr);
    Glow(cr, c + std::cos(a) * r1, c + std::sin(a) * r1, w * 0.045, WithAlpha(Light(col, 0.4), 1));
  }
  Glow(cr, c, c, w * 0.14, WithAlpha(pal::white, 0.9));
}

void Sparkle(cairo_t* cr, double w, Color c) {
  double x = w / 2;
  Glow(cr, x, x, w * 0.5, WithAlpha(c, 0.6));
  cairo_new_path(cr);
  Star(cr, x, x, w * 0.48, w * 0.07, 4);
  SetColor(cr, WithAlpha(Light(c, 0.6), 0.95));
  cairo_fill(cr);
  Glow(cr, x, x, w * 0.16, WithAlpha(pal::white, 1));
}

// Takes the slice last so that sprites that are not stretched can leave it out and get four zeros.
// Sprite itself expects the slice before the drawing function, hence the changed order in the
// return.
Sprite Make(std::string path, int w, int h, std::string purpose, std::function<void(cairo_t*, double, double)> f,
            std::array<int, 4> slice = {}) {
  return {std::move(path), w, h, std::move(purpose), slice, std::move(f)};
}

// Draws a glyph into the middle of the whole image.
std::function<void(cairo_t*, double, double)> Centered(Glyph g, double fill = 0.92) {
  // The glyph is moved into the closure, which outlives this call. The side is a share of the
  // shorter edge, so the symbol also fits an image that is not square; the default leaves a margin
  // of 4 percent at each end, 3.84 px of 96.
  return [g = std::move(g), fill](cairo_t* cr, double w, double h) { g(cr, w / 2, h / 2, std::min(w, h) * fill); };
}

}  // namespace

std::vector<Sprite> Catalogue() {
  std::vector<Sprite> list;
  // Takes the sprite by value and moves it in, so strings and drawing functions built by Make are
  // not copied again.
  auto add = [&](Sprite s) { list.push_back(std::move(s)); };

  // Turrets and bullets.
  for (int level = 1; level <= kTankLevels; ++level) {
    // The level is captured by value because the closure is called after the loop counter is gone;
    // a reference would dangle.
    add(Make("Things/Tank/Sprites/" + std::to_string(level), kTankSize, kTankSize,
             "turret of level " + std::to_string(level) + ", top view, barrel up",
             [level](cairo_t* cr, double w, double) { DrawTank(cr, level, w); }));
  }
  for (int level = 1; level <= kTankLevels; ++level) {
    // Bullets get an image size that is looked up per level, unlike the turrets, which share one
    // size. The single number serves as both width and height.
    int s = BulletSize(level);
    add(Make("Things/Bullet/Sprites/" + std::to_string(level), s, s,
             "bullet of a level " + std::to_string(level) + " turret",
             [level](cairo_t* cr, double w, double) { DrawBullet(cr, level, w); }));
  }

  // Bricks.
  const Color brick = Hex(0x6E7FF3);
  add(Make("Things/Brick/normal", 128, 128, "one-cell brick, pays chips",
           [=](cairo_t* cr, double w, double h) { BrickFace(cr, w, h, brick); }));
  add(Make("Things/Brick/cash", 256, 128, "two-cell cash brick, pays dollars", [](cairo_t* cr, double w, double h) {
    BrickFace(cr, w, h, pal::cash);
    // The coins sit at one fifth and four fifths of the width with a side of 64 px, which leaves
    // roughly x = 83 to 173 of the 256 px free between them.
    CashCoin(cr, w * 0.2, h / 2, h * 0.5);
    CashCoin(cr, w * 0.8, h / 2, h * 0.5);
  }));
  add(Make("Things/Brick/boss", 256, 256, "boss brick of the fifth stage", [](cairo_t* cr, double w, double h) {
    BrickFace(cr, w, h, Mix(pal::night, pal::red, 0.35));
    // The glow goes over the brick but under the skull, so it shows as a red halo around the head.
    Glow(cr, w / 2, h * 0.55, w * 0.36, WithAlpha(pal::red, 0.6));
    Skull(cr, w / 2, h * 0.56, w * 0.62, pal::cream);
  }));
  add(Make("Things/Brick/elite_cash", 256, 128, "cash elite brick", [](cairo_t* cr, double w, double h) {
    BrickFace(cr, w, h, pal::gold);
    CashCoin(cr, w * 0.62, h * 0.52, h * 0.62);
    Crown(cr, w * 0.3, h * 0.52, h * 0.56);
  }));
  add(Make("Things/Brick/elite_chip", 256, 128, "chip elite brick", [](cairo_t* cr, double w, double h) {
    BrickFace(cr, w, h, pal::purple);
    ChipToken(cr, w * 0.62, h * 0.52, h * 0.62);
    Crown(cr, w * 0.3, h * 0.52, h * 0.56);
  }));
  add(Make("Things/Brick/gold_coin", 96, 96, "gold-rush coin brick, pays dollars", [](cairo_t* cr, double w, double h) {
    BrickFace(cr, w, h, pal::gold);
    CashCoin(cr, w / 2, h / 2, h * 0.56);
  }));
  add(Make("Things/Brick/gold_chip", 96, 96, "gold-rush chip brick, pays chips", [](cairo_t* cr, double w, double h) {
    BrickFace(cr, w, h, Hex(0xF2A93B));
    ChipToken(cr, w / 2, h / 2, h * 0.56);
  }));
  add(Make("Things/Brick/shadow", 128, 128, "hit flash laid over a brick", [](cairo_t* cr, double w, double h) {
    // Six nested white layers add up towards the middle. The edge has an opacity of 0.12 and the
    // centre, covered by all six, 1 - 0.88^6, about 0.54, so the flash fades outwards without a
    // gradient.
    for (int i = 0; i < 6; ++i) {
      double in = 2 + i * 4;
      cairo_new_path(cr);
      RoundRect(cr, in, in, w - 2 * in, h - 2 * in, 22 - i * 2);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
      cairo_fill(cr);
    }
  }));

  // The merge board.
  add(Make("Things/Board/cell", 192, 192, "bench cell of the merge board", [](cairo_t* cr, double w, double h) {
    Shape(cr, [&](cairo_t* p) { RoundRect(p, 8, 8, w - 16, h - 16, 30); }, Hex(0x4A5475, 0.9), {4, 0.18, false, 0});
    cairo_new_path(cr);
    RoundRect(cr, 20, 20, w - 40, h - 40, 20);
    SetColor(cr, WithAlpha(pal::ink, 0.25));
    cairo_fill(cr);
  }));
  add(Make("Things/Board/cell_battle", 192, 192, "battle slot of the merge board", [](cairo_t* cr, double w, double h) {
    Shape(cr, [&](cairo_t* p) { RoundRect(p, 8, 8, w - 16, h - 16, 30); }, Hex(0x3E6FB0, 0.92), {4, 0.2, false, 0});
    cairo_new_path(cr);
    RoundRect(cr, 20, 20, w - 40, h - 40, 20);
    SetColor(cr, WithAlpha(pal::ink, 0.22));
    cairo_fill(cr);
    // Corner brackets mark the slot as a firing position.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, WithAlpha(Light(pal::blue, 0.5), 0.9));
    cairo_set_line_width(cr, 6);
    for (int fx : {0, 1})
      for (int fy : {0, 1}) {
        // Each bracket's corner lies 30 px from the slot's edges, and dx and dy change sign with
        // the side so its legs point along the slot. At 192 px the right one has its corner at x =
        // 162 and its leg ends at 136.
        double x = fx ? w - 30 : 30, y = fy ? h - 30 : 30, dx = fx ? -26 : 26, dy = fy ? -26 : 26;
        cairo_new_path(cr);
        cairo_move_to(cr, x + dx, y);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x, y + dy);
        cairo_stroke(cr);
      }
  }));
  add(Make("Things/Board/cell_light", 192, 192, "highlight of the cell under a dragged tank",
           [](cairo_t* cr, double w, double h) {
             for (int i = 0; i < 5; ++i) {
               cairo_new_path(cr);
               RoundRect(cr, 4 + i * 3, 4 + i * 3, w - 8 - i * 6, h - 8 - i * 6, 32 - i * 2);
               SetColor(cr, WithAlpha(pal::gold, 0.1 + 0.12 * i));
               cairo_set_line_width(cr, 4);
               cairo_stroke(cr);
             }
             cairo_new_path(cr);
             RoundRect(cr, 20, 20, w - 40, h - 40, 22);
             SetColor(cr, WithAlpha(pal::gold, 0.18));
             cairo_fill(cr);
           }));
  add(Make("Things/Box/ads", 192, 192, "gift box opened by a video", [](cairo_t* cr, double w, double h) {
    Gift(cr, w / 2, h / 2, w * 0.86, pal::purple, pal::gold);
    Video(cr, w * 0.72, h * 0.74, w * 0.36);
  }));
  add(Make("Things/Box/free", 192, 192, "free gift box",
           Centered([](cairo_t* cr, double x, double y, double s) { Gift(cr, x, y, s, pal::blue, pal::gold); }, 0.86)));
  add(Make("Things/Box/free_open", 192, 192, "free gift box opening: the box with light pouring out",
           Centered([](cairo_t* cr, double x, double y, double s) { GiftBody(cr, x, y, s, pal::blue, pal::gold); },
                    0.86)));
  // The side is 0.86 of 192, the same as for the opened box, so lid and box match in scale. The
  // centre is put low, at 65 px of 96, because the bow rises much higher above the band than the
  // band reaches below it.
  add(Make("Things/Box/free_lid", 192, 96, "free gift box opening: the lid flying off",
           [](cairo_t* cr, double w, double h) { GiftLid(cr, w / 2, h * 0.68, w * 0.86, pal::blue, pal::gold); }));
  add(Make("Things/Box/spin", 192, 192, "gift box won on the lucky spin", [](cairo_t* cr, double w, double h) {
    Gift(cr, w / 2, h / 2, w * 0.86, pal::purple, pal::gold);
    Shape(cr, [&](cairo_t* p) { Star(p, w * 0.5, h * 0.66, w * 0.12, w * 0.05, 5); }, pal::gold, Flat(3));
  }));
  add(Make("Things/Field/floor", 256, 256, "tile of the battle lane floor", [](cairo_t* cr, double w, double h) {
    SetColor(cr, Hex(0x2F3652));
    // Paint covers the whole image and leaves no transparent pixels, which a repeating tile needs.
    cairo_paint(cr);
    SetColor(cr, WithAlpha(Hex(0x46507A), 0.8));
    cairo_set_line_width(cr, 3);
    // The loop includes both borders. A line on the border has half its 3 px outside the image, so
    // two adjoining tiles contribute 1.5 px each and form one full line.
    for (int i = 0; i <= 4; ++i) {
      cairo_move_to(cr, i * w / 4, 0);
      cairo_line_to(cr, i * w / 4, h);
      cairo_move_to(cr, 0, i * h / 4);
      cairo_line_to(cr, w, i * h / 4);
    }
    // The whole grid is stroked in one go. Separate strokes would cover each other where lines
    // cross, and the partly transparent colour would show as brighter dots there.
    cairo_stroke(cr);
  }));
  add(Make("Things/Field/bottom_line", 512, 32, "the line a brick must not reach", [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    RoundRect(cr, 0, 4, w, h - 8, (h - 8) / 2);
    SetColor(cr, pal::red);
    // The path is preserved so that the same rounded bar can become the clip. Clipping then clears
    // it, so the stripes below start from an empty path.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    SetColor(cr, WithAlpha(pal::white, 0.85));
    // Stripes start one height left of the bar, so their slanted shapes also cover its left end;
    // the clip trims whatever sticks out. With h = 32 a stripe is 19.2 px wide and the next begins
    // 48 px further on.
    for (double x = -h; x < w + h; x += h * 1.5) {
      cairo_move_to(cr, x, h);
      cairo_line_to(cr, x + h * 0.6, h);
      cairo_line_to(cr, x + h * 1.2, 0);
      cairo_line_to(cr, x + h * 0.6, 0);
      cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_reset_clip(cr);
  }));

  // Currencies and icons.
  // In the order of the gems' names: blue, pink, green, orange, purple, yellow, cyan, violet, red.
  const Color gems[11] = {Hex(0x3FA2F6), Hex(0xFF70C0), Hex(0x5CD65C), Hex(0xFF8A2A), Hex(0xA66CFF), Hex(0xFFD23F),
                          Hex(0x2EC4B6), Hex(0x5B5FE8), Hex(0xF2414F), Hex(0xFFFFFF), Hex(0x2B2D42)};
  // The id minus 10 indexes the table, whose eleven entries match ids 10 to 20 exactly. Widening
  // the range without adding colours would read past its end.
  for (int id = 10; id <= 20; ++id) {
    Color c = gems[id - 10];
    std::string purpose = "gem " + std::to_string(id);
    if (id == 19) purpose += ", special: prism";
    if (id == 20) purpose += ", special: black star";
    add(Make("UI/Sprite/gem_" + std::to_string(id), 96, 96, purpose, [id, c](cairo_t* cr, double w, double h) {
      // Only the two special gems get a glow, and it is drawn first so that it stays behind the
      // stone.
      if (id >= 19) Glow(cr, w / 2, h / 2, w * 0.5, WithAlpha(id == 19 ? pal::pink : pal::purple, 0.55));
      Gem(cr, w / 2, h / 2, w * 0.9, c);
      if (id == 19) {  // rainbow bands across the prism
        const Color bands[4] = {pal::red, pal::gold, pal::green, pal::blue};
        for (int i = 0; i < 4; ++i) {
          cairo_new_path(cr);
          // Each band is a thin triangle from the girdle to a common point near the bottom tip,
          // following the lines of the facets. It is see-through, so the facets' shading remains
          // visible.
          cairo_move_to(cr, w * (0.3 + 0.1 * i), h * 0.42);
          cairo_line_to(cr, w * (0.38 + 0.1 * i), h * 0.42);
          cairo_line_to(cr, w * 0.5, h * 0.86);
          cairo_close_path(cr);
          SetColor(cr, WithAlpha(bands[i], 0.45));
          cairo_fill(cr);
        }
      }
      if (id == 20) {
        Shape(cr, [&](cairo_t* p) { Star(p, w / 2, h * 0.46, w * 0.16, w * 0.07, 5); }, pal::gold, Flat(2));
      }
    }));
  }
  add(Make("UI/Sprite/icon_usd", 96, 96, "cash (dollars)", Centered(CashCoin)));
  add(Make("UI/Sprite/icon_usd_2", 96, 96, "a small pile of cash", [](cairo_t* cr, double w, double h) {
    CashCoin(cr, w * 0.36, h * 0.6, w * 0.56);
    CashCoin(cr, w * 0.62, h * 0.42, w * 0.56);
  }));
  add(Make("UI/Sprite/icon_usd_3", 96, 96, "a big pile of cash", [](cairo_t* cr, double w, double h) {
    CashCoin(cr, w * 0.3, h * 0.64, w * 0.5);
    CashCoin(cr, w * 0.7, h * 0.64, w * 0.5);
    CashCoin(cr, w * 0.5, h * 0.36, w * 0.54);
  }));
  // ChipToken has a fifth parameter with a default value, and defaults are lost when a function is
  // stored as a Glyph. The lambda gives it the four arguments a Glyph has; SafeBox and Check are
  // wrapped for the same reason.
  add(Make("UI/Sprite/icon_coin", 96, 96, "chips", Centered([](cairo_t* cr, double x, double y, double s) {
    ChipToken(cr, x, y, s);
  })));
  add(Make("UI/Sprite/icon_score", 96, 96, "score", Centered(ScoreStar)));
  add(Make("UI/Sprite/icon_key", 96, 96, "safe-box key", Centered(Key)));
  // A factor above 1 makes the turret's square larger than the image: 120 px on 96. Whatever is
  // drawn in the outer 12 px of that square is cut off.
  add(Make("UI/Sprite/icon_tank", 96, 96, "a tank as a prize", Centered(TankIcon, 1.25)));
  add(Make("UI/Sprite/icon_video", 96, 96, "watch a video", Centered(Video)));
  add(Make("UI/Sprite/icon_tick", 64, 64, "done mark", Centered([](cairo_t* cr, double x, double y, double s) {
    Shape(cr, [&](cairo_t* p) { Circle(p, x, y, s * 0.46); }, pal::green, Glossy(Rim(s)));
    Check(cr, x, y + s * 0.02, s * 0.8);
  })));
  const std::pair<const char*, Color> cards[3] = {{"2", pal::blue}, {"5", pal::cash}, {"10", pal::orange}};
  for (auto [value, c] : cards) {
    // The closure gets its own copies of the text and the colour, since the loop's names are gone
    // by the time it runs. The value also becomes part of the file name, so changing it renames
    // the sprite.
    add(Make(std::string("UI/Sprite/icon_card_") + value, 128, 96, std::string("cash card of $") + value,
             [value = std::string(value), c = c](cairo_t* cr, double w, double h) { Card(cr, w / 2, h / 2, w * 0.96, c, value); }));
  }

  // HUD buttons and marks.
  auto badge = [&](const std::string& name, const std::string& purpose, Color c, Glyph g) {
    // The glyph is moved into the stored closure, so temporary lambdas passed by the callers stay
    // alive with the sprite.
    add(Make("UI/Sprite/" + name, 128, 128, purpose,
             [c, g = std::move(g)](cairo_t* cr, double w, double h) { Badge(cr, w, h, c, g); }));
  };
  badge("hud_gems", "HUD button: gems", pal::purple,
        [](cairo_t* cr, double x, double y, double s) { Gem(cr, x, y, s * 1.05, Hex(0xFF70C0)); });
  badge("hud_safebox", "HUD button: safe box", pal::blue, [](cairo_t* cr, double x, double y, double s) {
    SafeBox(cr, x, y, s);
  });
  badge("hud_checkin", "HUD button: daily check-in", pal::orange, Calendar);
  badge("hud_setting", "HUD button: settings", pal::steelDark, Cog);
  badge("hud_redeem", "HUD button: cash redemption", pal::cash, MoneyBag);
  badge("hud_help", "HUD button: help", pal::teal, Question);
  badge("settings_vibrate", "settings: the vibration switch's mark", pal::orange, Phone);
  badge("settings_sound", "settings: the sound switch's mark", pal::purple, Speaker);
  badge("settings_mail", "settings: the support mail's mark", pal::blue, Envelope);
  badge("hud_combat", "HUD button: cube challenge", pal::red, Cube);
  badge("hud_card", "HUD button: cash cards", pal::blue, PaypalCards);
  badge("hud_goldrush", "HUD button: gold rush", Hex(0xE0861A), GoldPile);
  badge("btn_shop", "bottom bar: tank shop", pal::purple, Shop);
  badge("btn_free_score", "bottom bar: free score for a video", pal::red,
        [](cairo_t* cr, double x, double y, double s) {
          // The star moves up and left and shrinks a little to make room for the video mark, which
          // is drawn second and overlaps its lower right.
          ScoreStar(cr, x - s * 0.08, y - s * 0.06, s * 0.9);
          Video(cr, x + s * 0.26, y + s * 0.28, s * 0.46);
        });
  badge("buff_auto", "buff button: auto-merge", pal::teal, MergeArrows);
  badge("buff_speed", "buff button: speed-up", pal::blue, Bolt);
  badge("buff_double", "buff button: double score", pal::red, Times2);
  add(Make("UI/Sprite/red_point", 40, 40, "red dot: something to collect", [](cairo_t* cr, double w, double h) {
    Shape(cr, [&](cairo_t* p) { Circle(p, w / 2, h / 2, w * 0.4); }, Hex(0xFF3B3B), {3, 0.3, true, 0});
  }));
  add(Make("UI/Sprite/trashcan", 160, 160, "recycle bin: sells a dragged tank", Centered(Trashcan, 0.9)));
  add(Make("UI/Sprite/aim_point", 128, 128, "aim marker on the battle field", Centered(Crosshair)));

  auto mark = [&](const std::string& name, const std::string& purpose, int size, Color c, Glyph g) {
    add(Make("UI/Sprite/" + name, size, size, purpose, [c, g = std::move(g)](cairo_t* cr, double w, double h) {
      Shape(cr, [&](cairo_t* p) { Circle(p, w / 2, h / 2, w * 0.42); }, c, Glossy(Rim(w), w * 0.03));
      // A mark may come without a symbol, as the one for an unplayed stage does by passing
      // nullptr. Calling an empty std::function would throw, hence the test.
      if (g) g(cr, w / 2, h / 2, w * 0.7);
    }));
  };
  mark("stage_normal", "stage mark: not yet played", 64, Hex(0xA7ADBD), nullptr);
  mark("stage_fighting", "stage mark: being played", 64, pal::orange, Swords);
  mark("stage_success", "stage mark: cleared", 64, pal::green,
       [](cairo_t* cr, double x, double y, double s) { Check(cr, x, y + s * 0.02, s * 0.9); });
  mark("stage_failed", "stage mark: failed", 64, pal::red,
       [](cairo_t* cr, double x, double y, double s) { Cross(cr, x, y, s * 0.9); });
  mark("boss_normal", "boss mark: boss still ahead", 88, pal::night,
       [](cairo_t* cr, double x, double y, double s) { Skull(cr, x, y + s * 0.06, s * 0.95, Hex(0xC9C3D9)); });
  // Not made with the mark helper, because its glow has to lie behind the disc and the helper
  // draws the disc first. The disc is slightly smaller than there, 0.4 w against 0.42 w, so more
  // of the glow shows.
  add(Make("UI/Sprite/boss_fighting", 88, 88, "boss mark: boss fight running", [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, w * 0.5, WithAlpha(pal::red, 0.8));
    Shape(cr, [&](cairo_t* p) { Circle(p, w / 2, h / 2, w * 0.4); }, pal::red, Glossy(Rim(w), w * 0.03));
    Skull(cr, w / 2, h / 2 + w * 0.04, w * 0.66, pal::cream);
  }));
  add(Make("UI/Sprite/level_bar_bg", 400, 48, "track of the level bar", [](cairo_t* cr, double w, double h) {
    Shape(cr, [&](cairo_t* p) { RoundRect(p, 3, 3, w - 6, h - 6, (h - 6) / 2); }, Hex(0x262B45, 0.85),
          {4, 0.1, false, 0});
  }, {24, 0, 24, 0}));
  add(Make("UI/Sprite/level_bar_fill", 400, 48, "fill of the level bar (filled horizontally)",
           [](cairo_t* cr, double w, double h) {
             // Track and fill have the same image size and slices. The fill is inset 8 px against
             // the track's 3, so laid on top of each other the track shows as a border of 5 px
             // around it.
             Shape(cr, [&](cairo_t* p) { RoundRect(p, 8, 8, w - 16, h - 16, (h - 16) / 2); }, pal::orange,
                   {0, 0.35, true, 0});
           },
           {24, 0, 24, 0}));

  // Buttons.
  auto button = [&](const std::string& name, const std::string& purpose, Color c) {
    // A button's corners end 4 + 0.34 * 112, about 42 px, from the sides, inside the 48 px slices
    // left and right, so stretching does not distort the rounding there.
    add(Make("UI/Sprite/" + name, 256, 112, purpose, [c](cairo_t* cr, double w, double h) { Button(cr, w, h, c); },
             {48, 40, 48, 52}));
  };
  button("btn_blue", "blue button; also the look of a button that cannot be pressed yet", pal::blue);
  button("btn_pop_ad_ok", "green button: claim or watch", pal::green);
  button("btn_yellow", "yellow button: buy", pal::gold);
  button("btn_red", "red button: cancel or sell", pal::red);
  button("btn_grey", "grey button: disabled", Hex(0xA7ADBD));
  add(Make("UI/Sprite/btn_enable", 144, 72, "switch: on", [](cairo_t* cr, double w, double h) { Switch(cr, w, h, true); }));
  add(Make("UI/Sprite/btn_disable", 144, 72, "switch: off",
           [](cairo_t* cr, double w, double h) { Switch(cr, w, h, false); }));
  add(Make("UI/Sprite/btn_close", 88, 88, "close button", [](cairo_t* cr, double w, double h) {
    Shape(cr, [&](cairo_t* p) { Circle(p, w / 2, h / 2, w * 0.42); }, pal::red, Glossy(Rim(w), w * 0.04));
    Cross(cr, w / 2, h / 2, w * 0.78);
  }));

  // Panels.
  add(Make("UI/Sprite/panel_bg", 192, 192, "panel frame", [](cairo_t* cr, double w, double h) {
    PanelFrame(cr, w, h, pal::cream, Hex(0x4C6FD8), 44);
  }, {64, 64, 64, 64}));
  add(Make("UI/Sprite/panel_dark", 192, 192, "dark panel frame (battle and boss panels)",
           [](cairo_t* cr, double w, double h) { PanelFrame(cr, w, h, Hex(0x3B3F66), Hex(0x7B5CE0), 44); },
           {64, 64, 64, 64}));
  add(Make("UI/Sprite/panel_title", 320, 104, "title ribbon of a panel", [](cairo_t* cr, double w, double h) {
    // The tails come first so that the ribbon's body, which starts at x = 28, covers their inner
    // ends at x = 40. For the left tail the middle point lies at 4 + 16 = 20 and for the right at
    // w - 20, so both notches cut inwards.
    for (int side : {-1, 1}) {  // ribbon tails
      double x = side < 0 ? 4 : w - 4, in = side < 0 ? 40 : w - 40;
      Shape(cr, [&](cairo_t* p) {
        cairo_new_sub_path(p);
        cairo_move_to(p, in, 24);
        cairo_line_to(p, x, 30);
        cairo_line_to(p, x + side * -16, 56);
        cairo_line_to(p, x, 82);
        cairo_line_to(p, in, 88);
        cairo_close_path(p);
      }, Dark(pal::orange, 0.2), Flat(4));
    }
    Shape(cr, [&](cairo_t* p) { RoundRect(p, 28, 10, w - 56, h - 28, 18); }, pal::orange, {4, 0.3, true, 4});
  }, {64, 0, 64, 0}));
  add(Make("UI/Sprite/panel_inner", 128, 128, "inset area inside a panel", [](cairo_t* cr, double w, double h) {
    Shape(cr, [&](cairo_t* p) { RoundRect(p, 4, 4, w - 8, h - 8, 26); }, Hex(0xF0DDB8), {3, -0.15, false, 0});
  }, {36, 36, 36, 36}));
  add(Make("UI/Sprite/item_slot", 128, 128, "reward or list slot", [](cairo_t* cr, double w, double h) {
    Shape(cr, [&](cairo_t* p) { RoundRect(p, 6, 6, w - 12, h - 14, 24); }, pal::white, {4, 0.12, false, 4});
  }, {36, 36, 36, 40}));
  add(Make("UI/Sprite/item_slot_gold", 128, 128, "highlighted slot: ready to claim", [](cairo_t* cr, double w, double h) {
    Shape(cr, [&](cairo_t* p) { RoundRect(p, 6, 6, w - 12, h - 14, 24); }, Hex(0xFFE27A), {4, 0.25, true, 4});
  }, {36, 36, 36, 40}));
  add(Make("UI/Sprite/balance_bg", 256, 72, "backing of a currency counter", [](cairo_t* cr, double w, double h) {
    Shape(cr, [&](cairo_t* p) { RoundRect(p, 3, 6, w - 6, h - 12, (h - 12) / 2); }, Hex(0x1F2440, 0.7),
          {3, 0.1, false, 0});
  }, {36, 30, 36, 30}));
  add(Make("UI/Sprite/toast_bg", 256, 96, "backing of a short message", [](cairo_t* cr, double w, double h) {
    Shape(cr, [&](cairo_t* p) { RoundRect(p, 4, 4, w - 8, h - 10, 34); }, Hex(0x1F2440, 0.85), {0, 0.1, false, 4});
  }, {44, 44, 44, 44}));
  add(Make("UI/Sprite/bubble", 192, 128, "speech bubble (tail at the bottom left)", [](cairo_t* cr, double w, double h) {
    Shape(cr, [&](cairo_t* p) {
      RoundRect(p, 4, 4, w - 8, h - 34, 28);
      // The tail is a second sub-path that begins 10 px above the bubble's lower edge at h - 30.
      // Both belong to one shape, which gives bubble and tail a common fill and shadow. The tail
      // ends at x = 62, within the slice of 72, so it is not stretched.
      cairo_new_sub_path(p);
      cairo_move_to(p, 30, h - 40);
      cairo_line_to(p, 26, h - 6);
      cairo_line_to(p, 62, h - 40);
      cairo_close_path(p);
    }, pal::white, {4, 0.1, false, 3});
  }, {72, 40, 48, 56}));
  add(Make("UI/Sprite/board_bg", 192, 192, "backing of the merge board and the bottom bar",
           [](cairo_t* cr, double w, double h) {
             Shape(cr, [&](cairo_t* p) { RoundRect(p, 4, 4, w - 8, h - 8, 40); }, Hex(0x2A3050, 0.88),
                   {4, 0.1, false, 0});
           },
           {56, 56, 56, 56}));
  add(Make("UI/Sprite/bg_main", 720, 1280, "full-screen backdrop of the loading screen, stretched to the screen",
           [](cairo_t* cr, double w, double h) {
             cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
             Color top = Hex(0x4157A8), bottom = Hex(0x1E2340);
             cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
             cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
             cairo_set_source(cr, g);
             cairo_paint(cr);
             // Creating the pattern gives this code a reference of its own and the context holds
             // another, so it must be released here; doing so right after painting keeps it from
             // leaking.
             cairo_pattern_destroy(g);
             // A faint staggered wall of bricks, the game's motif.
             const double bw = 120, bh = 60;
             // Runs until the image is covered, also if the last row or column is cut: at 1280 px
             // high that makes 22 rows of 60 px.
             for (int row = 0; row * bh < h; ++row)
               for (int col = -1; col * bw < w; ++col) {
                 // Odd rows are shifted by half a brick. Columns start at -1 so that the shifted
                 // rows, whose first brick then begins at x = -60, leave no hole at the left edge.
                 double x = col * bw + (row % 2) * bw / 2, y = row * bh;
                 cairo_new_path(cr);
                 RoundRect(cr, x + 6, y + 6, bw - 12, bh - 12, 12);
                 // The tint varies by row only, as the column's multiple of 3 does not change the
                 // remainder. Rows 0, 1 and 2 get opacities of 0.035, 0.055 and 0.075, and then
                 // the pattern repeats.
                 cairo_set_source_rgba(cr, 1, 1, 1, 0.035 + 0.02 * ((row * 7 + col * 3) % 3));
                 cairo_fill(cr);
               }
             Glow(cr, w / 2, h * 0.3, w * 0.7, WithAlpha(Hex(0x8FA8FF), 0.25));
           }));
  add(Make("UI/Sprite/checkin_day", 160, 192, "a day of the check-in calendar", [](cairo_t* cr, double w, double h) {
    Shape(cr, [&](cairo_t* p) { RoundRect(p, 6, 6, w - 12, h - 14, 22); }, pal::white, {4, 0.12, false, 4});
    // The header spans y = 6 to 50 and so lies inside the slice of 56, which keeps its height
    // fixed when the day is stretched. Its radius of 22 is half its height, giving it fully
    // rounded ends.
    Shape(cr, [&](cairo_t* p) { RoundRect(p, 6, 6, w - 12, 44, 22); }, pal::blue, {4, 0.25, false, 0});
  }, {40, 56, 40, 40}));
  add(Make("UI/Sprite/checkin_today", 160, 192, "today's day of the check-in calendar",
           [](cairo_t* cr, double w, double h) {
             // The glow is painted before the card, so it remains visible only around the card's
             // edges.
             Glow(cr, w / 2, h / 2, w * 0.7, WithAlpha(pal::gold, 0.5));
             Shape(cr, [&](cairo_t* p) { RoundRect(p, 6, 6, w - 12, h - 14, 22); }, Hex(0xFFF0B0), {4, 0.12, false, 4});
             Shape(cr, [&](cairo_t* p) { RoundRect(p, 6, 6, w - 12, 44, 22); }, pal::orange, {4, 0.25, false, 0});
           },
           {40, 56, 40, 40}));
  add(Make("UI/Sprite/safebox", 256, 256, "the safe box, closed", Centered([](cairo_t* cr, double x, double y, double s) {
    SafeBox(cr, x, y, s);
  }, 0.86)));
  add(Make("UI/Sprite/safebox_open", 256, 256, "the safe box, open",
           Centered([](cairo_t* cr, double x, double y, double s) { SafeBox(cr, x + s * 0.06, y, s, true); }, 0.8)));

  // Effects (white or light so the scene can tint them).
  add(Make("Things/Effect/sparkle", 96, 96, "rising chips sparkle",
           [](cairo_t* cr, double w, double) { Sparkle(cr, w, pal::chip); }));
  add(Make("Things/Effect/star", 96, 96, "white sparkle, tinted by the effect",
           [](cairo_t* cr, double w, double) { Sparkle(cr, w, pal::white); }));
  add(Make("Things/Effect/burst", 192, 192, "break burst of a brick (white, tinted per kind)",
           [](cairo_t* cr, double w, double) { Burst(cr, w, pal::white, pal::white, 12); }));
  add(Make("Things/Effect/boss_burst", 256, 256, "break burst of the boss brick",
           [](cairo_t* cr, double w, double) { Burst(cr, w, pal::orange, pal::gold, 16); }));
  add(Make("Things/Effect/elite_burst", 192, 192, "arrival burst of an elite brick",
           [](cairo_t* cr, double w, double) { Burst(cr, w, pal::purple, Light(pal::purple, 0.6), 10); }));
  add(Make("Things/Effect/firework", 256, 256, "firework of a merge level-up",
           [](cairo_t* cr, double w, double) { Firework(cr, w); }));
  add(Make("Things/Effect/trail", 128, 32, "light trail segment (white, fades to the left)",
           [](cairo_t* cr, double w, double h) {
             cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
             // Both stops are white and only the opacity rises from left to right, so a tint
             // applied later colours the trail evenly.
             cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
             cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 1);
             cairo_new_path(cr);
             RoundRect(cr, 0, h * 0.2, w, h * 0.6, h * 0.3);
             cairo_set_source(cr, g);
             cairo_fill(cr);
             cairo_pattern_destroy(g);
           }));

  // These functions append to the same list by reference, so the order of the calls is the order
  // of the sprites in the result. A new group of sprites has to be called here to become part of
  // the catalogue.
  AddVideoSprites(list);
  AddGuideSprites(list);
  AddEliteSprites(list);
  AddGoldRushSprites(list);
  AddSafeBoxSprites(list);
  AddMergeUpSprites(list);
  AddSpinSprites(list);
  AddShopSprites(list);
  AddCheckInSprites(list);
  AddIconSprites(list);
  return list;
}

}  // namespace artgen
