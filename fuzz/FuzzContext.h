#pragma once
// What every fuzz target shares: a quiet log and, for targets that need one, the smallest real
// world, built once per process. BB_FUZZ_LOG=1 brings the log back to see what a run does.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/GameTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "harness/TestWorld.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Called from LLVMFuzzerInitialize: thousands of lines a second would be all the fuzzer does.
inline void QuietLog() { engine::Log::SetEnabled(std::getenv("BB_FUZZ_LOG") != nullptr); }

// A headless world with every game type registered and in-memory stores, current from now on.
inline harness::TestWorld& World() {
  static harness::TestWorld* world = [] {
    auto* w = new harness::TestWorld(1);
    RegisterGameTypes();
    return w;
  }();
  return *world;
}

// A start-up failure is sticky for the process; each input starts from none.
inline void ClearStartupFailure() {
  engine::Application::state().startupFailure.clear();
  engine::Application::state().quitRequested = false;
}

}  // namespace fuzz
