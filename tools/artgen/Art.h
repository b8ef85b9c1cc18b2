#pragma once
// The catalogue of every sprite the game loads, and the drawers behind it.
#include <cairo.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

inline constexpr int kTankLevels = 60;
inline constexpr int kTankSize = 256;
// The program icon's sizes: the hicolor theme's usual steps.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

struct Sprite {
  std::string path;  // resource path without extension ("Things/Tank/Sprites/12")
  int width = 0, height = 0;
  std::string purpose;
  std::array<int, 4> slice{};  // nine-slice borders (left, top, right, bottom) in pixels; zero when unsliced
  std::function<void(cairo_t*, double w, double h)> draw;
};

std::vector<Sprite> Catalogue();

// A top-down turret with its barrels pointing up, centred so it turns about the image centre.
void DrawTank(cairo_t* cr, int level, double size);
// A bullet's pixel size grows with the level, so bigger tanks visibly fire heavier rounds.
int BulletSize(int level);
void DrawBullet(cairo_t* cr, int level, double size);
// The rewarded video's sponsor card and its buttons.
void AddVideoSprites(std::vector<Sprite>& list);
// The tutorial's host, pointers and cut-out frame.
void AddGuideSprites(std::vector<Sprite>& list);
// The cash and chip elite bricks.
void AddEliteSprites(std::vector<Sprite>& list);
// The gold rush's spout, floor and platforms.
void AddGoldRushSprites(std::vector<Sprite>& list);
// The gems list's progress bar.
void AddSafeBoxSprites(std::vector<Sprite>& list);
// The merge level-up's fireworks.
void AddMergeUpSprites(std::vector<Sprite>& list);
// The lucky wheel, its pointer, hub and button.
void AddSpinSprites(std::vector<Sprite>& list);
// The tank shop's frame, row card, buttons and padlock.
void AddShopSprites(std::vector<Sprite>& list);
// The check-in days and the brick challenge.
void AddCheckInSprites(std::vector<Sprite>& list);
// The program icon in every size a desktop menu asks for.
void AddIconSprites(std::vector<Sprite>& list);

}  // namespace artgen
