// The Tamil word pictures: each word fitted to the box its width table gives it.
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/active_voice.h"
#include "content/passive_voice.h"
#include "content/tamil_text.h"
#include "tools/artwork/pictures.h"
#include "tools/artwork/word_tables.h"

namespace artwork {
namespace {

constexpr int kTamilWidth = 122;
constexpr int kPassiveWidth = 250;
constexpr int kWordHeight = 16;
constexpr int kInkStart = 7;
// The word for book in the agent pictures, and where the agent begins.
constexpr int kBookEnd = 60;
constexpr int kAgentStart = 70;
// Blank columns after the first word of a two-word verb phrase.
constexpr int kGapAfterContinuous = 10;
constexpr int kGapAfterPerfect = 8;

// Noto Sans Tamil Bold at 12 pixels with the baseline under row 11 puts the letter
// bodies in rows 5 to 11 and every sign within rows 2 to 15.
TextStyle TamilStyle() { return TextStyle{12, 12, 1.0, 0, 128}; }

struct Run {
  std::string_view text;
  int left, right;
};

Picture DrawRuns(const Font& tamil, std::initializer_list<Run> runs, int width, FitLog& log) {
  Picture picture(width, kWordHeight, kWhite);
  for (const Run& run : runs) {
    const Fitted fitted = FitWord(tamil, run.text, TamilStyle(), run.left, run.right, width, kWordHeight);
    log.Add(fitted);
    picture.Paint(fitted.mask, kBlue);
  }
  return picture;
}

}  // namespace

std::vector<Picture> DrawTamilWords(const Font& tamil, FitLog& log) {
  std::vector<Picture> pictures;
  for (std::size_t k = 0; k < TamilWordText.size(); ++k) {
    if (TamilWordWidth[k] == 0) {
      pictures.emplace_back(kTamilWidth, kWordHeight, kWhite);
      continue;
    }
    pictures.push_back(DrawRuns(tamil, {{TamilWordText[k].view(), kInkStart, TamilWordWidth[k]}}, kTamilWidth, log));
  }
  return pictures;
}

std::vector<Picture> DrawPassiveWords(const Font& tamil, FitLog& log) {
  // The first words of the two-word phrases keep the widths of their TamilWordStrip pictures.
  const std::string_view continuous = TamilWordText[7].view(), perfect = TamilWordText[8].view();
  std::vector<Picture> pictures;
  for (std::size_t k = 0; k < PassiveWordText.size(); ++k) {
    const std::string_view text = PassiveWordText[k].view();
    const auto blank = text.find(' ');
    const std::string_view first = text.substr(0, blank);
    if (k < PassiveAgentWidth.size()) {
      const std::string_view agent = text.substr(blank + 1);
      pictures.push_back(DrawRuns(tamil, {{first, kInkStart, kBookEnd}, {agent, kAgentStart, PassiveAgentWidth[k]}},
                                  kPassiveWidth, log));
      continue;
    }
    const int edge = PassivePhraseWidth[k - PassiveAgentWidth.size()];
    if (blank == std::string_view::npos) {
      pictures.push_back(DrawRuns(tamil, {{first, kInkStart, edge}}, kPassiveWidth, log));
      continue;
    }
    const bool is_continuous = first == continuous;
    if (!is_continuous && first != perfect)
      throw std::logic_error("phrase " + std::to_string(k) + " has no middle word");
    const int first_end = TamilWordWidth[is_continuous ? 7 : 8];
    const int second_start = first_end + (is_continuous ? kGapAfterContinuous : kGapAfterPerfect);
    pictures.push_back(DrawRuns(tamil, {{first, kInkStart, first_end}, {text.substr(blank + 1), second_start, edge}},
                                kPassiveWidth, log));
  }
  return pictures;
}

}  // namespace artwork
