// The game in Chinese shows no English: every visible text, on the main screen, in a running battle
// and in each battle pop-up, is Chinese apart from numbers (with their K/M/aa suffixes and X
// multipliers), "$" and the Latin words the Chinese column of the table itself keeps.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/LoadController.h"
#include "config/CSVSerializer.h"
#include "engine/core/Assets.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Graphic.h"
#include "harness/GameHarness.h"
#include "locale/LanguageID.h"
#include "locale/LocalManager.h"
#include "panels/BossPanels.h"
#include "panels/ElitePanels.h"
#include "panels/MenuPanel.h"
#include "panels/StageRewardPanel.h"
#include "ui/UIPanelManager.h"

namespace {

// Scans the texts on screen for English letters and names the object behind each text that has
// some. LatinLeft strips numbers and kept words from a text, EnglishOnScreen applies it to the
// enabled Text and TextMesh components of active objects, and PathOf gives the scene path for the
// message. The fixture sets the start language before a test loads anything, so the order is
// SetUp, then loading, then the scan. The last test checks LatinLeft alone, without a game.
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name;
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

// The Latin words the Chinese column uses itself (a country code, say).
std::set<std::string> KeptLatinWords() {
  std::set<std::string> kept;
  // If the table cannot be read, the set stays empty and no Latin word is excused.
  auto text = engine::Assets::ReadText("CSV/Language.csv");
  if (!text) return kept;
  const auto table = CSVSerializer::ParseCSV(*text);
  // Row 0 is the heading and is skipped, otherwise the column names would count as kept words.
  for (size_t r = 1; r < table.size(); ++r) {
    if (table[r].size() < 2) continue;
    const std::string& cn = table[r][1];
    std::string word;
    // The added space ends a word that stands at the very end of the cell; without it that word
    // would be lost.
    for (char ch : cn + " ") {
      if (std::isalpha(static_cast<unsigned char>(ch))) word += ch;
      else if (!word.empty()) kept.insert(std::exchange(word, ""));
    }
  }
  return kept;
}

// What is left of a text once numbers, "$" and the kept words are taken out; empty when none of it
// is an English letter.
std::string LatinLeft(const std::string& text, const std::set<std::string>& kept) {
  // Takes an optional X, the digits with their separators, and then "aa" or a single letter, so
  // "1.25K", "X3" and "12aa" vanish whole. "Lv3" loses just the 3 and leaves "Lv". A space goes in
  // place of the number so that the letters on both sides do not join into one word.
  static const std::regex number(R"([Xx]?[0-9][0-9.,:/%]*(aa|[A-Za-z])?)");
  std::string rest = std::regex_replace(text, number, " ");
  std::string left, word;
  for (char ch : rest + " ") {
    // The cast keeps bytes above 127 from reaching isalpha as negative values. In the default C
    // locale the bytes of a Chinese character are not letters, so they end a word as a space does.
    if (std::isalpha(static_cast<unsigned char>(ch))) {
      word += ch;
    } else if (!word.empty()) {
      // The comparison is by whole word and case: with "CN" kept, "cn" would still be reported.
      if (!kept.count(word)) left += (left.empty() ? "" : " ") + word;
      word.clear();
    }
  }
  return left;
}

class ChineseScreen : public ::testing::Test {
 protected:
  void SetUp() override { LoadController::startLanguage = "CN"; }
  // The setting is static and would otherwise carry over into later tests of the same process.
  void TearDown() override { LoadController::startLanguage.clear(); }

  // Every text on screen now that still holds an English word, with where it is.
  std::vector<std::string> EnglishOnScreen(const std::string& when) {
    std::vector<std::string> found;
    auto check = [&](const engine::GameObject& object, const std::string& text) {
      std::string left = LatinLeft(text, kept);
      if (!left.empty()) found.push_back(when + ": " + PathOf(object) + " shows \"" + text + "\" (" + left + ")");
    };
    std::vector<engine::Text*> texts;
    (*game).FindObjectsOfType(texts);
    for (engine::Text* t : texts) {
      if (t->enabled() && t->gameObject().activeInHierarchy()) check(t->gameObject(), t->text);
    }
    std::vector<engine::TextMesh*> labels;
    (*game).FindObjectsOfType(labels);
    for (engine::TextMesh* t : labels) {
      if (t->enabled() && t->gameObject().activeInHierarchy()) check(t->gameObject(), t->text);
    }
    return found;
  }

  harness::GameHarness game;
  std::set<std::string> kept = KeptLatinWords();
};

TEST_F(ChineseScreen, NoEnglishWhileLoading) {
  ASSERT_TRUE((*game).scenes().LoadScene("LoadScene"));
  game.Step();
  game.Step();
  // Guards the scan: had loading already moved on, another scene would be judged under this name.
  ASSERT_EQ((*game).scenes().activeScene().name(), "LoadScene");
  std::vector<std::string> english = EnglishOnScreen("the loading screen");
  // The message is built only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(english.empty()) << english.front();
}

TEST_F(ChineseScreen, NoEnglishOnTheMainScreenInBattleOrInAnyBattlePopUp) {
  ASSERT_TRUE(game.Boot());
  ASSERT_EQ(LocalManager::Instance().language(), Language::CN);
  UIPanelManager& ui = *UIPanelManager::Instance();
  struct Step {
    const char* when;
    std::function<void()> show;
  } steps[] = {
      {"the main screen after start-up", [] {}},
      {"a battle 20 s in", [&] { game.RunFor(20); }},
      {"the level's cash toast", [&] { ui.GetPanel<MenuPanel>()->OnClickLevelReward(); }},
      {"the stage reward", [&] { ui.ShowUI<StageRewardPanel>(1, 2); }},
      {"the boss warning", [&] { ui.ShowUI<BossComingPanel>(AnimationType::None); }},
      {"the boss beaten", [&] { ui.ShowUI<BossSuccessPanel>(1); }},
      {"the level failed", [&] { ui.ShowUI<LevelFailedPanel>(false); }},
      {"the level failed with a free speed-up", [&] { ui.ShowUI<LevelFailedPanel>(true); }},
      {"an elite coming", [&] { ui.ShowUI<EliteComingPanel>(4, std::string("$1.5")); }},
      {"an elite broken", [&] { ui.ShowUI<EliteRewardPanel>(5, 30000.0f); }},
  };
  std::vector<std::string> english;
  for (const Step& step : steps) {
    step.show();
    // Gives the pop-up a moment to appear and fill its texts before the scan.
    game.RunFor(0.3);
    for (std::string& line : EnglishOnScreen(step.when)) english.push_back(std::move(line));
  }
  // Findings of all steps are gathered first, so one run lists each offending text and not just
  // those of the first bad screen.
  std::string report;
  for (const std::string& line : english) report += "\n  " + line;
  EXPECT_TRUE(english.empty()) << "English in the Chinese game:" << report;
}

TEST(ChineseScreenCheck, NumbersAndDollarsPassWordsDoNot) {
  const std::set<std::string> kept = {"CN"};
  struct Case {
    const char* text;
    const char* left;
  } cases[] = {
      {"1.25K", ""}, {"$0.50", ""}, {"X3", ""}, {"12aa", ""}, {"3-2", ""}, {"00:04:59", ""}, {"CN", ""},
      {"第3关", ""}, {"Lv3", "Lv"}, {"LEVEL.4", "LEVEL"}, {"加载中…Loading", "Loading"},
  };
  for (const Case& c : cases) EXPECT_EQ(LatinLeft(c.text, kept), c.left) << c.text;
}

}  // namespace
