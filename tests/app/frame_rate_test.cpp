// The debug frame-rate overlay: counts frames over two seconds and draws its orange label.
#include "app/FrameRate.h"

#include <gtest/gtest.h>

#include "harness/Offscreen.h"

TEST(FrameRateOverlay, MeasuresAndShowsTheRate) {
  harness::TestWorld world;
  harness::Offscreen screen(world);
  ASSERT_TRUE(screen.ok());
  FrameRate& fps = FrameRate::Create(*world);
  world.RunFor(2.1);
  EXPECT_NEAR(fps.m_FPS, 60.0f, 0.5f);
  auto* label = fps.gameObject().GetComponentInChildren<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "FPS: 60.00");
  // Orange glyphs in the label's box near the bottom-left corner.
  int orange = 0;
  for (int y = 20; y < 80; ++y) {
    for (int x = 100; x < 300; ++x) {
      auto p = screen.Pixel(x, y);
      if (p[0] > 200 && p[1] > 90 && p[1] < 170 && p[2] < 60) ++orange;
    }
  }
  EXPECT_GT(orange, 50);
}
