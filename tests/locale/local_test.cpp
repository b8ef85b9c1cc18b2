// Texts and sprites by language: table lookups and their fallbacks, the localising components, the
// language sub-folders of sprites, the template language codes, and --lang at start-up.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/GameTypes.h"
#include "app/LoadController.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Graphic.h"
#include "harness/AssetFolder.h"
#include "harness/GameHarness.h"
#include "harness/TestWorld.h"
#include "locale/LocalComponents.h"
#include "locale/LocalLanguage.h"
#include "locale/LocalManager.h"

using nlohmann::json;

namespace {

// Builds small asset folders, or boots the whole game, and compares what the language code returns
// with tables of expected values. The Localisation fixture writes a made-up CSV and three PNGs and
// loads them through the one shared LocalManager; its tests then switch the language there before
// they look at texts, sprites or live components. The last two tests leave the fixture aside: one
// works on the static language code of LocalLanguage, the other starts the game once per option.
// Both reset their static setting at the end.
const char* kHeader = "id,CN,US,GB,DE,PT,RU,ES,UA,FR,RO,RS,TR,IT,PL\n";

// A row with the same text in every column but the ones given.
std::string Row(const std::string& id, const std::string& us, const std::string& de, const std::string& ru = "x") {
  std::string row = id;
  // The order must match kHeader, since a cell's place decides its language. Texts go between
  // quotes unescaped, so they must hold no double quote themselves.
  for (const char* col : {"CN", "US", "GB", "DE", "PT", "RU", "ES", "UA", "FR", "RO", "RS", "TR", "IT", "PL"}) {
    std::string cell = std::string(col) == "US" ? us : std::string(col) == "DE" ? de : std::string(col) == "RU" ? ru : "x";
    row += ",\"" + cell + "\"";
  }
  return row + "\n";
}

class Localisation : public testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    // The first row has no-break spaces and an empty RU cell, and the third repeats the id "hello"
    // with other texts. The lookup cases rely on all three oddities.
    assets.Write("CSV/Language.csv", std::string(kHeader) + Row("hello", "Hello\u00a0big\u00a0world", "Hallo Welt", "") +
                                         Row("play", "Play", "Spielen") + Row("hello", "Second", "Zweite"));
    // The base btn is 4x4 and the DE one 8x6, so a size check can tell which was loaded. There is
    // no DE copy of plain, which makes it the fallback case.
    assets.WritePng("UI/Sprite/btn.png", 4, 4, 0xff0000ff);
    assets.WritePng("UI/Sprite/DE/btn.png", 8, 6, 0x0000ffff);
    assets.WritePng("UI/Sprite/plain.png", 2, 2, 0x00ff00ff);
    // Must follow the writes above, because Setup is what reads the table.
    manager().Setup();
    manager().LocalizationChanged();
  }
  LocalManager& manager() { return LocalManager::Instance(); }

  // Declared before the world, so the folder is built first and outlives everything in it.
  harness::AssetFolder assets;
  harness::TestWorld w;
};

TEST_F(Localisation, TextsComeFromTheCurrentColumnAndFallBackToTheId) {
  struct Case {
    Language language;
    const char* id;
    std::string expected;
  };
  const Case cases[] = {
      {Language::US, "hello", "Hello big world"},  // no-break spaces become spaces
      {Language::DE, "hello", "Hallo Welt"},
      {Language::RU, "hello", ""},                 // an empty cell stays empty
      {Language::US, "play", "Play"},              // the first row of an id wins
      {Language::US, "nowhere", "nowhere"},        // an unknown id shows itself
      {Language::US, "", ""},
  };
  for (const Case& c : cases) {
    manager().ReplaceLanguage(c.language);
    EXPECT_EQ(manager().LocalText(c.id), c.expected) << c.id << " in " << LanguageName(c.language);
  }
}

TEST(LocalisationWithoutTable, EveryTextIsItsIdAndTheMissReported) {
  harness::AssetFolder empty;
  harness::TestWorld w;
  // Capturing has to begin before Setup, which logs the message checked below.
  engine::LogCapture log;
  LocalManager::Instance().Setup();
  EXPECT_TRUE(log.Contains(">>>>>Json / LocalLanguage 资源读取失败！"));
  // The manager is shared between tests, so this also requires Setup to drop a table that an
  // earlier test loaded.
  EXPECT_EQ(LocalManager::Instance().mLanguageData, nullptr);
  // The id's value is spelled unlike the name of its constant; the expected text follows the
  // value.
  EXPECT_EQ(LocalManager::Instance().LocalText(LanguageID::string_finish_level), "string_finish_levle");
}

TEST_F(Localisation, SceneComponentsFollowEveryLanguageChange) {
  engine::GameObject* root = engine::Instantiate(*w, json::parse(R"({ "name": "Root", "children": [
      { "name": "Label", "components": [ { "type": "Text" }, { "type": "LocalText", "mLanguageID": "play" } ] },
      { "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "Image", "sprite": "UI/Sprite/btn" },
                                        { "type": "LocalImage" } ] },
      { "name": "Field", "components": [ { "type": "SpriteRenderer", "sprite": "UI/Sprite/btn" }, { "type": "LoaclSprite" } ] } ] })"));
  ASSERT_NE(root, nullptr);
  // One step lets the new components run before their text is first read.
  w.Step();
  auto& label = *root->transform().Find("Label")->gameObject().GetComponent<engine::Text>();
  auto& icon = *root->transform().Find("Icon")->gameObject().GetComponent<engine::Image>();
  auto& field = *root->transform().Find("Field")->gameObject().GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(label.text, "Play");

  manager().ReplaceLanguage(Language::DE);
  EXPECT_EQ(label.text, "Spielen");
  EXPECT_EQ(icon.sprite.path(), "UI/Sprite/DE/btn");
  EXPECT_EQ(icon.rectTransform()->sizeDelta(), glm::vec2(8, 6));  // native size by default
  EXPECT_EQ(field.sprite.path(), "UI/Sprite/DE/btn");

  // A disabled text catches up when it is enabled again.
  label.gameObject().SetActive(false);
  manager().ReplaceLanguage(Language::US);
  EXPECT_EQ(icon.sprite.path(), "UI/Sprite/btn");
  EXPECT_EQ(field.sprite.path(), "UI/Sprite/btn");
  manager().ReplaceLanguage(Language::DE);
  // The label already read "Spielen" before it was switched off, so without this marker the check
  // below would pass even if enabling refreshed nothing.
  label.text = "stale";
  label.gameObject().SetActive(true);
  EXPECT_EQ(label.text, "Spielen");

  // Destroyed components leave the listeners.
  w->Destroy(*root);
  w.Step();
  // Nothing is expected of the result. The call notifies the listeners once more, and one left
  // behind would be reached after its component is gone.
  manager().ReplaceLanguage(Language::US);
}

TEST_F(Localisation, SpritesComeFromTheLanguageFolderFirst) {
  struct Case {
    Language language;
    const char* name;
    std::string path;  // empty: no sprite
  };
  const Case cases[] = {
      {Language::US, "btn", "UI/Sprite/btn"},
      {Language::DE, "btn", "UI/Sprite/DE/btn"},
      {Language::RU, "btn", "UI/Sprite/btn"},  // no RU variant: the base one
      {Language::DE, "plain", "UI/Sprite/plain"},
      {Language::DE, "nothing", ""},
  };
  // One capture spans all five lookups, so the count of 1 below also proves that the RU and DE
  // fallbacks logged no miss.
  engine::LogCapture log;
  for (const Case& c : cases) {
    manager().ReplaceLanguage(c.language);
    engine::Sprite s = manager().LoadLocalSprite("UI/Sprite/", c.name);
    EXPECT_EQ(s ? s.path() : "", c.path) << c.name << " in " << LanguageName(c.language);
  }
  // Only a sprite missing altogether is worth a line; an absent language variant is normal.
  EXPECT_EQ(log.Count("Resource not found"), 1);
  EXPECT_TRUE(log.Contains("UI/Sprite/nothing"));
}

TEST(LocalLanguageCodes, OnlyGermanAndPortugueseAreToldApartFromEnglish) {
  struct Case {
    int code;
    const char* language;
    const char* path;
  };
  // Codes 10, 15 and 28 each add a folder prefix. Codes 0 and 16 also answer "english" but leave
  // the path bare, so the path and not the language tells 10 from them.
  const Case cases[] = {{10, "english", "zh-English/Things/Gift"},
                        {15, "german", "zh-German/Things/Gift"},
                        {28, "portuguese", "zh-Portuguese/Things/Gift"},
                        {0, "english", "Things/Gift"},
                        {16, "english", "Things/Gift"}};
  // The code is static, so the value found is kept and restored after the loop.
  const int saved = LocalLanguage::Language;
  for (const Case& c : cases) {
    LocalLanguage::SetLanguage(c.code);
    EXPECT_EQ(LocalLanguage::GetLanguage(), c.language) << c.code;
    EXPECT_EQ(LocalLanguage::GetTemplateLanguageFilePath("Things/Gift"), c.path) << c.code;
  }
  LocalLanguage::SetLanguage(saved);
}

// --lang: the start-up language is US, then the option's language if it names one.
TEST(StartLanguage, TheOptionSwitchesTheLanguageOnceStartUpHasSetUs) {
  struct Case {
    const char* option;
    Language expected;
    bool warned;
  };
  const Case cases[] = {{"", Language::US, false}, {"DE", Language::DE, false}, {"cn", Language::CN, false},
                        {"XX", Language::US, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    // Set before Boot, which applies it. The harness below lives for one pass of the loop, so each
    // option meets a newly started game.
    LoadController::startLanguage = c.option;
    engine::LogCapture log;
    harness::GameHarness game;
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(LocalManager::Instance().language(), c.expected);
    EXPECT_EQ(log.Contains("No language \"XX\""), c.warned);
    // The shipped table answers in that language.
    std::string done = LocalManager::Instance().LocalText(LanguageID::string_continue);
    EXPECT_FALSE(done.empty());
    // LocalText hands back the id when it finds no row, so a text that differs from the id shows
    // that the row was found.
    EXPECT_NE(done, LanguageID::string_continue);
  }
  LoadController::startLanguage.clear();
}

}  // namespace
