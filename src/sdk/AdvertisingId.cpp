/*
 * Makes a random UUID, keeps it in a file of the data folder and sends it on request.
 * ForDataFolder returns the stored line if IsWellFormed accepts it, and otherwise overwrites the
 * file with a new id, which is returned even when the write fails.
 */
#include "sdk/AdvertisingId.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/NativeActions.h"
#include "sdk/NativeMessages.h"

namespace AdvertisingId {
namespace {

std::string NewUuid() {
  std::random_device device;
  std::uniform_int_distribution<int> nibble(0, 15);
  const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) {
    // Here i counts hex digits, not characters: dashes before digits 8, 12, 16 and 20 land at
    // string positions 8, 13, 18 and 23, the ones IsWellFormed tests.
    if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
    int n = nibble(device);
    if (i == 12) n = 4;                 // version 4: random
    if (i == 16) n = 8 | (n & 3);       // the RFC 4122 variant
    id += hex[n];
  }
  return id;
}

std::mutex& Lock() {
  static std::mutex m;
  return m;
}

}  // namespace

bool IsWellFormed(const std::string& id) {
  if (id.size() != 36) return false;
  for (size_t i = 0; i < id.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = id[i];
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string ForDataFolder(const std::string& dir) {
  // Held across both reading and writing, so two first calls on different threads cannot make two
  // different ids.
  std::lock_guard guard(Lock());
  if (dir.empty()) {
    static const std::string runId = NewUuid();
    return runId;
  }
  const std::filesystem::path file = std::filesystem::path(dir) / kFileName;
  std::string id;
  if (std::ifstream in(file); in) {
    std::getline(in, id);
    if (IsWellFormed(id)) return id;
    engine::Log::Warn("{} holds no advertising id; a new one is made", file.string());
  }
  id = NewUuid();
  std::ofstream out(file, std::ios::trunc);
  out << id << '\n';
  if (!out) engine::Log::Warn("The advertising id could not be kept in {}; it will change next run", file.string());
  return id;
}

void SendDesktopAnswer() {
  NativeMessages::Send(1, ForDataFolder(engine::Application::persistentDataPath()),
                       NativeActions::ACTION_VOID_TRY_GET_GAID);
}

}  // namespace AdvertisingId
