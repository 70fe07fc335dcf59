// The Tamil word pictures: each word fitted to the box its width table gives it.
#include <cmath>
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
// Blank columns after the participle of a two-word verb phrase: more after the
// continuous one (…கொண்டு), as the pictures have always had.
constexpr std::string_view kContinuousEnding = "கொண்டு";
constexpr int kGapAfterContinuous = 10;
constexpr int kGapAfterPerfect = 8;

// Noto Sans Tamil Bold at 12 pixels with the baseline under row 11 puts the letter
// bodies in rows 5 to 11 and every sign within rows 2 to 15.
// A set n times as large has the same style at n times the size.
TextStyle TamilStyle(int n) {
  TextStyle style{12.0 * n, 12 * n, 1.0, 0, 128};
  style.grid = n;
  return style;
}

struct Run {
  std::string_view text;
  int left, right;
};

// The runs' columns are the set's own; width is the picture's at 1x.
Picture DrawRuns(const Font& tamil, std::initializer_list<Run> runs, int width, FitLog& log, int n) {
  Picture picture(width * n, kWordHeight * n, kWhite);
  for (const Run& run : runs) {
    const Fitted fitted = FitWord(tamil, run.text, TamilStyle(n), run.left, run.right, width * n, kWordHeight * n);
    log.Add(fitted);
    picture.Paint(fitted.mask, kBlue);
  }
  return picture;
}

// The word's ink width at its natural scale.
int NaturalWidth(const Font& tamil, std::string_view word, int n) {
  const InkBox box =
      InkBounds(tamil.Render(word, TamilStyle(n), 2 * kPassiveWidth * n, kWordHeight * n, kInkStart * n));
  return box.right - box.left;
}

}  // namespace

std::vector<Picture> DrawTamilWords(const Font& tamil, FitLog& log, int n) {
  std::vector<Picture> pictures;
  for (std::size_t k = 0; k < TamilWordText.size(); ++k) {
    if (TamilWordWidth[k] == 0) {
      pictures.emplace_back(kTamilWidth * n, kWordHeight * n, kWhite);
      continue;
    }
    pictures.push_back(
        DrawRuns(tamil, {{TamilWordText[k].view(), kInkStart * n, TamilWordWidth[k] * n}}, kTamilWidth, log, n));
  }
  return pictures;
}

std::vector<Picture> DrawPassiveWords(const Font& tamil, FitLog& log, int n) {
  std::vector<Picture> pictures;
  for (std::size_t k = 0; k < PassiveWordText.size(); ++k) {
    const std::string_view text = PassiveWordText[k].view();
    const auto blank = text.find(' ');
    const std::string_view first = text.substr(0, blank);
    if (k < PassiveAgentWidth.size()) {
      const std::string_view agent = text.substr(blank + 1);
      pictures.push_back(
          DrawRuns(tamil, {{first, kInkStart * n, kBookEnd * n}, {agent, kAgentStart * n, PassiveAgentWidth[k] * n}},
                   kPassiveWidth, log, n));
      continue;
    }
    const int edge = PassivePhraseWidth[k - PassiveAgentWidth.size()] * n;
    const int start = kInkStart * n;
    if (blank == std::string_view::npos) {
      pictures.push_back(DrawRuns(tamil, {{first, start, edge}}, kPassiveWidth, log, n));
      continue;
    }
    // The passive participle, then its aspect helper: எழுதப்பட்டுக்கொண்டு இருக்கிறது.
    const std::string_view helper = text.substr(blank + 1);
    if (helper.find(' ') != std::string_view::npos)
      throw std::logic_error("phrase " + std::to_string(k) + " has more than two words");
    const int gap = (first.ends_with(kContinuousEnding) ? kGapAfterContinuous : kGapAfterPerfect) * n;
    // The two words share what the gap leaves of the box in proportion to their own
    // widths, so both take the same slight scale.
    const int natural_first = NaturalWidth(tamil, first, n), natural_helper = NaturalWidth(tamil, helper, n);
    const int first_end = start + static_cast<int>(std::lround(static_cast<double>(edge - start - gap) * natural_first /
                                                               (natural_first + natural_helper)));
    pictures.push_back(
        DrawRuns(tamil, {{first, start, first_end}, {helper, first_end + gap, edge}}, kPassiveWidth, log, n));
  }
  return pictures;
}

}  // namespace artwork
