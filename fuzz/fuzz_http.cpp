// A server's answer, status and body, to each of the attribution service's calls: over real HTTP on
// loopback, through the HTTP layer's answer handling and the service's reading of what it got.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "FuzzContext.h"
#include "harness/LoopbackServer.h"
#include "net/HttpHelper.h"
#include "net/LumoAttribution.h"
#include "sdk/SettingsFile.h"
#include "services/AndroidNative.h"

namespace {

std::mutex answerLock;
int answerStatus = 200;
std::string answerBody;

void Answer(int status, std::string body) {
  std::lock_guard hold(answerLock);
  answerStatus = status;
  answerBody = std::move(body);
}

// Every call answered, its outcome on the main thread, and nothing left waiting.
void Settle() {
  harness::TestWorld& world = fuzz::World();
  for (int i = 0; i < 100 && LumoAttribution::InFlight() > 0; ++i) {
    HttpHelper::WaitIdle();
    world.Step();
  }
  HttpHelper::WaitIdle();
  world.Step();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  fuzz::World();
  // Lives as long as the process: the fuzzer never returns from its loop.
  static harness::LoopbackServer server;
  server.Post(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
    std::lock_guard hold(answerLock);
    res.status = answerStatus;
    res.set_content(answerBody, "application/json");
  });
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bb-fuzz-http-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "settings.json") << R"({"A_LmUrl": ")" << server.Url() << R"("})";
  SettingsFile::Reload(dir.string());
  std::atexit([] { std::filesystem::remove_all(dir); });
  Answer(200, R"({"code":0})");
  AndroidNative::InitLumoAttribution();
  Settle();
  return 0;
}

// First byte: the call; the next two: the status (200-599); the rest: the body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  AndroidNative::Reset();  // a failure's retry belongs to no later input
  Answer(200 + (data[1] | data[2] << 8) % 400, std::string(fuzz::Text(data + 3, size - 3)));
  switch (data[0] % 4) {
    case 0: LumoAttribution::reportLogin(); break;
    case 1: LumoAttribution::getConfiguration("lumo_compete"); break;
    case 2: LumoAttribution::getConfiguration("ad_unit"); break;
    default: LumoAttribution::reportImpression("reward", R"({"revenue":0.01})"); break;
  }
  Settle();
  return 0;
}
