// The debug panel through the running game: its HUD button shows only in a debug run, each value
// handler answers empty, unreadable and out-of-range text with its message and writes only values
// it accepts, and the text fields take typing, the IME and pastes from the input layer's SDL events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "config/GameConfig.h"
#include "config/GameConst.h"
#include "data/PlayerManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "harness/Fingers.h"
#include "harness/GameHarness.h"
#include "harness/Offscreen.h"
#include "harness/PanelShots.h"
#include "panels/DebugPanel.h"
#include "panels/MenuPanel.h"
#include "ui/Toast.h"
#include "ui/UIPanelManager.h"

namespace {

// Returns a reference into the player singleton, so a read made through it after a button press
// sees what the handler has just written.
GameData& Data() { return PlayerManager::Instance().mPlayerData; }
using harness::Centre;

// A debug run of the game, or a player's run.
struct DebugRun {
  // The debug flag is set only around Boot and cleared straight after, so a later run in the same
  // process does not inherit it. A constructor cannot use ASSERT, so the result is kept in
  // `booted` for each test to assert first; after a failed boot `hud` and `panel` stay null.
  explicit DebugRun(bool debug = true) {
    GameConst::IsDebug = debug;
    booted = game.Boot();
    GameConst::IsDebug = false;
    if (!booted) return;
    hud = UIPanelManager::Instance()->GetPanel<MenuPanel>();
    panel = UIPanelManager::Instance()->GetPanel<DebugPanel>();
  }

  // Null when the HUD or the path is missing, so a test can assert on the button before it taps
  // it.
  engine::GameObject* DebugButton() {
    engine::Transform* t = hud ? hud->transform().Find("HUD/BtnDebug") : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  // The half second after the tap lets the game react before the caller checks anything.
  void Tap(const engine::GameObject& o) {
    harness::Tap(game, Centre(o));
    game.RunFor(0.5);
  }
  engine::GameObject& Child(const std::string& path) {
    engine::Transform* t = panel->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  engine::InputField& Field(const std::string& row) {
    return *Child("bg/rows/" + row + "/input").GetComponent<engine::InputField>();
  }

  // SDL's events, as a window hands them to the game.
  void Send(const SDL_Event& e) {
    // One step follows each event, so a caller can check the field as soon as Send returns.
    game->DispatchEvent(e);
    game.Step();
  }
  void Type(const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event is zeroed and the copy stops one byte short of the buffer, so the text always ends
    // in a null.
    std::strncpy(e.text.text, text.c_str(), sizeof(e.text.text) - 1);
    Send(e);
  }
  void Compose(const std::string& text, int cursor) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strncpy(e.edit.text, text.c_str(), sizeof(e.edit.text) - 1);
    e.edit.start = cursor;
    Send(e);
  }
  void Key(SDL_Keycode key, uint16_t mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    Send(e);
  }

  // Types `text` into a row's field and presses its button; answers the message shown.
  std::string Enter(const std::string& row, const std::string& text) {
    // The tap gives the field the focus, without which it would hear neither the backspaces nor
    // the text. Whatever an earlier case left there is deleted first; the limit of 40 keeps a
    // field that never empties from hanging the test.
    engine::InputField& field = Field(row);
    Tap(field.gameObject());
    EXPECT_TRUE(field.isFocused()) << row;
    for (int i = 0; i < 40 && !field.text().empty(); ++i) Key(SDLK_BACKSPACE);
    if (!text.empty()) Type(text);
    // The field holds at most 24 characters, which the longest number in the table fills exactly.
    // substr counts bytes, so this check suits ASCII input only.
    EXPECT_EQ(field.text(), text.substr(0, 24));
    Tap(Child("bg/rows/" + row + "/btn"));
    // Read before the wait below, while the toast is still up. No toast gives an empty string,
    // which is how the case table marks an accepted value.
    std::string shown = Toast::instance->isShowing ? ToastText() : std::string();
    game.RunFor(1.6);  // the toast goes, so the next message shows
    return shown;
  }
  std::string ToastText() { return Toast::instance->messageTransform->gameObject().GetComponent<engine::Text>()->text; }

  // The harness owns the running game; `hud` and `panel` below are borrowed pointers, valid only
  // while it lives.
  harness::GameHarness game;
  bool booted = false;
  MenuPanel* hud = nullptr;
  DebugPanel* panel = nullptr;
};

TEST(DebugPanel, TheButtonShowsOnlyInADebugRunAndOpensThePanel) {
  // Each pass boots its own game, which is gone before the next pass starts. The button exists in
  // both runs; only whether it is active differs.
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "--debug" : "a player's run");
    DebugRun run(debug);
    ASSERT_TRUE(run.booted);
    ASSERT_NE(run.DebugButton(), nullptr);
    EXPECT_EQ(run.DebugButton()->activeInHierarchy(), debug);
    if (!debug) continue;
    run.Tap(*run.DebugButton());
    EXPECT_TRUE(run.panel->IsOpen());
    run.Tap(run.Child("bg/back"));
    EXPECT_FALSE(run.panel->IsOpen());
  }
}

TEST(DebugPanel, EachHandlerWritesOnlyWhatItAccepts) {
  DebugRun run;
  ASSERT_TRUE(run.booted);
  run.Tap(*run.DebugButton());
  ASSERT_TRUE(run.panel->IsOpen());
  using Read = std::function<std::string()>;
  // Every reader turns its value into text, so one table can hold big numbers, floats and ints
  // alike. Coins go through std::to_string, which prints six decimals: 2.5 reads back as
  // "2.500000".
  const Read chips = [] { return Data().GetChips().ToString(); };
  const Read coins = [] { return std::to_string(Data().GetCoins()); };
  const Read score = [] { return Data().GetSocre().ToString(); };
  const Read keys = [] { return std::to_string(Data().mKey); };
  const Read merge = [] { return std::to_string(Data().mMergeLevel); };
  const Read level = [] { return std::to_string(Data().mLevel); };
  const Read stage = [] { return std::to_string(Data().mStage); };
  const Read ads = [] { return std::to_string(Data().mGet_ads_times); };
  const Read tanks = [] { return std::to_string(Data().mGet_tanks_times); };
  const Read cubes = [] { return std::to_string(Data().mDie_cubes); };
  const Read pace = [] { return std::to_string(GameConfig::Values().GameTimeScale); };
  // The cases run in order on one booted game, so a value accepted by one row is the starting
  // point of the next row for the same field.
  struct Case {
    const char* row;
    const char* input;
    const char* message;  // "" when the value is taken
    Read read;
    const char* after;    // nullptr: unchanged
  };
  // The refused values sit on the edges: 0 and 61 fall just outside 1 to 60 while 60 is taken,
  // 1e40 is beyond a float, and 99999999999 is beyond a 32-bit int. Once DieCubes stands at
  // 2147483647, even 1 more is refused because the sum would not fit.
  const Case cases[] = {
      {"Chips", "", "请输入筹码", chips, nullptr},
      {"Chips", "12x", "输入筹码不合法", chips, nullptr},
      {"Chips", "0", "请输入正数筹码", chips, nullptr},
      {"Chips", "-5", "请输入正数筹码", chips, nullptr},
      {"Chips", "123456789012345678901234", "", chips, "123456789012345678901234"},
      {"Coins", "abc", "输入美金不合法", coins, nullptr},
      {"Coins", "nan", "输入美金不合法", coins, nullptr},
      {"Coins", "1e40", "输入美金不合法", coins, nullptr},
      {"Coins", "-2.5", "请输入正数美金", coins, nullptr},
      {"Coins", "2.5", "", coins, "2.500000"},
      {"Score", " 77 ", "", score, "77"},
      {"Score", "1.5", "输入积分不合法", score, nullptr},
      {"Key", "", "请输入数量", keys, nullptr},
      {"Key", "0", "请输入正数", keys, nullptr},
      {"Key", "99999999999", "输入数量不合法", keys, nullptr},
      {"Key", "7", "", keys, "7"},
      {"Level", "61", "请输入(1~60)范围内等级", merge, nullptr},
      {"Level", "12", "", merge, "12"},
      {"UserLevel", "0", "请输入(1~60)范围内等级", level, nullptr},
      {"UserLevel", "3.0", "输入等级不合法", level, nullptr},
      {"UserLevel", "60", "", level, "60"},
      {"UserStage", "", "请输入阶段", stage, nullptr},
      {"UserStage", "6", "请输入(1~60)范围内等级", stage, nullptr},
      {"UserStage", "4", "", stage, "4"},
      {"AdsTimes", "", "请输入广告次数", ads, nullptr},
      {"AdsTimes", "-1", "输入次数不合法", ads, nullptr},
      {"AdsTimes", "15", "", ads, "15"},
      {"AdsTanksTimes", "4", "", tanks, "4"},
      {"DieCubes", "x", "输入数量不合法", cubes, nullptr},
      {"DieCubes", "2147483647", "", cubes, "2147483647"},
      {"DieCubes", "1", "输入数量不合法", cubes, nullptr},
      {"TimeScale", "", "请输入倍数", pace, nullptr},
      {"TimeScale", "10", "倍数过大/小(1-10)", pace, nullptr},
      {"TimeScale", "0.5", "倍数过大/小(1-10)", pace, nullptr},
      {"TimeScale", "inf", "输入倍数不合法", pace, nullptr},
      {"TimeScale", "2", "", pace, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << " \"" << c.input << "\"");
    // Entered bricks add to the count, so it must start at 0 for the largest int to fit. This
    // comes before `before` is read.
    if (std::string(c.row) == "DieCubes" && std::string(c.input) == "2147483647") Data().mDie_cubes = 0;
    const std::string before = c.read();
    EXPECT_EQ(run.Enter(c.row, c.input), c.message);
    EXPECT_EQ(c.read(), c.after ? std::string(c.after) : before);
  }
}

TEST(DebugPanel, TheAdsSwitchAndTenKeys) {
  DebugRun run;
  ASSERT_TRUE(run.booted);
  run.Tap(*run.DebugButton());
  // Looks the text up at each call, so it gives the label as it is after the latest tap.
  auto label = [&] { return run.panel->adBtn->gameObject().GetComponentInChildren<engine::Text>(true)->text; };
  EXPECT_EQ(label(), "当前有广告");
  run.Tap(run.panel->adBtn->gameObject());
  EXPECT_FALSE(GameConfig::Values().ADToggle);
  EXPECT_EQ(label(), "当前无广告");
  const int keys = Data().mKey;
  run.Tap(run.Child("bg/AddKey"));
  EXPECT_EQ(Data().mKey, keys + 10);
  // The config is a singleton that outlives this run, so the switch is put back on for the tests
  // that follow.
  GameConfig::Instance()->ADToggle = true;
}

// Typing, the caret's keys, a paste of the clipboard's first line and an IME's composition, all as
// SDL events through the input layer; a field without the focus hears none of them.
TEST(DebugPanel, TheTextFieldTakesTypingPastesAndTheIme) {
  DebugRun run;
  ASSERT_TRUE(run.booted);
  harness::Offscreen screen(run.game);
  harness::PanelShots shots(screen);
  run.Tap(*run.DebugButton());
  shots.Save("DebugPanel");
  engine::InputSystem& input = *run.game->GetSystem<engine::InputSystem>();
  // Replaces the real clipboard, so the paste does not depend on the machine. The second line must
  // not reach the field.
  input.clipboard = [] { return std::string("42\nsecond line"); };
  engine::InputField& field = run.Field("Score");
  engine::InputField& other = run.Field("Chips");

  run.Type("9");
  EXPECT_EQ(field.text(), "") << "no field has the focus";
  run.Tap(field.gameObject());
  ASSERT_TRUE(field.isFocused());
  EXPECT_EQ(input.textInputOwner(), &field);
  run.Type("12");
  run.Type("3");
  // "123" loses its 3, the caret steps left to stand between 1 and 2, and pasting "42" there gives
  // "1422".
  run.Key(SDLK_BACKSPACE);
  run.Key(SDLK_LEFT);
  run.Key(SDLK_v, KMOD_LCTRL);
  EXPECT_EQ(field.text(), "1422");
  // The paste left the caret before the last 2; End moves it behind, so the composition appears
  // after "1422".
  run.Key(SDLK_END);
  // Chinese: the pinyin composes at the caret, the backspace belongs to the IME meanwhile, and the
  // commit replaces the composition.
  run.Compose("ni", 2);
  // The composition is kept apart from the field's text and only drawn with it, until the commit
  // makes it part of the text.
  EXPECT_EQ(field.composition(), "ni");
  EXPECT_EQ(field.textComponent->text, "1422ni");
  run.Key(SDLK_BACKSPACE);
  run.Type("你好");
  EXPECT_EQ(field.composition(), "");
  EXPECT_EQ(field.text(), "1422你好");
  run.Key(SDLK_BACKSPACE);
  // The removed character takes three bytes in UTF-8, so deleting a single byte would leave broken
  // text.
  EXPECT_EQ(field.text(), "1422你") << "a backspace removes a whole character";
  shots.Save("DebugPanel_typing");

  run.Tap(other.gameObject());
  EXPECT_FALSE(field.isFocused());
  EXPECT_TRUE(other.isFocused());
  run.Type("5");
  EXPECT_EQ(other.text(), "5");
  EXPECT_EQ(field.text(), "1422你");
  // Return gives up the focus and the input layer's text owner with it, so the "6" typed next
  // reaches no field.
  run.Key(SDLK_RETURN);
  EXPECT_FALSE(other.isFocused());
  EXPECT_EQ(input.textInputOwner(), nullptr);
  run.Type("6");
  EXPECT_EQ(other.text(), "5");
}

}  // namespace
