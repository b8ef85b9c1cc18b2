// Typed events and the subscriptions that end with their owners: what a wrong shape does not compile,
// what a handle does when it goes, and the HUD leaving the running game without a trace on the bus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "harness/GameHarness.h"
#include "panels/MenuPanel.h"
#include "tables/BattleTypes.h"
#include "ui/UIPanelManager.h"

namespace {

using namespace GEventConst;
using LM::Delegate;
using LM::EventCenter;

// ---- the shapes the compiler accepts ----

template <class E, class... A>
concept CanDispatch = requires(EventCenter& bus, E e, const A&... a) { bus.Dispatch(e, a...); };
template <class E, class C>
concept CanAdd = requires(EventCenter& bus, E e, const C& c) { bus.Add(e, c); };
template <class E, class M>
concept CanSubscribe = requires(EventCenter& bus, E e, M m) { bus.Subscribe(e, m); };

struct Hearer {
  void OnInt(int) {}
  void OnBool(bool) {}
  void OnPrice(bool, bool, const std::string&) {}
};
template <class E, class M>
concept CanSubscribeMember = requires(EventCenter& bus, E e, Hearer* h, M m) { bus.Subscribe(e, h, m); };

using Score = decltype(gUpdateScore);
using Location = decltype(gUpdateTankLocation);
using GoldRush = decltype(gUpdateGoldRushTime);
using LevelUi = decltype(gUpdateLevelUI);

static_assert(CanDispatch<Score, bool, bool>);
static_assert(!CanDispatch<Score, int, bool>, "an int is no flag");
static_assert(!CanDispatch<Score, bool>, "too few arguments");
static_assert(!CanDispatch<Score, bool, bool, bool>, "too many arguments");
static_assert(CanDispatch<Location, bool, bool, std::string>);
static_assert(!CanDispatch<Location, bool, bool, const char*>, "the price is a string");
static_assert(CanDispatch<LevelUi, int, int, StageState>);
static_assert(!CanDispatch<LevelUi, int, int, int>, "the state is not a number");
static_assert(!CanDispatch<decltype(gMergeLevelUp), int>);
static_assert(CanDispatch<int, int>, "a plain id is checked when it runs");

static_assert(CanAdd<Score, Delegate<void, bool, bool>>);
static_assert(!CanAdd<Score, Delegate<void, int>>);
static_assert(!CanAdd<decltype(gUpdateKeys), Delegate<void, int>>);
static_assert(CanAdd<int, Delegate<void, int>>);

static_assert(CanSubscribeMember<GoldRush, void (Hearer::*)(int)>);
static_assert(!CanSubscribeMember<GoldRush, void (Hearer::*)(bool)>);
static_assert(CanSubscribeMember<Location, void (Hearer::*)(bool, bool, const std::string&)>);
static_assert(!CanSubscribeMember<Score, void (Hearer::*)(bool, bool, const std::string&)>);
static_assert(CanSubscribe<GoldRush, void (*)(int)>);
static_assert(!CanSubscribe<GoldRush, void (*)(const std::string&)>);
static_assert(!CanSubscribe<decltype(gHideAimPoint), void (*)(int)>);

// ---- handles ----

class Subscriptions : public ::testing::Test {
 protected:
  void TearDown() override { EventCenter::ClearData(); }
  EventCenter& bus = EventCenter::Get();
  engine::LogCapture log;
};

struct Owner {
  LM::Subscription location;
};

TEST_F(Subscriptions, OneEndsWithItsOwnerAndTheIdStaysKnownAndQuiet) {
  int calls = 0;
  auto owner = std::make_unique<Owner>();
  owner->location = bus.Subscribe(gUpdateTankLocation, [&calls](bool, bool, const std::string&) { ++calls; });
  bus.Dispatch(gUpdateTankLocation, true, false, std::string("4650"));
  EXPECT_EQ(calls, 1);

  owner.reset();
  EXPECT_EQ(bus.Listeners(gUpdateTankLocation), 0u);
  EXPECT_TRUE(bus.Has(gUpdateTankLocation));
  bus.Dispatch(gUpdateTankLocation, false, true, std::string("4650"));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.lines().size(), 0u);
  // The warnings for what crosses by id are the same as ever.
  bus.Dispatch(gRefreshLevel);
  EXPECT_TRUE(log.Contains("Dispatch Error! Cannot found event Id= 10001"));
}

TEST_F(Subscriptions, MovedResetAssignedOverOrOutlivingTheirBus) {
  std::vector<std::string> calls;
  auto hear = [&calls](const char* name) { return [&calls, name] { calls.push_back(name); }; };

  LM::Subscription a = bus.Subscribe(gMergeLevelUp, hear("a"));
  LM::Subscription moved = std::move(a);
  EXPECT_FALSE(a);
  a.Reset();  // a moved-from handle ends nothing
  bus.Dispatch(gMergeLevelUp);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

  moved = bus.Subscribe(gMergeLevelUp, hear("b"));  // assigning over ends the old one
  bus.Dispatch(gMergeLevelUp);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  moved.Reset();
  moved.Reset();
  EXPECT_EQ(bus.Listeners(gMergeLevelUp), 0u);

  // Two subscriptions of one method of one object: ending one leaves the other.
  struct Counter {
    int n = 0;
    void Hit() { ++n; }
  } counter;
  LM::Subscription first = bus.Subscribe(gUpdateKeys, &counter, &Counter::Hit);
  LM::Subscription second = bus.Subscribe(gUpdateBuffTime, &counter, &Counter::Hit);  // the same id 10007
  first.Reset();
  bus.Dispatch(gUpdateKeys);
  EXPECT_EQ(counter.n, 1);

  // The buses are cleared before the handle goes: it ends nothing on the new bus and says nothing.
  EventCenter::ClearData();
  EventCenter& fresh = EventCenter::Get();
  LM::Subscription again = fresh.Subscribe(gUpdateKeys, &counter, &Counter::Hit);
  second.Reset();
  fresh.Dispatch(gUpdateBuffTime);
  EXPECT_EQ(counter.n, 2);
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(Subscriptions, TypedAndPlainIdListenersShareOneOrderedList) {
  std::vector<std::string> calls;
  struct Hud {
    std::vector<std::string>* out;
    void ShowLevelStage(int level, int stage, StageState state) {
      out->push_back(std::to_string(level) + "-" + std::to_string(stage) + "/" + std::to_string(static_cast<int>(state)));
    }
    void MoveAim(const glm::vec3& p) { out->push_back("aim " + std::to_string(static_cast<int>(p.x))); }
  } hud{&calls};
  LM::Subscriptions events;
  events += bus.Subscribe(gUpdateLevelUI, &hud, &Hud::ShowLevelStage);
  bus.Add(gUpdateLevelUI.id, Delegate<void, int, int, StageState>([&](int, int, StageState) { calls.push_back("by id"); }));
  events += bus.Subscribe(gMoveAimPoint, &hud, &Hud::MoveAim);
  EXPECT_EQ(events.size(), 2u);

  bus.Dispatch(gUpdateLevelUI, 3, 5, StageState::Success);
  bus.Dispatch(gUpdateLevelUI.id, 1, 2, StageState::Failed);  // by id, the same shape
  bus.DispatchIfHeard(gMoveAimPoint, glm::vec3(7.0f, 0.0f, -2.0f));
  EXPECT_EQ(calls, (std::vector<std::string>{"3-5/2", "by id", "1-2/1", "by id", "aim 7"}));

  events.Clear();
  calls.clear();
  bus.Dispatch(gUpdateLevelUI, 1, 1, StageState::Fighting);
  EXPECT_EQ(calls, (std::vector<std::string>{"by id"}));
  bus.DispatchIfHeard(gHideAimPoint);  // never added: the sender goes on without a word
  EXPECT_EQ(log.lines().size(), 0u);
}

// ---- in the running game ----

TEST(SubscriptionsInTheGame, TheHudsListenersGoWithItAndTheBusStaysQuiet) {
  harness::GameHarness game;
  ASSERT_TRUE(game.Boot());
  EventCenter& bus = EventCenter::Get();
  MenuPanel* hud = UIPanelManager::Instance()->GetPanel<MenuPanel>();
  ASSERT_NE(hud, nullptr);
  const int hudIds[] = {gUpdateGemsRp, gChangeCombatBtnState, gUpdateLevelReward, gUpdateGoldRushTime,
                        gUpdateCheckIn, gUpdateLevelUI, gMoveAimPoint, gHideAimPoint};
  for (int id : hudIds) EXPECT_EQ(bus.Listeners(id), 1u) << id;
  const size_t keys = bus.Listeners(gUpdateKeys);    // the HUD's safe box and the bottom bar's buffs
  const size_t merge = bus.Listeners(gMergeLevelUp);  // the HUD's merge reward and the bottom bar
  ASSERT_GE(keys, 2u);
  ASSERT_GE(merge, 2u);

  engine::Destroy(&hud->gameObject());
  game.Step();
  for (int id : hudIds) EXPECT_EQ(bus.Listeners(id), 0u) << id;
  EXPECT_EQ(bus.Listeners(gUpdateKeys), keys - 1);
  EXPECT_EQ(bus.Listeners(gMergeLevelUp), merge - 1);

  // The senders go on as before; nothing reaches the panel that is gone.
  engine::LogCapture log;
  GameData& data = PlayerManager::Instance().mPlayerData;
  data.SetKey(data.GetKey() + 1, false);
  data.SetCoins(data.GetCoins(), false);
  bus.Dispatch(gUpdateGemsRp);
  bus.Dispatch(gUpdateLevelUI, 1, 2, StageState::Fighting);
  bus.Dispatch(gMoveAimPoint, glm::vec3(0.0f));
  bus.Dispatch(gUpdateGoldRushTime, 30);
  game.Step(10);
  EXPECT_EQ(log.lines().size(), 0u) << log.lines().front().text;
}

}  // namespace
