/*
 * Places the two or three word pictures of a tense's label, in its lit or unlit state, and spells
 * the same words as text. Both come from one table row, so picture and name agree.
 */
#include "content/tense_labels.h"

#include "base/check.h"
#include "content/compose_text.h"

TenseLabelLayout LayoutTenseLabel(TenseIndex tense, int lit) {
  J3_CHECK_RANGE(tense, 0, 11, "LayoutTenseLabel: tense");
  J3_CHECK_RANGE(lit, 0, 1, "LayoutTenseLabel: lit");
  const auto& words = TenseLabelTable[static_cast<std::size_t>(tense)];
  const int x1 = TenseLabelWidth[static_cast<std::size_t>(words[0])];
  // The widths come from the unlit pictures in both states, so lighting a label does not move its
  // words. Without a third word the last slot stays zeroed and count is 2.
  TenseLabelLayout layout{{{{words[0] + lit, 0}, {words[1] + lit, x1}, {}}}, 2};
  if (words[2] != NoThirdLabel) {
    layout.placements[2] = {words[2] + lit, x1 + TenseLabelWidth[static_cast<std::size_t>(words[1])]};
    layout.count = 3;
  }
  return layout;
}

RowText BuildTenseName(TenseIndex tense) {
  J3_CHECK_RANGE(tense, 0, 11, "BuildTenseName: tense");
  const auto& words = TenseLabelTable[static_cast<std::size_t>(tense)];
  // Two neighbouring pictures share one text entry, hence the halving.
  auto word = [](std::int32_t picture) { return TenseLabelText[static_cast<std::size_t>(picture / 2)].view(); };
  if (words[2] == NoThirdLabel) return ComposeText<RowText>({word(words[0]), " ", word(words[1])});
  return ComposeText<RowText>({word(words[0]), " ", word(words[1]), " ", word(words[2])});
}

PicturePlacement LayoutExitLabel(int lit) { return {lit == 0 ? ExitLabel : ExitLabel + 1, 0}; }
