#pragma once
// Drawing vocabulary shared by every sprite: the palette, path builders and the one shaded-shape look
// (soft shadow, top-lit gradient fill, rim outline, gloss) that keeps the whole game in one style.
#include <cairo.h>

#include <functional>
#include <string>

namespace artgen {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
};

Color Hex(unsigned rgb, double alpha = 1.0);
Color Mix(Color a, Color b, double t);
Color Light(Color c, double t);  // towards white
Color Dark(Color c, double t);   // towards black
Color WithAlpha(Color c, double a);
void SetColor(cairo_t* cr, Color c);

namespace pal {
inline const Color ink = Hex(0x2B2D42);  // outlines and dark text
inline const Color white = Hex(0xFFFFFF);
inline const Color cream = Hex(0xFFF4DC);
inline const Color steel = Hex(0x8D99AE);
inline const Color steelLight = Hex(0xC5CEDA);
inline const Color steelDark = Hex(0x4F5B70);
inline const Color green = Hex(0x5CC45A);
inline const Color blue = Hex(0x3FA2F6);
inline const Color purple = Hex(0xA66CFF);
inline const Color orange = Hex(0xFF9F1C);
inline const Color red = Hex(0xEF476F);
inline const Color gold = Hex(0xFFCB2F);
inline const Color teal = Hex(0x2EC4B6);
inline const Color pink = Hex(0xFF70A6);
inline const Color cash = Hex(0x2FB86A);  // dollars
inline const Color chip = Hex(0x3DB8F5);  // chips
inline const Color night = Hex(0x3A3458); // deep panel and boss tones
}  // namespace pal

using Path = std::function<void(cairo_t*)>;

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
// A regular polygon with `sides` corners, the first at `rotDeg` (0 = straight up).
void Polygon(cairo_t* cr, double cx, double cy, double r, int sides, double rotDeg = 0);
void Star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rotDeg = 0);
// A gear: `teeth` square teeth of depth `tooth` outside radius r.
void Gear(cairo_t* cr, double cx, double cy, double r, double tooth, int teeth);

struct Look {
  double outline = 4;     // rim width in pixels; 0 for none
  double shade = 0.28;    // strength of the top-light gradient
  bool gloss = true;      // a soft highlight over the upper part
  double shadow = 0;      // drop-shadow offset in pixels; 0 for none
};

// Fills `path` in the game's look, with `fill` as its base colour.
void Shape(cairo_t* cr, const Path& path, Color fill, const Look& look = {});
// A blurred-looking shadow of `path`, offset by (dx, dy).
void SoftShadow(cairo_t* cr, const Path& path, double dx, double dy, double spread, double alpha);
// A radial glow of `c` fading to transparent at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Color c);
// Bold centred text with a dark rim, for numbers and symbols drawn into sprites.
void Label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Color fill,
           double rim = 0, Color rimColor = pal::ink);
// The rim colour the look uses for a fill.
Color RimOf(Color fill);

}  // namespace artgen
