// Where wrapped text breaks: marks stay with their words, in Latin scripts and in Chinese.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Fonts.h"

using namespace engine;

namespace {

std::vector<std::string> LinesOf(const std::string& text, const TextSettings& s) {
  std::vector<std::string> out;
  for (std::string_view line : Fonts::Lines(text, s)) out.emplace_back(line);
  return out;
}

TEST(LineBreaks, MarksNeverStartOrEndALineAlone) {
  ASSERT_TRUE(Fonts::Available());
  struct Case {
    const char* text;
    const char* fitsOneLine;  // the wrap width is this text's width: what follows it must move
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // A French space before a closing mark: the mark goes down with its word.
      {"Des tanks moins chers en boutique !", "Des tanks moins chers en boutique", {"Des tanks moins chers en", "boutique !"}},
      {"Vraiment ?! Oui", "Vraiment", {"Vraiment ?!", "Oui"}},
      {"Gagne 50 %", "Gagne 50", {"Gagne", "50 %"}},
      // An opening mark goes down with the word after it.
      {"Il dit « Bonjour »", "Il dit «", {"Il dit", "« Bonjour »"}},
      {"Hola ¿Listo?", "Hola ¿", {"Hola", "¿Listo?"}},
      // Chinese: a closing mark stays with the character before, an opening one with the one after.
      {"购买更便宜的坦克！", "购买更便宜的坦克", {"购买更便宜的坦", "克！"}},
      {"获得奖励。", "获得奖励", {"获得奖", "励。"}},
      {"获得《坦克》", "获得《", {"获得", "《坦", "克》"}},
      {"「好」", "「", {"「好」"}},  // nothing to break: too wide stays whole
      // Breaks at plain spaces and at explicit newlines still work.
      {"aaa bbb ccc", "aaa bbb", {"aaa bbb", "ccc"}},
      {"Prix :\nbas !", "Prix :", {"Prix :", "bas !"}},
      {"! au début", "! au", {"! au", "début"}},
  };
  for (const Case& c : cases) {
    TextSettings s;
    s.fontSize = 24;
    s.wrapWidth = Fonts::Measure(c.fitsOneLine, s).x;
    EXPECT_EQ(LinesOf(c.text, s), c.lines) << c.text << " wrapped at " << s.wrapWidth;
    // The block measured is the block of those lines.
    TextSettings one = s;
    one.wrapWidth = 0;
    int widest = 0;
    for (const std::string& line : c.lines) widest = std::max(widest, Fonts::Measure(line, one).x);
    glm::ivec2 block = Fonts::Measure(c.text, s);
    EXPECT_EQ(block.x, widest) << c.text;
    EXPECT_EQ(block.y, Fonts::Measure("a", one).y * static_cast<int>(c.lines.size())) << c.text;
  }
}

TEST(LineBreaks, WithoutAWrapWidthOnlyNewlinesBreak) {
  TextSettings s;
  s.fontSize = 20;
  EXPECT_EQ(LinesOf("un deux ! trois", s), (std::vector<std::string>{"un deux ! trois"}));
  EXPECT_EQ(LinesOf("un\n\ndeux\n", s), (std::vector<std::string>{"un", "", "deux", ""}));
  EXPECT_TRUE(Fonts::Lines("", s).empty());
}

}  // namespace
