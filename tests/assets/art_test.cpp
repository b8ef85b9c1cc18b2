// The generated art: everything the manifest lists is where the game looks for it and decodes at its
// listed size, and the turrets are drawn the way the battle turns them.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/resources/Resources.h"
#include "harness/TestWorld.h"

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  unsigned char Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

// Decodes the sprite at a resource path (no extension); empty width when missing or undecodable.
Image Load(const std::string& path) {
  Image img;
  std::string file = engine::Assets::Resolve(path + ".png");
  if (file.empty()) return img;
  int w = 0, h = 0, n = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(file.c_str(), &w, &h, &n, 4), stbi_image_free);
  if (!data) return img;
  img.width = w;
  img.height = h;
  img.rgba.assign(data.get(), data.get() + static_cast<size_t>(w) * h * 4);
  return img;
}

const nlohmann::json& Sprites() {
  const nlohmann::json* manifest = engine::Assets::LoadJson("art_manifest.json");
  static const nlohmann::json empty = nlohmann::json::array();
  if (!manifest || !manifest->contains("sprites")) return empty;
  return (*manifest)["sprites"];
}

std::string Tank(int level) { return "Things/Tank/Sprites/" + std::to_string(level); }

}  // namespace

TEST(Art, EverySpriteInTheManifestDecodesAtItsListedSize) {
  const auto& sprites = Sprites();
  ASSERT_FALSE(sprites.empty()) << "art_manifest.json is missing or lists nothing";
  std::set<std::string> seen;
  for (const auto& s : sprites) {
    const std::string path = s.at("path");
    EXPECT_TRUE(seen.insert(path).second) << "listed twice: " << path;
    Image img = Load(path);
    ASSERT_GT(img.width, 0) << "missing or not a PNG: " << path;
    EXPECT_EQ(img.width, s.at("width").get<int>()) << path;
    EXPECT_EQ(img.height, s.at("height").get<int>()) << path;
    EXPECT_FALSE(s.value("purpose", "").empty()) << path;
    if (s.contains("slice")) {  // nine-slice borders must leave a middle to stretch
      auto b = s["slice"].get<std::vector<int>>();
      ASSERT_EQ(b.size(), 4u) << path;
      EXPECT_LT(b[0] + b[2], img.width) << path;
      EXPECT_LT(b[1] + b[3], img.height) << path;
    }
  }
}

TEST(Art, SpritesTheGameNamesByPathAreListedAndFound) {
  std::vector<std::string> named = {"UI/Sprite/icon_usd",     "UI/Sprite/icon_coin",   "UI/Sprite/btn_blue",
                                    "UI/Sprite/btn_pop_ad_ok", "UI/Sprite/bubble",      "UI/Sprite/guide_finger",
                                    "UI/Sprite/guide_arrow",   "UI/Sprite/guide_frame", "UI/Sprite/guide_commander"};
  for (int level = 1; level <= 60; ++level) {
    named.push_back(Tank(level));
    named.push_back("Things/Bullet/Sprites/" + std::to_string(level));
  }
  for (int gem = 10; gem <= 20; ++gem) named.push_back("UI/Sprite/gem_" + std::to_string(gem));
  std::set<std::string> listed;
  for (const auto& s : Sprites()) listed.insert(s.at("path").get<std::string>());
  harness::TestWorld world;  // textures need the current world's display
  for (const auto& path : named) {
    EXPECT_TRUE(listed.count(path)) << "not in the manifest: " << path;
    EXPECT_GT(Load(path).width, 0) << "not found or not decodable: " << path;
    EXPECT_TRUE(engine::Resources::LoadSprite(path)) << "the resource loader does not find " << path;
  }
}

// The art is drawn at twice the size it is shown at: the loader halves its native size, and takes
// the nine-slice borders from the manifest.
TEST(Art, LoadedSpritesTakeTheirDensityAndBordersFromTheManifest) {
  harness::TestWorld world;
  engine::Sprite bar = engine::Resources::LoadSprite("UI/Sprite/level_bar_bg");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar.nativeSize(), bar.size() / 2.0f);
  EXPECT_EQ(bar.border(), glm::vec4(24, 0, 24, 0));
  engine::Sprite tank = engine::Resources::LoadSprite(Tank(12));
  EXPECT_EQ(tank.nativeSize(), glm::vec2(128, 128));
}

// The battle rotates a turret about its image centre and takes "up" in the image as its aim.
TEST(Art, TurretsPointUpAndTurnAboutTheirCentre) {
  for (int level = 1; level <= 60; ++level) {
    Image img = Load(Tank(level));
    ASSERT_GT(img.width, 0) << Tank(level);
    int left = img.width, right = -1, top = img.height, bottom = -1;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (img.Alpha(x, y) > 128) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << Tank(level) << " is empty";
    const int cx = img.width / 2, cy = img.height / 2;
    EXPECT_GT(img.Alpha(cx, cy), 200) << Tank(level) << ": nothing at the pivot";
    EXPECT_LE(std::abs((cx - left) - (right + 1 - cx)), 2) << Tank(level) << ": not centred left to right";
    EXPECT_GT(cy - top, bottom - cy + img.height / 16) << Tank(level) << ": the barrels do not point up";
  }
}

TEST(Art, NeighbouringTurretLevelsLookDifferent) {
  Image prev = Load(Tank(1));
  for (int level = 2; level <= 60; ++level) {
    Image next = Load(Tank(level));
    ASSERT_EQ(next.rgba.size(), prev.rgba.size()) << Tank(level);
    size_t differing = 0;
    for (size_t i = 0; i + 3 < next.rgba.size(); i += 4) {
      for (size_t c = 0; c < 4; ++c) {
        if (std::abs(int(next.rgba[i + c]) - int(prev.rgba[i + c])) > 40) {
          ++differing;
          break;
        }
      }
    }
    double share = double(differing) / (next.rgba.size() / 4);
    EXPECT_GT(share, 0.03) << Tank(level - 1) << " and " << Tank(level) << " are nearly the same picture";
    prev = std::move(next);
  }
}

// The tutorial places its pointers by their tips: the finger's at the top centre, the arrow's at the
// bottom centre.
TEST(Art, TutorialPointersHaveTheirTipWhereTheGuidePlacesThem) {
  struct Case {
    std::string path;
    bool tipAtTop;
  };
  for (const Case& c : {Case{"UI/Sprite/guide_finger", true}, Case{"UI/Sprite/guide_arrow", false}}) {
    Image img = Load(c.path);
    ASSERT_GT(img.width, 0) << c.path;
    int tipRow = -1;
    for (int i = 0; i < img.height && tipRow < 0; ++i) {
      int y = c.tipAtTop ? i : img.height - 1 - i;
      for (int x = 0; x < img.width; ++x)
        if (img.Alpha(x, y) > 200) tipRow = y;
    }
    ASSERT_GE(tipRow, 0) << c.path << " is empty";
    int left = img.width, right = -1;
    for (int x = 0; x < img.width; ++x)
      if (img.Alpha(x, tipRow) > 200) left = std::min(left, x), right = std::max(right, x);
    EXPECT_LE(std::abs((left + right) / 2 - img.width / 2), img.width / 20) << c.path << ": tip is off centre";
    EXPECT_LT(c.tipAtTop ? tipRow : img.height - 1 - tipRow, img.height / 10) << c.path << ": tip is not at the edge";
  }
}

// The cut-out frame is stretched round controls of any size: its middle must stay clear, and the edge
// pieces must not change along the direction they are stretched, or the line would smear.
TEST(Art, TutorialFrameStretchesWithoutCoveringTheCutOut) {
  const std::string path = "UI/Sprite/guide_frame";
  Image img = Load(path);
  ASSERT_GT(img.width, 0) << path;
  std::vector<int> b;
  for (const auto& s : Sprites())
    if (s.at("path") == path && s.contains("slice")) b = s["slice"].get<std::vector<int>>();
  ASSERT_EQ(b.size(), 4u) << path << " has no nine-slice borders";
  const int x0 = b[0], y0 = b[1], x1 = img.width - b[2], y1 = img.height - b[3];
  auto same = [&](int xa, int ya, int xb, int yb) {
    for (int c = 0; c < 4; ++c) {
      int pa = img.rgba[(static_cast<size_t>(ya) * img.width + xa) * 4 + c];
      int pb = img.rgba[(static_cast<size_t>(yb) * img.width + xb) * 4 + c];
      if (std::abs(pa - pb) > 2) return false;
    }
    return true;
  };
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      ASSERT_EQ(img.Alpha(x, y), 0) << path << ": the middle is not clear at " << x << "," << y;
  unsigned char line = 0;
  for (int y = 0; y < img.height; ++y) {  // top and bottom pieces stretch sideways
    if (y >= y0 && y < y1) continue;
    for (int x = x0; x < x1; ++x) EXPECT_TRUE(same(x, y, x0, y)) << path << ": edge varies at " << x << "," << y;
    line = std::max(line, img.Alpha(x0, y));
  }
  for (int x = 0; x < img.width; ++x) {  // left and right pieces stretch up and down
    if (x >= x0 && x < x1) continue;
    for (int y = y0; y < y1; ++y) EXPECT_TRUE(same(x, y, x, y0)) << path << ": edge varies at " << x << "," << y;
  }
  EXPECT_GT(line, 200) << path << ": no solid line in the borders";
}
