// Loading by resource path: found files, atlases, and a clear single line for a missing path.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "harness/AssetFolder.h"

using namespace engine;

namespace {

// Loads texts, sprites, atlases and templates by path from a folder that the test fills itself.
// Paths are given without an extension, and a failed load answers with null or an empty sprite and
// leaves one line in the log. A sprite's size comes from the file's header at load time, while its
// pixels are decoded when the surface is first asked for, so a damaged file can fail at either
// point. The tests write their files before loading them and hold a log capture where messages are
// counted.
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
  // The answer is empty again but the count stays at 1, so code that asks for a missing icon over
  // and over does not flood the log.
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
  // The same pointer, not just equal text: a second load returns the asset already held.
  EXPECT_EQ(Resources::LoadText("CSV/TankDataConfig"), csv) << "cached";
  Sprite s = Resources::LoadSprite("UI/Sprite/icon_usd");
  ASSERT_TRUE(s);
  EXPECT_EQ(s.size(), glm::vec2(40, 20));
  // The name is the last part of the path; the path is kept whole, as it was asked for.
  EXPECT_EQ(s.name(), "icon_usd");
  EXPECT_EQ(s.path(), "UI/Sprite/icon_usd");
}

TEST(Resources, ASpriteIsSizedFromItsFileAndDecodedWhenFirstDrawn) {
  harness::AssetFolder assets;
  assets.WritePng("UI/Sprite/icon_usd.png", 40, 20, 0xFF0000FF);
  // A sound header over pixels that are not: the size is known, the pixels are not.
  assets.WritePng("UI/Sprite/good.png", 16, 8, 0x00FF00FF);
  std::string png;
  {
    std::ifstream in(assets.path() / "UI/Sprite/good.png", std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The first 33 bytes of a PNG are the 8-byte signature and the 25-byte header chunk, which holds
  // the size. The 40 bytes of x stand where the pixel data should begin, so the size of 16 by 8
  // can be read and the picture cannot.
  assets.Write("UI/Sprite/torn.png", png.substr(0, 33) + std::string(40, 'x'));
  assets.Write("UI/Sprite/empty.png", "");
  assets.Write("UI/Sprite/text.png", "not an image at all");
  LogCapture log;

  Sprite icon = Resources::LoadSprite("UI/Sprite/icon_usd");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon.size(), glm::vec2(40, 20));
  EXPECT_FALSE(icon.texture()->decoded()) << "nothing drew it yet";
  // Asking for the surface is what triggers decoding; the size read above did not.
  SDL_Surface* s = icon.texture()->surface();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 40);
  // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any machine, which is what
  // lets the next lines read them one by one.
  EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
  const auto* px = static_cast<const uint8_t*>(s->pixels);
  EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3]}), (std::vector<int>{0xFF, 0, 0, 0xFF}));
  EXPECT_EQ(icon.texture()->surface(), s) << "decoded once";

  Sprite torn = Resources::LoadSprite("UI/Sprite/torn");
  ASSERT_TRUE(torn) << "its header is sound, so layout can use it";
  EXPECT_EQ(torn.size(), glm::vec2(16, 8));
  EXPECT_EQ(log.Count("torn.png"), 0);
  // Asked three times, it answers null each time, yet the log check below still expects a single
  // message.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(torn.texture()->surface(), nullptr);
  EXPECT_EQ(log.Count("torn.png could not be read"), 1) << "said once, then drawn as nothing";

  // Without a readable header there is no size to give, so these fail at load, with an empty
  // sprite and the message at once.
  for (const char* path : {"UI/Sprite/empty", "UI/Sprite/text"}) {
    EXPECT_FALSE(Resources::LoadSprite(path)) << path;
    EXPECT_EQ(log.Count(std::string(path) + ".png could not be read"), 1) << path;
  }
}

TEST(Resources, AtlasSpritesAreFoundByTheirOwnPath) {
  harness::AssetFolder assets;
  assets.WritePng("UI/Atlas/Icons.png", 64, 32, 0x00FF00FF);
  // The sheet is 64 by 32. The last entry would reach x = 48 + 32 = 80, past the right edge, so it
  // is dropped with a message while the other two stay usable.
  assets.Write("UI/Atlas/Icons.json", R"({ "sprites": [
    { "name": "coin", "rect": [0, 0, 32, 32], "border": [4, 4, 4, 4] },
    { "name": "gem", "rect": [32, 0, 32, 32], "pivot": [0.5, 0] },
    { "name": "broken", "rect": [48, 0, 32, 32] } ] })");
  LogCapture log;
  const SpriteAtlas* atlas = Resources::LoadAtlas("UI/Atlas/Icons");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->spriteCount(), 2) << "the sprite outside the sheet is skipped";
  EXPECT_TRUE(log.Contains("broken"));
  // An atlas sprite's path is the atlas path followed by the sprite's name; there is no gem.png
  // behind it.
  Sprite gem = Resources::LoadSprite("UI/Atlas/Icons/gem");
  ASSERT_TRUE(gem);
  EXPECT_EQ(gem.pivot(), glm::vec2(0.5f, 0.0f));
  // The gem covers x from 32 to 64 of 64, which is 0.5 to 1, and the full height, 0 to 1.
  EXPECT_EQ(gem.uv(), glm::vec4(0.5f, 0.0f, 1.0f, 1.0f));
  EXPECT_EQ(Resources::LoadSprite("UI/Atlas/Icons/coin").border(), glm::vec4(4.0f));
  // The atlas exists but has no sprite of that name, so the answer is empty, as for a missing
  // file.
  EXPECT_FALSE(Resources::LoadSprite("UI/Atlas/Icons/missing"));
}

}  // namespace
