// Loading by resource path: found files, atlases, and a clear single line for a missing path.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "harness/AssetFolder.h"

using namespace engine;

namespace {

TEST(Resources, MissingPathsAnswerEmptyAndLogOnceEach) {
  harness::AssetFolder assets;
  LogCapture log;
  EXPECT_EQ(Resources::LoadText("CSV/NoSuchTable"), nullptr);
  EXPECT_FALSE(Resources::LoadSprite("UI/Sprite/no_such_icon"));
  EXPECT_EQ(Resources::LoadAtlas("UI/NoAtlas"), nullptr);
  EXPECT_EQ(Resources::LoadTemplate("Things/NoTank"), nullptr);
  for (const char* path : {"CSV/NoSuchTable", "UI/Sprite/no_such_icon", "UI/NoAtlas", "Things/NoTank"}) {
    EXPECT_EQ(log.Count(path), 1) << path;
  }
  EXPECT_FALSE(Resources::LoadSprite("UI/Sprite/no_such_icon"));
  EXPECT_EQ(log.Count("UI/Sprite/no_such_icon"), 1) << "asked again, not reported again";
}

TEST(Resources, TextsAndSpritesLoadByPathWithoutExtension) {
  harness::AssetFolder assets;
  assets.Write("CSV/TankDataConfig.csv", "level,price\n1,100\n");
  assets.WritePng("UI/Sprite/icon_usd.png", 40, 20, 0xFF0000FF);
  const TextAsset* csv = Resources::LoadText("CSV/TankDataConfig");
  ASSERT_NE(csv, nullptr);
  EXPECT_EQ(csv->text, "level,price\n1,100\n");
  EXPECT_EQ(Resources::LoadText("CSV/TankDataConfig"), csv) << "cached";
  Sprite s = Resources::LoadSprite("UI/Sprite/icon_usd");
  ASSERT_TRUE(s);
  EXPECT_EQ(s.size(), glm::vec2(40, 20));
  EXPECT_EQ(s.name(), "icon_usd");
  EXPECT_EQ(s.path(), "UI/Sprite/icon_usd");
}

TEST(Resources, AtlasSpritesAreFoundByTheirOwnPath) {
  harness::AssetFolder assets;
  assets.WritePng("UI/Atlas/Icons.png", 64, 32, 0x00FF00FF);
  assets.Write("UI/Atlas/Icons.json", R"({ "sprites": [
    { "name": "coin", "rect": [0, 0, 32, 32], "border": [4, 4, 4, 4] },
    { "name": "gem", "rect": [32, 0, 32, 32], "pivot": [0.5, 0] },
    { "name": "broken", "rect": [48, 0, 32, 32] } ] })");
  LogCapture log;
  const SpriteAtlas* atlas = Resources::LoadAtlas("UI/Atlas/Icons");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->spriteCount(), 2) << "the sprite outside the sheet is skipped";
  EXPECT_TRUE(log.Contains("broken"));
  Sprite gem = Resources::LoadSprite("UI/Atlas/Icons/gem");
  ASSERT_TRUE(gem);
  EXPECT_EQ(gem.pivot(), glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(gem.uv(), glm::vec4(0.5f, 0.0f, 1.0f, 1.0f));
  EXPECT_EQ(Resources::LoadSprite("UI/Atlas/Icons/coin").border(), glm::vec4(4.0f));
  EXPECT_FALSE(Resources::LoadSprite("UI/Atlas/Icons/missing"));
}

}  // namespace
