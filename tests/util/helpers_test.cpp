// Object, list, text and time helpers, and the toast of the real game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>

#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "harness/AssetFolder.h"
#include "harness/GameHarness.h"
#include "locale/LocalLanguage.h"
#include "ui/Toast.h"
#include "util/ArrayUtil.h"
#include "util/Common.h"
#include "util/GameTools.h"
#include "util/QString.h"
#include "util/StringsTemplate.h"

using namespace engine;
using nlohmann::json;

namespace {

// Checks the shared helpers on small scenes built from JSON text, and the toast on a booted game.
// Tests that need objects use this fixture: SetUp registers the game's types first, then Build
// instantiates a tree in the fixture's own world, and delayed effects appear once a test advances
// that world's time. The language is set through static calls and outlives a test, so the two
// tests that change it end on code 10. Where a helper reports a problem, a LogCapture opened
// before the call picks up the line.
class Helpers : public testing::Test {
 protected:
  void SetUp() override { RegisterGameTypes(); }
  // Each call adds one more root to the same world, so a test can build several trees and combine
  // them. Malformed text makes json::parse throw, which fails the test.
  GameObject& Build(const char* text) {
    GameObject* root = Instantiate(*w, json::parse(text));
    EXPECT_NE(root, nullptr);
    return *root;
  }
  harness::TestWorld w;
};

TEST_F(Helpers, FindsChildrenByNameDirectOnesFirst) {
  // Three objects are called Deep and differ by tag, which shows the one a search picked. The
  // direct one comes last and is inactive, so it can win only because of its depth.
  GameObject& root = Build(R"({ "name": "Root", "children": [
      { "name": "A", "children": [ { "name": "Deep", "tag": "first-deep" }, { "name": "X" } ] },
      { "name": "B", "children": [ { "name": "Deep", "tag": "second-deep" } ] },
      { "name": "Deep", "tag": "direct", "active": false } ] })");
  EXPECT_EQ(Common::FindGameObjectByName(&root, "A")->name, "A");
  EXPECT_EQ(Common::FindGameObjectByName(&root, "X"), nullptr) << "direct children only";
  EXPECT_EQ(Common::FindGameObjectByName(nullptr, "A"), nullptr);
  EXPECT_EQ(Common::FindGameObjectByNameInAllChildren(&root, "Deep")->tag, "direct") << "a direct child wins, active or not";
  GameObject* a = Common::FindGameObjectByName(&root, "A");
  // X exists only below A, so the search has to go down a level. Comparing pointers proves it is
  // the same object.
  EXPECT_EQ(Common::FindGameObjectByNameInAllChildren(&root, "X"), Common::FindGameObjectByName(a, "X"));
  EXPECT_EQ(Common::FindGameObjectByNameInAllChildren(&root, "nope"), nullptr);
  EXPECT_EQ(Common::FindComponent<Transform>(&root, "B"), &Common::FindGameObjectByName(&root, "B")->transform());
  // B exists but carries no Text, so a missing component gives null just as a missing child would.
  EXPECT_EQ(Common::FindComponent<Text>(&root, "B"), nullptr);
}

TEST_F(Helpers, AddChildAndRemoveAllChildren) {
  GameObject& parent = Build(R"({ "name": "Parent", "layer": 5, "position": [3, 0, 0], "scale": 2,
      "children": [ { "name": "C1" }, { "name": "C2" } ] })");
  // Position, rotation and scale all start away from their reset values, so the checks after
  // AddChild see a real change.
  GameObject& loose = Build(R"({ "name": "Loose", "position": [9, 9, 9], "rotation": [0, 45, 0], "scale": 3 })");
  Common::AddChild(&parent, &loose, true);
  EXPECT_EQ(loose.transform().parent(), &parent.transform());
  EXPECT_EQ(loose.layer, 5);
  EXPECT_EQ(loose.transform().localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(loose.transform().localScale(), glm::vec3(1.0f));
  EXPECT_NEAR(glm::length(loose.transform().localEulerAngles()), 0.0f, 1e-4f);

  // Taken before the removal, while GetChild(0) still finds the child. A Ref turns false once its
  // object is destroyed, so it can still be asked afterwards.
  Ref<GameObject> c1(&parent.transform().GetChild(0)->gameObject());
  GameTools::RemoveAllChildren(&parent);
  EXPECT_EQ(parent.transform().childCount(), 0) << "detached at once";
  ASSERT_TRUE(c1);
  EXPECT_FALSE(c1->activeSelf());
  // Removal has two stages: the child is detached and inactive at once but lives on for a while.
  // After 0.1 s it must still exist; after 0.1 + 0.15 = 0.25 s it must be gone.
  w.RunFor(0.1);
  EXPECT_TRUE(c1) << "destroyed only after 0.2 s";
  w.RunFor(0.15);
  EXPECT_FALSE(c1);
  GameTools::RemoveAllChildren(nullptr);
}

TEST_F(Helpers, InstantiateDumpPrefersTheLanguageVariantAndFillsAtNamedTexts) {
  harness::AssetFolder assets;
  // The German table has rows for @10000 and @10001 but not for @99, which therefore keeps its
  // text. @10001 sits under an inactive box, so the filling must reach inactive objects too.
  const char* plain = R"({ "name": "Shop", "children": [
      { "name": "@10000", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "store", "fontSize": 30 } ] },
      { "name": "box", "active": false, "children": [
        { "name": "@10001", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "free" } ] } ] },
      { "name": "@99", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "kept" } ] } ] })";
  assets.Write("Things/Shop.json", plain);
  assets.Write("zh-Portuguese/Things/Shop.json", R"({ "name": "ShopPT", "children": [
      { "name": "@10000", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "loja" } ] } ] })");
  GameObject& holder = Build(R"({ "name": "Holder", "layer": 3 })");

  struct Case {
    int languageCode;
    const char* root, *first, *second;
  };
  // Codes 15 and 10 both fall back to the plain dump, but only 15 has rows to translate it with.
  // The variant for 28 has no @10001, so its second text is null and the checks on the nested
  // texts are skipped.
  const Case cases[] = {
      {15, "Shop", "Shop", "Frei"},  // no German variant: the plain one, translated
      {10, "Shop", "store", "free"},
      {28, "ShopPT", "loja", nullptr},  // a variant is used as it is
  };
  for (const Case& c : cases) {
    // The language must be set before the copy is made, because it decides both which dump is
    // loaded and which texts are filled in.
    LocalLanguage::SetLanguage(c.languageCode);
    LogCapture log;
    GameObject* copy = Common::InstantiateDump("Things/Shop", &holder, true);
    ASSERT_NE(copy, nullptr) << c.languageCode;
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << "a missing variant is no fault: " << log.lines().front().text;
    EXPECT_EQ(copy->name, c.root);
    EXPECT_EQ(copy->transform().parent(), &holder.transform());
    EXPECT_EQ(copy->layer, 3);
    EXPECT_EQ(Common::FindComponent<Text>(copy, "@10000")->text, c.first) << c.languageCode;
    if (c.second) {
      EXPECT_EQ(Common::FindComponent<Text>(copy, "@10001")->text, c.second) << c.languageCode;
      EXPECT_EQ(Common::FindComponent<Text>(copy, "@99")->text, "kept");
      EXPECT_EQ(Common::FindComponent<Text>(copy, "@10000")->fontSize, 30) << "a row of size 0 keeps the size";
    }
  }
  // Without this, code 28 from the last case would carry over into later tests.
  LocalLanguage::SetLanguage(10);
  LogCapture log;
  EXPECT_EQ(Common::InstantiateTemplate("Things/None"), nullptr);
  EXPECT_TRUE(log.Contains("Things/None"));
}

TEST(StringsTemplateTable, OnlyGermanHasRows) {
  LocalLanguage::SetLanguage(15);
  EXPECT_EQ(StringsTemplate::Tem({"@10000"})->text, "Shop");
  LocalLanguage::SetLanguage(10);
  // Without a table name the lookups follow the current language. With one they ignore it: the
  // German rows are still found below while code 10 is set.
  EXPECT_TRUE(StringsTemplate::Dic().empty());
  EXPECT_TRUE(StringsTemplate::Lis({"@"}).empty());
  EXPECT_EQ(StringsTemplate::Dic("german").size(), 2u);
  EXPECT_TRUE(StringsTemplate::Dic("english").empty());
  EXPECT_TRUE(StringsTemplate::Dic("portuguese").empty());
  EXPECT_EQ(StringsTemplate::Tem("german", {"@10001"})->text, "Frei");
  EXPECT_FALSE(StringsTemplate::Tem("english", {"@10001"}));
  // The joined key is a prefix, so "@1000" matches both @10000 and @10001. The next call looks for
  // "@1000:0" and finds nothing, whereas joining without a separator would give "@10000" and match
  // a row.
  EXPECT_EQ(StringsTemplate::Lis("german", {"@1000"}).size(), 2u);
  EXPECT_TRUE(StringsTemplate::Lis("german", {"@1000", "0"}).empty()) << "keys join with \":\"";
}

TEST(ArrayHelpers, SumsSharesJoinsAndCopies) {
  const std::vector<int> v = {4, 5, 6};
  EXPECT_EQ(ArrayUtil::SumArr(v), 15);
  EXPECT_EQ(ArrayUtil::SumList({}), 0);
  // The shares are whole numbers out of 100, and the remainder is dropped: three shares of 33 add
  // up to 99. Zero shares give an empty list instead of a division by zero.
  EXPECT_EQ(ArrayUtil::GetAvgList(3), (std::vector<int>{33, 33, 33}));
  EXPECT_EQ(ArrayUtil::GetAvgList(4), (std::vector<int>{25, 25, 25, 25}));
  EXPECT_TRUE(ArrayUtil::GetAvgList(0).empty());
  EXPECT_EQ(ArrayUtil::ContactArry(v, ", "), "4, 5, 6");
  EXPECT_EQ(ArrayUtil::ContactArry(std::vector<int>{7}, ","), "7");
  std::vector<int> into = {0, 0};
  ArrayUtil::CopyArr(into, v);
  EXPECT_EQ(into, (std::vector<int>{4, 5}));
  std::vector<int> longer = {1, 1, 1, 1};
  // Opened after the first copy, so the CopyArr line can only come from the longer target. That
  // copy stops at the source's three values and leaves the fourth element alone.
  LogCapture log;
  ArrayUtil::CopyArr(longer, v);
  EXPECT_EQ(longer, (std::vector<int>{4, 5, 6, 1}));
  EXPECT_TRUE(log.Contains("CopyArr"));

  std::vector<int> swap = {1, 2, 3};
  Common::SwapArray(std::span<int>(swap), 0, 2);
  EXPECT_EQ(swap, (std::vector<int>{3, 2, 1}));
  // Index 3 is one past the end of three elements: the swap is refused and logged, and the array
  // stays as it was.
  Common::SwapArray(std::span<int>(swap), 0, 3);
  EXPECT_EQ(swap, (std::vector<int>{3, 2, 1}));
  EXPECT_TRUE(log.Contains("SwapArray"));
}

TEST(ArrayHelpers, ShuffleIsASeededPermutationThatNeverLeavesTheFirstLast) {
  auto shuffled = [](uint64_t seed) {
    engine::Random random(seed);
    std::vector<int> list(8);
    std::iota(list.begin(), list.end(), 0);
    ArrayUtil::shuffle(list, random);
    return list;
  };
  std::set<std::vector<int>> seen;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    std::vector<int> s = shuffled(seed);
    std::vector<int> sorted = s;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    ASSERT_NE(s.back(), 0) << "the first element is put back at one of the first n-1 places";
    seen.insert(s);
  }
  // With 0 barred from the last place, 7 × 7! = 35,280 orders remain, so 200 seeds should rarely
  // repeat one. A shuffle that hardly mixes would fail here.
  EXPECT_GT(seen.size(), 150u);
  EXPECT_EQ(shuffled(5), shuffled(5));
  // A single element has no earlier place to go to, so the list must come back unchanged.
  std::vector<std::string> one = {"only"};
  ArrayUtil::shuffle(one);
  EXPECT_EQ(one, std::vector<std::string>{"only"});
}

TEST(TextHelpers, ConcatAndCompositeFormatting) {
  EXPECT_EQ(QString::Concat("Lv.", 12), "Lv.12");
  EXPECT_EQ(QString::Concat("a", std::string("b"), 'c'), "abc");
  EXPECT_EQ(QString::Concat(1, "/", 2.5, true), "1/2.5True");
  struct Case {
    std::string got;
    const char* expected;
  };
  // D counts digits without the sign, so -7 under D3 becomes four characters, "-007". A positive
  // alignment pads on the left, a negative one on the right, and doubled braces print as single
  // ones.
  const Case cases[] = {
      {QString::Format("{0}/{1}", 3, 7), "3/7"},
      {QString::Format("{1}{0}{1}", "a", "b"), "bab"},
      {QString::Format("{0:D2}:{1:D2}", 5, 30), "05:30"},
      {QString::Format("{0:D3}", -7), "-007"},
      {QString::Format("{0:F2}", 1.0 / 3), "0.33"},
      {QString::Format("{0:N0}", 1234567), "1,234,567"},
      {QString::Format("{0:N2}", -1234.5), "-1,234.50"},
      {QString::Format("[{0,5}][{1,-4}]", "ab", 1), "[   ab][1   ]"},
      {QString::Format("{{{0}}}", "x"), "{x}"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
  // The table above is already formatted by now, so the count of three covers just the faulty
  // formats below. A bad placeholder stays in the text as written, while the good ones around it
  // are still filled.
  LogCapture log;
  EXPECT_EQ(QString::Format("{0} and {1}", "one"), "one and {1}");
  EXPECT_EQ(QString::Format("{0:D2}", "text"), "{0:D2}");
  EXPECT_EQ(QString::Format("open {0", 1), "open {0");
  EXPECT_EQ(log.Count("Cannot format"), 3);
}

TEST_F(Helpers, TimesRandomKeysAndFolders) {
  using namespace std::chrono;
  // 1970 has 365 days, so this is 1 January 1971, 01:00:00.75. Converting back drops the fraction
  // and gives whole seconds.
  const Common::DateTime t = Common::ConvertFromUnixTimestamp(86400.0 * 365 + 3600.75);
  EXPECT_EQ(Common::ConvertToUnixTimestamp(t), 86400LL * 365 + 3600);
  EXPECT_EQ(year_month_day(floor<days>(t)), year_month_day(year(1971), month(1), day(1)));
  // The game's calendar: in a test world, its pinned start.
  EXPECT_EQ(Common::GetCurrentTimestamp(), harness::TestWorld::CalendarStart() / 1000);
  const Common::DateTime lateDay = Common::ConvertFromUnixTimestamp(86400.0 - 1);
  EXPECT_FALSE(Common::CheckDateChange(Common::ConvertFromUnixTimestamp(0), lateDay));
  // One second apart, yet across midnight. The next check, 31 days on, lands on 1 February: the
  // day of the month is 1 again, so comparing that number alone would miss the change.
  EXPECT_TRUE(Common::CheckDateChange(lateDay, Common::ConvertFromUnixTimestamp(86400.0)));
  EXPECT_TRUE(Common::CheckDateChange(Common::ConvertFromUnixTimestamp(0), Common::ConvertFromUnixTimestamp(86400.0 * 31)));

  // Values above r: "a" wins below 10, "c" from 10 to 29, none from 30 on.
  const std::vector<std::pair<std::string, int>> map = {{"a", 10}, {"b", 5}, {"c", 30}};
  // "b" must not turn up: an r below its 5 is also below the 10 of "a", which stands first. With
  // 30 as the bound r stays under 30, so "none" must not appear either.
  std::set<std::string> keys;
  for (int i = 0; i < 300; ++i) keys.insert(Common::RandomKey(map, 30).value_or("none"));
  EXPECT_EQ(keys, (std::set<std::string>{"a", "c"}));
  EXPECT_FALSE(Common::RandomKey(map, 1000).has_value() && Common::RandomKey(std::vector<std::pair<std::string, int>>{}, 5));

  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("bb-util-" + std::to_string(::getpid()));
  w->app().persistentDataPath = dir.string();
  std::string folder = Common::GetWritableFolderPath("shots");
  EXPECT_EQ(folder, dir.string() + "/shots");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // The checks above are EXPECTs, which carry on after a failure, so the folder is removed in that
  // case too.
  std::filesystem::remove_all(dir);
}

TEST_F(Helpers, ClipLengthsAndScreenPositions) {
  GameObject& animated = Build(R"({ "name": "Box", "components": [ { "type": "Animator", "controller": {
      "states": [ { "name": "Open box", "length": 2.5 } ] } } ] })");
  const auto* animator = animated.GetComponent<Animator>();
  EXPECT_FLOAT_EQ(GameTools::GetClipLength(animator, "Open box"), 2.5f);
  // An unknown state, a null animator and an animator without a controller all give a length of 0.
  EXPECT_FLOAT_EQ(GameTools::GetClipLength(animator, "Missing"), 0.0f);
  EXPECT_FLOAT_EQ(GameTools::GetClipLength(nullptr, "Open box"), 0.0f);
  EXPECT_FLOAT_EQ(GameTools::GetClipLength(Build(R"({ "name": "Bare", "components": [ { "type": "Animator" } ] })")
                                               .GetComponent<Animator>(),
                                           "Open box"),
                  0.0f);

  GameObject& canvas = Build(R"({ "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
      "children": [ { "name": "Layer", "components": [ { "type": "RectTransform", "sizeDelta": [400, 400], "anchoredPosition": [100, 0] } ] } ] })");
  Transform& layer = *canvas.transform().Find("Layer");
  {
    LogCapture log;
    EXPECT_EQ(GameTools::ChangePosition({0, 0, 10}, layer), glm::vec2(0.0f));
    EXPECT_TRUE(log.Contains("no main camera"));
  }
  // Added only now, because the check above needs a world without a main camera.
  Build(R"({ "name": "Cam", "tag": "MainCamera", "components": [ { "type": "Camera" } ] })");
  w.Step();
  // Straight ahead is the screen's centre (360, 640): 100 left of the layer's centre.
  glm::vec2 centre = GameTools::ChangePosition({0, 0, 10}, layer);
  // The layer's centre is at 360 + 100 = 460 across the screen, so the point at 360 becomes 360 -
  // 460 = -100 in the layer's coordinates.
  EXPECT_NEAR(centre.x, -100.0f, 0.01f);
  EXPECT_NEAR(centre.y, 0.0f, 0.01f);
  // Up and to the right in the world is up and to the right on the screen.
  glm::vec2 moved = GameTools::ChangePosition({1, 1, 10}, layer);
  EXPECT_GT(moved.x, centre.x + 10.0f);
  EXPECT_GT(moved.y, centre.y + 10.0f);
  EXPECT_NEAR(moved.x - centre.x, moved.y - centre.y, 0.01f) << "square pixels";
}

TEST(GameSceneToast, TheSceneHasAToastThatShowsMessages) {
  harness::GameHarness game;
  ASSERT_TRUE(game.Boot());
  Toast* toast = Toast::instance.get();
  ASSERT_NE(toast, nullptr);
  // Opened after the boot, so the error check at the end covers only what is logged from the
  // message on.
  LogCapture log;
  GameTools::ShowMessage("No video available", 1.2f);
  game.Step(2);
  EXPECT_TRUE(toast->isShowing);
  EXPECT_TRUE(toast->backgroundTransform->gameObject().activeInHierarchy());
  EXPECT_EQ(toast->messageTransform->GetComponent<Text>()->text, "No video available");
  // 1.5 s is longer than the 1.2 s asked for, so the toast must have closed itself by then.
  game.RunFor(1.5);
  EXPECT_FALSE(toast->isShowing);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
