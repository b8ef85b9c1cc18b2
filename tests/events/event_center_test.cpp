// The event bus: ordering, type checks and the warnings listeners and senders rely on. The cases of
// the wrong shape go by the plain id, which is checked when it runs; the typed events would not compile.
#include "events/EventCenter.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "events/GEventConst.h"

using namespace LM;

namespace {
// Adds callbacks to one event bus, dispatches to them and checks the order of the calls and the
// warnings logged. Typed events are used where the shape is right, and their plain id where a test
// needs a callback or argument of another shape. The bus is reached through a static accessor and
// outlives a single test, so each test clears the buses when it ends.
class EventCenterTest : public ::testing::Test {
 protected:
  // The callbacks hold references to locals of the test body, so none may stay on the bus for the
  // next test.
  void TearDown() override { EventCenter::ClearData(); }
  EventCenter& bus = EventCenter::Get(GameElement::Default);
  engine::LogCapture log;
};

// Writes its name and the flags it got as letters, a capital for true, so one string shows who was
// called and with what: true, false on a gives "aSm".
struct Listener {
  std::vector<std::string>* out;
  std::string name;
  void OnScore(bool scale, bool smooth) { out->push_back(name + (scale ? "S" : "s") + (smooth ? "M" : "m")); }
  void OnRefresh() { out->push_back(name); }
};
}  // namespace

TEST_F(EventCenterTest, CallbacksRunInOrderAddedAndRemoveByIdentity) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"}, b{&calls, "b"};
  bus.Add(GEventConst::gUpdateScore, ActionDo::EventCallback<bool, bool>(&a, &Listener::OnScore));
  bus.Add(GEventConst::gUpdateScore, ActionDo::EventCallback<bool, bool>(&b, &Listener::OnScore));
  bus.Add(GEventConst::gUpdateScore, ActionDo::EventCallback<bool, bool>(&a, &Listener::OnScore));  // twice: runs twice
  bus.Dispatch(GEventConst::gUpdateScore, true, false);
  EXPECT_EQ(calls, (std::vector<std::string>{"aSm", "bSm", "aSm"}));

  calls.clear();
  // A newly built callback matches by object and method. Of the two entries for a, the later one
  // goes: a, b, a becomes a, b, where dropping the first would leave b, a.
  bus.Remove(GEventConst::gUpdateScore, ActionDo::EventCallback<bool, bool>(&a, &Listener::OnScore));
  bus.Dispatch(GEventConst::gUpdateScore, false, true);
  EXPECT_EQ(calls, (std::vector<std::string>{"asM", "bsM"}));
}

TEST_F(EventCenterTest, TypeMismatchIsRefusedWhenAdding) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"};
  bus.Add(GEventConst::gMergeLevelUp, ActionDo::EventCallback<>(&a, &Listener::OnRefresh));
  // Going through .id gets past the compile-time check. The first callback fixed the shape for
  // this id, so this one is refused and never called.
  bus.Add(GEventConst::gMergeLevelUp.id, ActionDo::EventCallback<int>([&](int) { calls.push_back("int"); }));
  EXPECT_TRUE(log.Contains("Add event error! The type is not same"));
  bus.Dispatch(GEventConst::gMergeLevelUp);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

  // This lambda was never added, yet the warning is about its type: the shape is checked on
  // removal too.
  bus.Remove(GEventConst::gMergeLevelUp.id, ActionDo::EventCallback<int>([](int) {}));
  EXPECT_TRUE(log.Contains("Remove event error! The type is not same"));
  // Arguments that fit no listener call nothing.
  bus.Dispatch(GEventConst::gMergeLevelUp.id, 5);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_TRUE(log.Contains("do not match"));
}

TEST_F(EventCenterTest, EmptyIdIsSilentUnknownIdWarns) {
  int n = 0;
  // Kept in a variable so that Remove gets the same callback that was added.
  ActionDo::EventCallback<> cb([&] { ++n; });
  bus.Add(GEventConst::gUpdateFastBuy, cb);
  bus.Remove(GEventConst::gUpdateFastBuy, cb);
  bus.Dispatch(GEventConst::gUpdateFastBuy);
  // The id is still known though its list is empty, so the dispatch has nothing to warn about.
  EXPECT_EQ(log.lines().size(), 0u);
  // An emptied id accepts a callback of another type.
  bus.Add(GEventConst::gUpdateFastBuy.id, ActionDo::EventCallback<int>([&](int v) { n += v; }));
  bus.Dispatch(GEventConst::gUpdateFastBuy.id, 3);
  EXPECT_EQ(n, 3);

  bus.Dispatch(GEventConst::gRefreshLevel);
  EXPECT_TRUE(log.Contains("Dispatch Error! Cannot found event Id= 10001"));
  // With no listener there is no result to return, so the optional is empty. This warning is
  // worded without the equals sign that the plain Dispatch writes.
  EXPECT_FALSE(bus.DispatchR<int>(GEventConst::sRewardVideoClose).has_value());
  EXPECT_TRUE(log.Contains("Dispatch Error! Cannot found event Id 20009"));
  bus.Delete(GEventConst::gUpdateFastBuy);
  EXPECT_FALSE(bus.Has(GEventConst::gUpdateFastBuy));
}

TEST_F(EventCenterTest, TwoDifferentLambdasAreNeverTakenForEachOther) {
  std::vector<std::string> calls;
  // Both have the same signature, so the type check cannot tell them apart and Remove has to go by
  // which lambda it is.
  ActionDo::EventCallback<> first([&] { calls.push_back("first"); });
  ActionDo::EventCallback<> second([&] { calls.push_back("second"); });
  bus.Add(GEventConst::gMergeLevelUp, first);
  bus.Add(GEventConst::gMergeLevelUp, second);
  bus.Remove(GEventConst::gMergeLevelUp, first);
  bus.Dispatch(GEventConst::gMergeLevelUp);
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(EventCenterTest, SharedIdReachesKeyAndBuffListenersAlike) {
  static_assert(GEventConst::gUpdateKeys == GEventConst::gUpdateBuffTime);
  int safeBox = 0, buffLabels = 0;
  bus.Add(GEventConst::gUpdateKeys, ActionDo::EventCallback<>([&] { ++safeBox; }));
  bus.Add(GEventConst::gUpdateBuffTime, ActionDo::EventCallback<>([&] { ++buffLabels; }));
  bus.Dispatch(GEventConst::gUpdateBuffTime);
  bus.Dispatch(GEventConst::gUpdateKeys);
  // Two dispatches under two names reach the same list, so each listener hears both.
  EXPECT_EQ(safeBox, 2);
  EXPECT_EQ(buffLabels, 2);
}

TEST_F(EventCenterTest, ListenersChangedDuringDispatchTakeEffectNextTime) {
  std::vector<int> calls;
  ActionDo::EventCallback<std::string> second([&](std::string) { calls.push_back(2); });
  // Removes the other listener in the middle of a dispatch. The round under way still calls it,
  // and the next does not, which gives 1, 2 and then 1.
  ActionDo::EventCallback<std::string> first([&](std::string price) {
    calls.push_back(1);
    EXPECT_EQ(price, "4650");
    bus.Remove(GEventConst::gUpdateTankLocation.id, second);
  });
  bus.Add(GEventConst::gUpdateTankLocation.id, first);
  bus.Add(GEventConst::gUpdateTankLocation.id, second);
  bus.Dispatch(GEventConst::gUpdateTankLocation.id, std::string("4650"));
  bus.Dispatch(GEventConst::gUpdateTankLocation.id, std::string("4650"));
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
  // Results come from the last listener.
  bus.Add(7, ActionDo::FuncCallback<int, int>([](int x) { return x + 1; }));
  bus.Add(7, ActionDo::FuncCallback<int, int>([](int x) { return x * 10; }));
  // Both listeners take the 4, giving 5 and 40, and the one added last decides the result.
  EXPECT_EQ(bus.DispatchR<int>(7, 4), 40);
}
