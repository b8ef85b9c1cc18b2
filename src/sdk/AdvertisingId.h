#pragma once
// The advertising id on the desktop: a random UUID made once per data folder and kept in its file
// "advertising_id", so the same player keeps the same id across runs. The desktop layer answers
// the advertising-id request (action 5) with SendDesktopAnswer.
#include <string>

namespace AdvertisingId {

constexpr const char* kFileName = "advertising_id";

// The folder's id, made and kept on first use; a missing or broken file gets a new id. Without a
// folder, one id for the whole run.
std::string ForDataFolder(const std::string& dir);

// The answer to action 5 as the SDK sends it, later and on the main thread: message tag 1 (tracking
// allowed), the id as value, action 5. Safe from any thread.
void SendDesktopAnswer();

bool IsWellFormed(const std::string& id);

}  // namespace AdvertisingId
