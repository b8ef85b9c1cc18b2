/*
 * Turns the engine's wall clock into UTC times, local stamps and display text. The current time
 * enters through UtcMillis; GetTimeStamp adds the zone offset to it, and GetToday0 and GetToday
 * split that stamp into calendar fields. They split it with the universal-time conversion, because
 * the offset is already inside the stamp and a local conversion would add it twice.
 */
#include "data/TimeUtil.h"

#include <fmt/format.h>

#include "engine/core/WallClock.h"

namespace {
int64_t UtcMillis() { return engine::WallClock::NowMillis(); }

std::tm Local(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}
std::tm Utc(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  return tm;
}

// A stamp is local time read as universal time: the universal-time fields of the stamp are the
// local wall-clock fields.
std::tm FieldsOfStamp(int64_t stamp) { return Utc(static_cast<std::time_t>(stamp)); }
}  // namespace

void TimeUtil::SetClockOffset(int64_t seconds) { engine::WallClock::SetOffset(seconds); }
int64_t TimeUtil::ClockOffset() { return engine::WallClock::Offset(); }

int64_t TimeUtil::GetUTCTimeMills() { return UtcMillis(); }
int64_t TimeUtil::GetUTCTimeStamp() { return UtcMillis() / 1000; }

// tm_gmtoff is the seconds east of UTC in force at that moment, daylight saving included. At UTC+8
// it is 28800, so UTC second 0 gives stamp 28800, which reads as 08:00.
int64_t TimeUtil::GetTimeStamp() {
  std::time_t utc = static_cast<std::time_t>(UtcMillis() / 1000);
  std::tm local = Local(utc);
  return static_cast<int64_t>(utc) + local.tm_gmtoff;
}

// Subtracts the time of day from the stamp: 90061 reads as 01:01:01, which is 3661 seconds,
// leaving 86400.
int64_t TimeUtil::GetToday0() {
  int64_t stamp = GetTimeStamp();
  std::tm f = FieldsOfStamp(stamp);
  return stamp - (f.tm_hour * 3600 + f.tm_min * 60 + f.tm_sec);
}

std::string TimeUtil::GetToday() {
  std::tm f = FieldsOfStamp(GetTimeStamp());
  return fmt::format("{:04}{:02}{:02}", f.tm_year + 1900, f.tm_mon + 1, f.tm_mday);
}

std::string TimeUtil::FormatZero(int t) { return t <= 9 ? "0" + std::to_string(t) : std::to_string(t); }

// Minutes are not wrapped into hours: 3725 gives " 62:05".
std::string TimeUtil::FormatSecond(int s) { return " " + FormatZero(s / 60) + ":" + FormatZero(s % 60); }

std::string TimeUtil::GetDateStrByTimeDt(int64_t s) {
  if (s < 0) return "00:00:00";
  return fmt::format("{:02} : {:02} : {:02}", s / 3600, (s % 3600) / 60, s % 60);
}

std::tm TimeUtil::GetDateTime(int64_t stamp, bool utc) {
  std::time_t t = static_cast<std::time_t>(stamp);
  if (!utc) return Local(t);
  std::tm now = Local(static_cast<std::time_t>(UtcMillis() / 1000));
  if (now.tm_isdst > 0) t -= 3600;
  return Utc(t);
}

std::string TimeUtil::GetDateStr(int64_t stamp) {
  std::tm d = GetDateTime(stamp, false);
  return fmt::format("{:04}-{:02}-{:02}", d.tm_year + 1900, d.tm_mon + 1, d.tm_mday);
}

std::string TimeUtil::GetDateStrLong(int64_t stamp) {
  std::tm d = GetDateTime(stamp, false);
  int h12 = d.tm_hour % 12 == 0 ? 12 : d.tm_hour % 12;
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", d.tm_year + 1900, d.tm_mon + 1, d.tm_mday, h12, d.tm_min,
                     d.tm_sec);
}
