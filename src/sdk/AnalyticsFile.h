#pragma once
// analytics.jsonl in the data folder: the desktop's record of tracked events, one JSON line each
// ({"time_ms", "event", and "values" when the event has some, in the order given}). Past kMaxBytes
// the file becomes analytics.jsonl.1, replacing the one before, so the two stay bounded.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace AnalyticsFile {

// About four hours of play.
inline constexpr std::uintmax_t kMaxBytes = 1u << 20;

using Values = std::vector<std::pair<std::string, std::string>>;

// Without a data folder nothing is written. A name or value that is not valid UTF-8 is kept with
// its broken bytes replaced.
void Append(const std::string& event, const Values& values = {});

}  // namespace AnalyticsFile
