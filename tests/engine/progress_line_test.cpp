// The progress line of a long headless run: times as a clock reads them, hours once there are any,
// and the speed without false precision.
#include <gtest/gtest.h>

#include "engine/core/Runner.h"

TEST(ProgressLine, ReadsAsAClock) {
  struct Case {
    double simulated, length, speed;
    const char* status;
    const char* line;
  };
  const Case cases[] = {
      {0.0, 60.0, 0.4, "", "sim 0:00 / 1:00 · 0.4× real time"},
      {59.99, 600.0, 351.6, "level 2 · merge level 4", "sim 0:59 / 10:00 · level 2 · merge level 4 · 352× real time"},
      {3725.0, 7200.0, 12.0, "level 9 stage 5", "sim 1:02:05 / 2:00:00 · level 9 stage 5 · 12× real time"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ProgressLine(c.simulated, c.length, c.speed, c.status), c.line);
}
