#pragma once
// Event ids of the game's bus. 10007 is shared on purpose: key changes and buff ticks reach the same
// listeners, all of which only re-read the current state.
namespace GEventConst {
constexpr int gRefreshLevel = 10001;
constexpr int gUpdateCoins = 10002;          // (bool scale, bool smooth)
constexpr int gUpdateChips = 10003;          // (bool scale, bool smooth)
constexpr int gUpdateScore = 10004;          // (bool scale, bool smooth)
constexpr int gUpdateKeys = 10007;
constexpr int gUpdateFastBuy = 10005;
constexpr int gUpdateTankLocation = 10006;   // (bool recycle, bool ended, std::string price)
constexpr int gUpdateBuffTime = 10007;
constexpr int gUpdateGemsRp = 10008;
constexpr int gMergeLevelUp = 10009;
constexpr int gNoScoreQuickBuyTank = 10010;
constexpr int gChangeCombatBtnState = 10011;
constexpr int gUpdateLevelReward = 10012;
constexpr int gUpdateGoldRushTime = 10013;   // (int seconds)
// News of the lower layers for the HUD, which subscribes; the sender goes on if nobody listens.
constexpr int gUpdateCheckIn = 10014;
constexpr int gUpdateLevelUI = 10015;        // (int level, int stage, StageState state)
constexpr int gMoveAimPoint = 10016;         // (glm::vec3 world position)
constexpr int gHideAimPoint = 10017;
constexpr int sRewardVideoClose = 20009;
}  // namespace GEventConst
