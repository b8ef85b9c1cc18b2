// Every localised text of the running game fits its box in every language, and wrapping never
// leaves a mark or a bare number alone on a line. A failure names the text id, the language, the
// object and the sizes, so the table or the layout can be fixed where it is wrong.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "harness/GameHarness.h"
#include "locale/LanguageConfig.h"
#include "locale/LocalComponents.h"
#include "locale/LocalManager.h"

namespace {

std::string PathOf(const engine::GameObject& o) {
  std::string path = o.name;
  for (const engine::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

// True when the line has no letter, digit or ideograph: only marks (and spaces).
bool OnlyMarks(std::string_view line) {
  bool any = false;
  for (size_t i = 0; i < line.size();) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n && i + static_cast<size_t>(k) < line.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
    i += static_cast<size_t>(n);
    if (cp == ' ' || cp == '\t') continue;
    any = true;
    bool mark = cp < 0x80 ? !std::isalnum(static_cast<int>(cp))
                          : (cp >= 0xA1 && cp <= 0xBF) || cp == 0xD7 || cp == 0xF7 || (cp >= 0x2010 && cp <= 0x205E) ||
                                (cp >= 0x20A0 && cp <= 0x20CF) || (cp >= 0x3001 && cp <= 0x3003) ||
                                (cp >= 0x3008 && cp <= 0x301F) || (cp >= 0xFF01 && cp <= 0xFF0F) ||
                                (cp >= 0xFF1A && cp <= 0xFF20) || (cp >= 0xFF3B && cp <= 0xFF40) || (cp >= 0xFF5B && cp <= 0xFF65);
    if (!mark) return false;
  }
  return any;
}

// A number with nothing beside it ("5", "1,5"): split from the word it counts.
bool BareNumber(std::string_view line) {
  bool digit = false;
  for (char ch : line) {
    if (std::isdigit(static_cast<unsigned char>(ch))) {
      digit = true;
    } else if (ch != '.' && ch != ',' && ch != ' ') {
      return false;
    }
  }
  return digit;
}

class TextFit : public testing::Test {
 protected:
  struct Report {
    std::vector<std::string> tooBig, badBreaks;
    std::set<uint64_t> seen;
    int texts = 0;
  };

  // Measures every localised text now in the world, active or not, in every language.
  void CheckWorld(const char* scene) {
    std::vector<LocalText*> locals;
    game->FindObjectsOfType(locals, true);
    LocalManager& lm = LocalManager::Instance();
    const ::Language before = lm.language();
    for (LocalText* local : locals) {
      engine::Text* text = local->mText ? local->mText.get() : local->GetComponent<engine::Text>();
      if (local->mLanguageID.empty() || !text || !report.seen.insert(local->gameObject().id()).second) continue;
      ++report.texts;
      const std::string path = std::string(scene) + ":" + PathOf(text->gameObject());
      const std::string shown = text->text;
      for (int l = 0; l < kLanguageCount; ++l) {
        const auto language = static_cast<::Language>(l);
        lm.ReplaceLanguage(language);
        text->text = lm.LocalText(local->mLanguageID);
        Check(*text, local->mLanguageID, std::string(LanguageName(language)), path);
      }
      text->text = shown;
    }
    lm.ReplaceLanguage(before);
  }

  void Check(engine::Text& text, const std::string& id, const std::string& language, const std::string& path) {
    const engine::Rect box = text.rectTransform() ? text.rectTransform()->rect() : engine::Rect{};
    const bool wrap = text.horizontalOverflow == engine::WrapMode::Wrap;
    engine::TextSettings s;
    s.fontSize = text.fittedFontSize();
    s.style = text.fontStyle;
    s.lineSpacing = text.lineSpacing;
    if (wrap) s.wrapWidth = std::max(0, static_cast<int>(std::floor(box.width)));
    const glm::ivec2 need = engine::Fonts::Measure(text.text, s);
    std::ostringstream where;
    where << '"' << id << "\" [" << language << "] " << path << " \"" << text.text << "\"";
    const bool fits = need.x <= box.width && (!wrap || need.y <= box.height);
    if (!fits) {
      std::ostringstream line;
      line << where.str() << ": needs " << need.x << "x" << need.y << ", box " << box.width << "x" << box.height << " (size "
           << s.fontSize << (text.resizeTextForBestFit ? ", best fit" : "") << (wrap ? ", wrapping)" : ", one line)");
      report.tooBig.push_back(line.str());
    }
    if (!wrap) return;
    // Lines that come from the wrap, not from the text's own newlines.
    std::set<std::string_view> ownLines;
    engine::TextSettings unwrapped = s;
    unwrapped.wrapWidth = 0;
    for (std::string_view own : engine::Fonts::Lines(text.text, unwrapped)) ownLines.insert(own);
    for (std::string_view line : engine::Fonts::Lines(text.text, s)) {
      if (ownLines.count(line)) continue;
      if (OnlyMarks(line) || BareNumber(line)) {
        report.badBreaks.push_back(where.str() + ": a line holds only \"" + std::string(line) + "\"");
      }
    }
  }

  static std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "  " + l + "\n";
    return out;
  }

  harness::GameHarness game;
  Report report;
};

TEST_F(TextFit, EveryLocalisedTextFitsItsBoxInEveryLanguageAndBreaksCleanly) {
  ASSERT_TRUE(engine::Fonts::Available());
  // The loading screen first, then the game with every panel (the hidden ones too).
  ASSERT_TRUE(game->scenes().LoadScene("LoadScene"));
  game.Step();
  CheckWorld("LoadScene");
  ASSERT_TRUE(game.RunUntil([this] { return game->scenes().activeScene().name() == "GameScene"; }, 5.0));
  game.Step();
  CheckWorld("GameScene");
  ASSERT_GT(report.texts, 0) << "no localised text found";

  EXPECT_TRUE(report.tooBig.empty()) << report.tooBig.size() << " texts do not fit their box (of " << report.texts << " texts × "
                                     << kLanguageCount << " languages):\n"
                                     << Join(report.tooBig);
  EXPECT_TRUE(report.badBreaks.empty()) << report.badBreaks.size() << " wrapped texts leave a line alone:\n" << Join(report.badBreaks);
}

}  // namespace
