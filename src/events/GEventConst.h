#pragma once
// Event ids of the game's bus, each with the arguments its listeners take, so that a sender or a
// listener of the wrong shape does not compile. A constant reads as its plain id wherever an int is
// asked for; what crosses the bus by a plain int is checked when it runs. 10007 is shared on purpose:
// key changes and buff ticks reach the same listeners, all of which only re-read the current state.
#include <string>
#include <type_traits>

#include <glm/vec3.hpp>

enum class StageState : int;  // the battle's; the bus only carries it

namespace GEventConst {

template <int Id, class... Args>
struct Event {
  static constexpr int id = Id;
  constexpr operator int() const { return Id; }
};

constexpr Event<10001> gRefreshLevel{};
constexpr Event<10002, bool, bool> gUpdateCoins{};                 // (scale, smooth)
constexpr Event<10003, bool, bool> gUpdateChips{};                 // (scale, smooth)
constexpr Event<10004, bool, bool> gUpdateScore{};                 // (scale, smooth)
constexpr Event<10007> gUpdateKeys{};
constexpr Event<10005> gUpdateFastBuy{};
constexpr Event<10006, bool, bool, std::string> gUpdateTankLocation{};  // (recycle, ended, price)
constexpr Event<10007> gUpdateBuffTime{};
constexpr Event<10008> gUpdateGemsRp{};
constexpr Event<10009> gMergeLevelUp{};
constexpr Event<10010> gNoScoreQuickBuyTank{};
constexpr Event<10011> gChangeCombatBtnState{};
constexpr Event<10012> gUpdateLevelReward{};
constexpr Event<10013, int> gUpdateGoldRushTime{};                 // (seconds)
// News of the lower layers for the HUD, which subscribes; the sender goes on if nobody listens.
constexpr Event<10014> gUpdateCheckIn{};
constexpr Event<10015, int, int, StageState> gUpdateLevelUI{};     // (level, stage, state)
constexpr Event<10016, glm::vec3> gMoveAimPoint{};                 // (world position)
constexpr Event<10017> gHideAimPoint{};
constexpr Event<10018, int> gRefreshStoreItem{};               // (level, −1 for every level)
// The game goes to the background or quits: each part writes what it keeps only in memory; the
// commit follows. Then back in front, after the offline reward is worked out.
constexpr Event<10019> gLeaveGame{};
constexpr Event<10020> gBackToGame{};
constexpr Event<20009> sRewardVideoClose{};

// The two names of 10007 reach one list of listeners, so they must take the same arguments.
static_assert(std::is_same_v<decltype(gUpdateKeys), decltype(gUpdateBuffTime)>);

}  // namespace GEventConst
