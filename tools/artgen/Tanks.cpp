// Turrets and their bullets. Six colour tiers of ten levels; inside a tier each level changes the
// barrels and the centre emblem, and armour, rivets and ornaments pile up as the level rises.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Paint.h"

namespace artgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

const Color kTierColor[6] = {pal::green, pal::blue, pal::purple, pal::orange, pal::red, pal::gold};

struct Barrels {
  int count;
  double reach;   // how far the guns stand out beyond the mount, in image sizes
  double width;
  bool brake;     // a muzzle brake block at the tip
  bool sideGuns;  // two short guns beside one heavy cannon
};

// One step per level: consecutive levels always differ in barrel count or length.
Barrels BarrelsFor(int k) {
  switch (k) {
    case 0: return {1, 0.12, 0.08, false, false};
    case 1: return {1, 0.18, 0.09, false, false};
    case 2: return {2, 0.13, 0.066, false, false};
    case 3: return {2, 0.19, 0.072, false, false};
    case 4: return {3, 0.14, 0.058, false, false};
    case 5: return {3, 0.20, 0.062, false, false};
    case 6: return {2, 0.20, 0.088, true, false};
    case 7: return {3, 0.21, 0.07, true, false};
    case 8: return {4, 0.21, 0.058, true, false};
    default: return {1, 0.22, 0.115, true, true};
  }
}

void BodyPath(cairo_t* cr, int tier, double c, double r) {
  switch (tier) {
    case 0: Circle(cr, c, c, r); break;
    case 1: RoundRect(cr, c - r * 0.9, c - r * 0.9, r * 1.8, r * 1.8, r * 0.45); break;
    case 2: Polygon(cr, c, c, r * 1.02, 8, 22.5); break;
    case 3: Polygon(cr, c, c, r * 1.05, 6, 30); break;
    case 4: Polygon(cr, c, c, r * 1.08, 5, 0); break;
    default: Star(cr, c, c, r * 1.06, r * 0.93, 10, 0); break;
  }
}

void BasePath(cairo_t* cr, int tier, double c, double r) {
  switch (tier) {
    case 0: Circle(cr, c, c, r); break;
    case 1: RoundRect(cr, c - r * 0.88, c - r * 0.88, r * 1.76, r * 1.76, r * 0.3); break;
    case 2: Polygon(cr, c, c, r, 8, 0); break;
    case 3: Polygon(cr, c, c, r, 6, 0); break;
    case 4: Gear(cr, c, c, r * 0.9, r * 0.1, 12); break;
    default: Star(cr, c, c, r, r * 0.84, 8, 22.5); break;
  }
}

// The emblem on the hatch: ten shapes, one per level of a tier.
void EmblemPath(cairo_t* cr, int k, double c, double r) {
  switch (k) {
    case 0: Circle(cr, c, c, r * 0.55); break;
    case 1: Polygon(cr, c, c, r * 0.9, 3, 0); break;
    case 2: Polygon(cr, c, c, r * 0.85, 4, 45); break;
    case 3: Polygon(cr, c, c, r * 0.85, 5, 0); break;
    case 4: Polygon(cr, c, c, r * 0.85, 6, 0); break;
    case 5: Star(cr, c, c, r, r * 0.42, 4, 0); break;
    case 6: Star(cr, c, c, r, r * 0.45, 5, 0); break;
    case 7:
      RoundRect(cr, c - r * 0.28, c - r * 0.9, r * 0.56, r * 1.8, r * 0.12);
      RoundRect(cr, c - r * 0.9, c - r * 0.28, r * 1.8, r * 0.56, r * 0.12);
      break;
    case 8: Star(cr, c, c, r, r * 0.55, 6, 0); break;
    default: {  // a crown
      cairo_new_sub_path(cr);
      cairo_move_to(cr, c - r * 0.9, c + r * 0.6);
      cairo_line_to(cr, c - r * 0.9, c - r * 0.5);
      cairo_line_to(cr, c - r * 0.45, c - r * 0.05);
      cairo_line_to(cr, c, c - r * 0.9);
      cairo_line_to(cr, c + r * 0.45, c - r * 0.05);
      cairo_line_to(cr, c + r * 0.9, c - r * 0.5);
      cairo_line_to(cr, c + r * 0.9, c + r * 0.6);
      cairo_close_path(cr);
    }
  }
}

// x offsets of the barrels and their own lengths and widths.
struct Gun {
  double x, length, width;
};

std::vector<Gun> GunsFor(const Barrels& b, double size, int tier, double rBase) {
  double w = b.width * size * (1 + 0.04 * tier);
  double len = std::min(rBase + b.reach * size, 0.49 * size);
  std::vector<Gun> guns;
  if (b.sideGuns) {
    guns.push_back({-w * 1.25, len * 0.66, w * 0.5});
    guns.push_back({w * 1.25, len * 0.66, w * 0.5});
    guns.push_back({0, len, w});
    return guns;
  }
  double gap = w * 1.45;
  for (int i = 0; i < b.count; ++i) {
    double x = (i - (b.count - 1) / 2.0) * gap;
    // Outer barrels of a battery sit a little shorter, which reads as depth.
    double l = len * (1 - 0.06 * std::abs(i - (b.count - 1) / 2.0));
    guns.push_back({x, l, w});
  }
  return guns;
}

void GunPath(cairo_t* cr, const Gun& g, double c, bool brake) {
  RoundRect(cr, c + g.x - g.width / 2, c - g.length, g.width, g.length, g.width * 0.3);
  if (brake) RoundRect(cr, c + g.x - g.width * 0.8, c - g.length, g.width * 1.6, g.width * 0.9, g.width * 0.25);
}

}  // namespace

void DrawTank(cairo_t* cr, int level, double size) {
  level = std::clamp(level, 1, kTankLevels);
  const int tier = (level - 1) / 10, k = (level - 1) % 10;
  const double c = size / 2, u = size / 256.0;
  const Color body = kTierColor[tier];
  const Color metal = tier < 3 ? pal::steel : (tier < 5 ? Mix(pal::steelDark, pal::steel, 0.35) : pal::night);
  const double rb = size * (0.172 + 0.0035 * k + 0.003 * tier);  // turret body radius
  const double rBase = rb * 1.38;
  const Barrels barrels = BarrelsFor(k);
  const auto guns = GunsFor(barrels, size, tier, rBase);
  const double rim = 4.5 * u;

  if (tier == 5) Glow(cr, c, c, size * 0.49, WithAlpha(Light(pal::gold, 0.3), 0.55));
  if (tier >= 4 || k >= 7) Glow(cr, c, c, size * 0.44, WithAlpha(body, 0.18 + 0.02 * tier));

  // One shadow for the whole silhouette, so the guns and the mount read as one piece.
  SoftShadow(cr, [&](cairo_t* p) {
    BasePath(p, tier, c, rBase);
    for (const auto& g : guns) GunPath(p, g, c, barrels.brake);
  }, 0, 7 * u, 6 * u, 0.45);

  // Ornaments under the mount: spikes from the upper tiers, fins from the late levels of any tier.
  if (tier >= 3) {
    int points = 6 + 2 * (tier - 3);
    Shape(cr, [&](cairo_t* p) { Star(p, c, c, rBase * 1.16, rBase * 0.86, points, 180.0 / points); },
          Dark(body, 0.25), {rim * 0.8, 0.3, false, 0});
  }
  if (k >= 7) {
    for (int side : {-1, 1}) {
      Shape(cr, [&](cairo_t* p) {
        cairo_new_sub_path(p);
        cairo_move_to(p, c + side * rBase * 0.55, c + rBase * 0.55);
        cairo_line_to(p, c + side * rBase * 1.12, c + rBase * 1.02);
        cairo_line_to(p, c + side * rBase * 0.25, c + rBase * 0.95);
        cairo_close_path(p);
      }, Dark(body, 0.1), {rim * 0.8, 0.3, false, 0});
    }
  }

  // The mount.
  Shape(cr, [&](cairo_t* p) { BasePath(p, tier, c, rBase); }, metal, {rim, 0.35, true, 0});
  if (tier >= 2 || k >= 5) {
    int n = 8 + 2 * tier;
    for (int i = 0; i < n; ++i) {
      double a = 2 * kPi * (i + 0.5) / n - kPi / 2;
      double x = c + std::cos(a) * rBase * 0.86, y = c + std::sin(a) * rBase * 0.86;
      Shape(cr, [&](cairo_t* p) { Circle(p, x, y, 3.2 * u); }, Light(metal, 0.45), {1.5 * u, 0.4, false, 0});
    }
  }

  // Side armour plates from the middle of each tier on.
  if (k >= 4) {
    double pw = rb * 0.42, ph = rb * (1.2 + 0.05 * (k - 4));
    for (int side : {-1, 1}) {
      double x = c + side * (rb * 0.95) - pw / 2;
      Shape(cr, [&](cairo_t* p) { RoundRect(p, x, c - ph / 2 + rb * 0.15, pw, ph, pw * 0.35); }, Dark(body, 0.2),
            {rim, 0.3, true, 0});
    }
  }

  // Guns.
  for (const auto& g : guns) {
    Shape(cr, [&](cairo_t* p) { RoundRect(p, c + g.x - g.width / 2, c - g.length, g.width, g.length, g.width * 0.3); },
          pal::steelLight, {rim, 0.2, false, 0});
    // Light runs along the barrel: a centre stripe instead of a top gloss.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_rectangle(cr, c + g.x - g.width * 0.32, c - g.length + g.width * 0.4, g.width * 0.18, g.length * 0.7);
    cairo_fill(cr);
    if (tier >= 1) {
      double by = c - g.length * 0.62;
      Shape(cr, [&](cairo_t* p) { RoundRect(p, c + g.x - g.width * 0.62, by, g.width * 1.24, g.width * 0.55, 2 * u); },
            body, {rim * 0.7, 0.2, false, 0});
    }
    if (barrels.brake) {
      Shape(cr, [&](cairo_t* p) {
        RoundRect(p, c + g.x - g.width * 0.8, c - g.length, g.width * 1.6, g.width * 0.9, g.width * 0.25);
      }, Dark(metal, 0.1), {rim, 0.3, false, 0});
    } else {
      Shape(cr, [&](cairo_t* p) {
        RoundRect(p, c + g.x - g.width * 0.6, c - g.length, g.width * 1.2, g.width * 0.55, g.width * 0.2);
      }, pal::steelDark, {rim * 0.8, 0.2, false, 0});
    }
  }

  // Turret body, plating and rivets.
  Shape(cr, [&](cairo_t* p) { BodyPath(p, tier, c, rb); }, body, {rim, 0.32, true, 0});
  if (k >= 1) {
    cairo_new_path(cr);
    BodyPath(cr, tier, c, rb * 0.74);
    SetColor(cr, WithAlpha(Dark(body, 0.35), 0.8));
    cairo_set_line_width(cr, 3 * u);
    cairo_stroke(cr);
  }
  if (k >= 2) {
    int n = 4 + 2 * ((k - 2) / 2);
    for (int i = 0; i < n; ++i) {
      double a = 2 * kPi * i / n + kPi / n;
      double x = c + std::cos(a) * rb * 0.87, y = c + std::sin(a) * rb * 0.87;
      Shape(cr, [&](cairo_t* p) { Circle(p, x, y, 3.4 * u); }, Light(body, 0.55), {1.5 * u, 0.4, false, 0});
    }
  }

  // Hatch and emblem.
  double rh = rb * 0.5;
  Shape(cr, [&](cairo_t* p) { Circle(p, c, c, rh); }, Dark(body, 0.3), {rim * 0.8, 0.3, false, 0});
  Color emblem = tier == 5 ? Hex(0xFFFFFF) : pal::cream;
  Shape(cr, [&](cairo_t* p) { EmblemPath(p, k, c, rh * 0.72); }, emblem, {2.5 * u, 0.15, false, 0});
  if (tier == 5) Shape(cr, [&](cairo_t* p) { Circle(p, c, c, rh * 0.2); }, pal::red, {1.5 * u, 0.3, true, 0});
}

int BulletSize(int level) {
  level = std::clamp(level, 1, kTankLevels);
  return 28 + 2 * ((level - 1) % 10) + 4 * ((level - 1) / 10);
}

void DrawBullet(cairo_t* cr, int level, double size) {
  level = std::clamp(level, 1, kTankLevels);
  const int tier = (level - 1) / 10, k = (level - 1) % 10;
  const double c = size / 2;
  Color base = Mix(kTierColor[tier], Light(kTierColor[tier], 0.5), k / 18.0);
  Glow(cr, c, c, size * 0.5, WithAlpha(base, 0.75));
  if (tier >= 3) {
    cairo_new_path(cr);
    Star(cr, c, c, size * 0.48, size * 0.12, 4, 45.0 * (k % 2));
    SetColor(cr, WithAlpha(Light(base, 0.6), 0.75));
    cairo_fill(cr);
  }
  Shape(cr, [&](cairo_t* p) { Circle(p, c, c, size * 0.27); }, Light(base, 0.15),
        {std::max(1.5, size * 0.045), 0.35, true, 0});
  Glow(cr, c - size * 0.06, c - size * 0.06, size * 0.14, WithAlpha(pal::white, 0.9));
}

}  // namespace artgen
