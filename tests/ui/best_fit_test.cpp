// Texts that shrink to fit their box: the largest size that fits, kept until something changes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/render/RegisterTypes.h"
#include "engine/resources/Texture.h"
#include "engine/ui/Graphic.h"
#include "harness/TestWorld.h"

using namespace engine;
using nlohmann::json;

namespace {

class BestFit : public testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderTypes();
    // Every check here rests on measured text, so without fonts the test stops at once.
    ASSERT_TRUE(Fonts::Available());
  }

  // A text in a box on a canvas, from a layout node as files write it.
  Text& Make(const json& textFields, glm::vec2 box) {
    json text = {{"type", "Text"}};
    text.update(textFields);
    // In this brace form a list becomes an object only if each element is a pair that starts with
    // a string, and an array otherwise, so the depth of the braces decides what the builder reads.
    json node = {{"name", "Canvas"},
                 {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
                 {"children", {{{"name", "Label"}, {"components", {{{"type", "RectTransform"}, {"sizeDelta", {box.x, box.y}}}, text}}}}}};
    GameObject* root = Instantiate(*w, node);
    EXPECT_NE(root, nullptr);
    // The world owns the text, so the reference is good as long as the fixture's world. Each call
    // builds a canvas of its own, so cases do not share a box.
    return *root->transform().Find("Label")->gameObject().GetComponent<Text>();
  }

  // The block of the text at `size`, laid out as the text lays itself out.
  static glm::ivec2 Block(Text& t, int size) {
    TextSettings s;
    s.fontSize = size;
    s.style = t.fontStyle;
    s.lineSpacing = t.lineSpacing;
    // Only wrapped text gets a width to break at, rounded down to whole pixels: 300.7 gives 300.
    // Overflowing text is measured without one. These settings have to match those the text uses
    // itself, or the checks would judge another layout.
    if (t.horizontalOverflow == WrapMode::Wrap) s.wrapWidth = static_cast<int>(std::floor(t.rectTransform()->rect().width));
    return Fonts::Measure(t.text, s);
  }
  static bool Fits(Text& t, int size) {
    glm::ivec2 b = Block(t, size);
    Rect r = t.rectTransform()->rect();
    // Both directions count, and a block exactly as large as the box still fits.
    return b.x <= r.width && b.y <= r.height;
  }

  harness::TestWorld w;
};

TEST_F(BestFit, TheLargestSizeThatFitsFromTheFontSizeDownToTheMinimum) {
  // Full keeps the font size of 40, Shrunk ends strictly between 12 and 40, and Minimum stops at
  // 12 whether or not the text fits.
  enum Expect { Full, Shrunk, Minimum };
  struct Case {
    const char* text;
    const char* overflow;
    glm::vec2 box;
    Expect expect;
  };
  const Case cases[] = {
      {"Play", "Wrap", {300, 80}, Full},
      {"Des tanks moins chers en boutique !", "Wrap", {300, 80}, Shrunk},   // shrinks into two lines
      {"Des tanks moins chers en boutique !", "Overflow", {300, 80}, Shrunk},  // shrinks onto one line
      {"Бесплатное ускорение", "Wrap", {150, 40}, Shrunk},
      {"免费加速两倍攻击速度", "Wrap", {120, 60}, Shrunk},
      {"Einhundertundzwanzigtausend Panzer", "Wrap", {40, 20}, Minimum},  // nothing fits: stays at the minimum
      {"", "Wrap", {10, 10}, Full},
  };
  for (const Case& c : cases) {
    Text& t = Make({{"text", c.text}, {"fontSize", 40}, {"horizontalOverflow", c.overflow}, {"resizeTextForBestFit", true},
                    {"resizeTextMinSize", 12}},
                   c.box);
    const int size = t.fittedFontSize();
    // Adds the text, the overflow mode and the size to any failure in the rest of this pass.
    SCOPED_TRACE(std::string(c.text) + " in " + c.overflow + " at " + std::to_string(size));
    switch (c.expect) {
      case Full: EXPECT_EQ(size, 40); break;
      case Shrunk: EXPECT_GT(size, 12); EXPECT_LT(size, 40); break;
      case Minimum: EXPECT_EQ(size, 12); break;
    }
    if (c.expect != Minimum) {
      EXPECT_TRUE(Fits(t, size));
    }
    // Only a shrunk size has to be the largest: if 23 is the answer, 24 must not fit. At Full the
    // next size would be above the font size, and at Minimum not even the size itself has to fit.
    if (c.expect == Shrunk) {
      EXPECT_FALSE(Fits(t, size + 1)) << "one size larger would fit too";
    }
    // It is drawn at that size, inside its box.
    if (Texture* texture = t.mainTexture(); texture && c.expect != Minimum) {
      // Skipped for Minimum, where the text may be larger than its box, and when there is no
      // texture.
      EXPECT_LE(texture->width(), c.box.x);
      EXPECT_LE(texture->height(), c.box.y);
    }
  }
}

TEST_F(BestFit, OffOrWithoutRoomToShrinkTheFontSizeIsKept) {
  const char* longText = "Des tanks moins chers en boutique !";
  Text& off = Make({{"text", longText}, {"fontSize", 40}}, {100, 30});
  EXPECT_FALSE(off.resizeTextForBestFit);
  EXPECT_EQ(off.resizeTextMinSize, 10);
  // The text is far too long for this box at 40, so an unchanged size shows that nothing shrinks
  // unless asked.
  EXPECT_EQ(off.fittedFontSize(), 40);
  Text& minAbove = Make({{"text", longText}, {"fontSize", 20}, {"resizeTextForBestFit", true}, {"resizeTextMinSize", 30}}, {100, 30});
  // A minimum above the font size does not enlarge the text: it stays at 20, not 30.
  EXPECT_EQ(minAbove.fittedFontSize(), 20);
}

TEST_F(BestFit, ASizeOutOfRangeInAFileIsReportedAndTheDefaultKept) {
  for (json bad : {json(0), json(-3), json(1000), json("big")}) {
    // A new capture for each value, so a message from an earlier one cannot satisfy the check.
    LogCapture log;
    Text& t = Make({{"text", "x"}, {"resizeTextMinSize", bad}}, {100, 30});
    EXPECT_EQ(t.resizeTextMinSize, 10) << bad.dump();
    EXPECT_TRUE(log.Contains("is not a size from 1 to 512")) << bad.dump();
  }
}

TEST_F(BestFit, TheSizeFollowsTheTextTheSettingsAndTheBox) {
  Text& t = Make({{"text", "Go"}, {"fontSize", 40}, {"resizeTextForBestFit", true}}, {200, 60});
  ASSERT_EQ(t.fittedFontSize(), 40);
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The changes add up on the same text, each starting from what the last one left. The bold step,
  // for example, also brings the font size back from 16 to 40, still in the box widened to 600.
  const Step steps[] = {
      {"a longer text", [&] { t.text = "Des tanks moins chers en boutique !"; }},
      {"a wider box", [&] { t.rectTransform()->SetSizeDelta({600, 60}); }},
      {"a smaller font size", [&] { t.fontSize = 16; }},
      {"a bold style", [&] { t.fontStyle = FontStyle::Bold; t.fontSize = 40; }},
      {"more line spacing", [&] { t.lineSpacing = 2.0f; t.rectTransform()->SetSizeDelta({200, 60}); }},
      {"a higher minimum", [&] { t.resizeTextMinSize = 30; }},
      {"a shorter text", [&] { t.text = "Go"; }},
  };
  for (const Step& s : steps) {
    s.change();
    const int size = t.fittedFontSize();
    // Either the text fits or the size is at its floor, which is the smaller of the minimum and
    // the font size: 30 after the step that raises the minimum, as the font size is 40 by then.
    EXPECT_TRUE(Fits(t, size) || size == std::min(t.resizeTextMinSize, t.fontSize)) << s.what << " at " << size;
    // The other half of the rule: the size is at its ceiling or the next one is too large.
    EXPECT_TRUE(size == t.fontSize || !Fits(t, size + 1)) << s.what << ": " << size + 1 << " fits too";
    // A frame draws what was fitted.
    w.Step();
    EXPECT_EQ(t.fittedFontSize(), size) << s.what;
  }
}

}  // namespace
