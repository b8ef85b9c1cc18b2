// Messages from the native SDK ("tag#$#value#$#action") through the real channel: queued, drained by
// the application object on the next frame, parsed by its callback and dispatched to the game's
// listeners, in a booted game.
//
// The first byte picks the form: even, the rest is one raw message (the parser's own door); odd, the
// rest after a second byte (the action, one of the game's) is a value, so runs reach the listeners.
// With its bit 1 set, a rewarded video is asked for first, so that a close message (and the
// impression it carries) meets a request waiting for it, as after a real play.
#include <array>
#include <cstdio>

#include "FuzzContext.h"
#include "data/PlayerManager.h"
#include "harness/GameHarness.h"
#include "sdk/LMUtils.h"
#include "sdk/NativeChannel.h"
#include "sdk/NativeMessages.h"
#include "services/ADManager.h"

namespace {
harness::GameHarness* game = nullptr;

// The SDK side: a video is always ready, and playing one sends nothing; the input is what comes back.
class SilentSdk : public NativeSdk {
 public:
  void CallVoid(int, const std::string&) override {}
  std::string CallRetString(int action, const std::string&) override {
    return action == LMUtils::ACTION_VOID_LEAST_ONE_HAS_REWARDED ? "Y" : "N";
  }
};

constexpr std::array kActions = {
    LMUtils::ACTION_VOID_CALLBACK_VIDEO_START,
    LMUtils::ACTION_VOID_CALLBACK_VIDEO_REWARD,
    LMUtils::ACTION_VOID_CALLBACK_VIDEO_CLOSE,
    LMUtils::ACTION_VOID_CALLBACK_VIDEO_INTERSTITIAL_START,
    LMUtils::ACTION_VOID_CALLBACK_VIDEO_INTERSTITIAL_CLOSE,
    LMUtils::ACTION_RETSTR_GET_ATTRIBUTION_CONVER_DATA,
    LMUtils::ACTION_VOID_NETWORK_REWARDED_LOAD_FAILED,
    LMUtils::ACTION_VOID_NETWORK_REWARDED_PLAY_FAILED,
    LMUtils::ACTION_RETSTR_LOAD_CONSENT_DIALOG_FAILED,
    LMUtils::ACTION_RETSTR_CONSENT_STATE_CHANGE,
    LMUtils::ACTION_RETSTR_CALLBACK_FACEBOOK_LOGIN,
    LMUtils::ACTION_VOID_TRY_GET_GAID,
    LMUtils::ACTION_RETSTR_GET_GAID,
    LMUtils::ACTION_VOID_SET_ADS_UNIT_ID,
    LMUtils::ACTION_VOID_TRACK_REVENUE,
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  NativeChannel::Install(std::make_unique<SilentSdk>());
  game = new harness::GameHarness(1);
  if (!game->Boot()) {
    std::fprintf(stderr, "fuzz_native: the game did not boot\n");
    std::abort();
  }
  fuzz::QuietLog();  // the load scene turns the log on
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::string message;
  if (data[0] % 2 == 0) {
    message.assign(fuzz::Text(data + 1, size - 1));
  } else {
    const int tag = data[0] >> 1;
    const int action = kActions[data[1] % kActions.size()];
    message = std::to_string(tag) + LMUtils::ACTION_MESSAGE_SEPARATOR + std::string(fuzz::Text(data + 2, size - 2)) +
              LMUtils::ACTION_MESSAGE_SEPARATOR + std::to_string(action);
  }
  ADManager::Reset();
  if (data[0] & 2) {
    // Today's views start from none, so the daily budget never closes the door on later runs.
    PlayerManager::Instance().mPlayerData.SetDailyAdsTimes(0, false);
    ADManager::PlayRewardVideo(ADType::DoubleScore, [] {});
  }
  NativeMessages::SendRaw(std::move(message));
  // The channel delivers on the frame; a second frame runs what the listeners started.
  game->Step(2);
  NativeMessages::Clear();
  return 0;
}
