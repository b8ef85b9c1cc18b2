#pragma once
// Wall-clock stamps and the day's boundaries. A "stamp" is whole seconds from 1970-01-01 00:00 to the
// LOCAL wall-clock time read as if it were universal time, so stamps follow the device's time zone and
// any change of its clock. "Now" is the engine's calendar (simulated in a headless run); the device
// clock can be moved (tests, the debug panel) by an offset.
#include <cstdint>
#include <ctime>
#include <string>

struct TimeUtil {
  // 64-bit, so stamps go on past 2038.
  static int64_t GetTimeStamp();
  static int64_t GetUTCTimeStamp();
  static int64_t GetUTCTimeMills();
  static int64_t GetToday0();
  static std::string GetToday();  // "yyyyMMdd"
  static int GetMin(int s) { return s / 60; }
  static int GetSec(int s) { return s % 60; }
  static std::string FormatZero(int t);
  static std::string FormatSecond(int s);
  static std::string GetDateStrByTimeDt(int64_t s);
  static std::tm GetDateTime(int64_t stamp, bool utc);
  static std::string GetDateStr(int64_t stamp);      // "yyyy-MM-dd"
  static std::string GetDateStrLong(int64_t stamp);  // "yyyy-MM-dd hh:mm:ss", 12-hour clock

  // Moves the device clock by `seconds` from the real time (0 = real time).
  static void SetClockOffset(int64_t seconds);
  static int64_t ClockOffset();
};
