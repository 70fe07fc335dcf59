// The faces of the tense buttons and of the Exit button of the tense windows, composed
// from TenseLabelStrip word pictures; each lit word is the picture after its normal one.
#pragma once

#include <array>
#include <cstdint>

#include "content/content_types.h"

// Normal pictures of TenseLabelStrip; the lit face of each is the next picture.
inline constexpr std::int32_t SimpleLabel = 0;
inline constexpr std::int32_t PresentLabel = 2;
inline constexpr std::int32_t PastLabel = 4;
inline constexpr std::int32_t FutureLabel = 6;
inline constexpr std::int32_t ContinuousLabel = 8;
inline constexpr std::int32_t PerfectLabel = 10;
inline constexpr std::int32_t NoThirdLabel = 12;  // blank: the face has two words
inline constexpr std::int32_t ExitLabel = 13;

// clang-format off
inline constexpr std::array<std::array<std::int32_t, 3>, 12> TenseLabelTable{{
    {{SimpleLabel,  PresentLabel,    NoThirdLabel}},     // 0 Simple Present
    {{PresentLabel, ContinuousLabel, NoThirdLabel}},     // 1 Present continuous
    {{PresentLabel, PerfectLabel,    NoThirdLabel}},     // 2 Present perfect
    {{PresentLabel, PerfectLabel,    ContinuousLabel}},  // 3 Present perfect continuous
    {{SimpleLabel,  PastLabel,       NoThirdLabel}},     // 4 Simple Past
    {{PastLabel,    ContinuousLabel, NoThirdLabel}},     // 5 Past continuous
    {{PastLabel,    PerfectLabel,    NoThirdLabel}},     // 6 Past perfect
    {{PastLabel,    PerfectLabel,    ContinuousLabel}},  // 7 Past perfect continuous
    {{SimpleLabel,  FutureLabel,     NoThirdLabel}},     // 8 Simple Future
    {{FutureLabel,  ContinuousLabel, NoThirdLabel}},     // 9 Future continuous
    {{FutureLabel,  PerfectLabel,    NoThirdLabel}},     // 10 Future perfect
    {{FutureLabel,  PerfectLabel,    ContinuousLabel}},  // 11 Future perfect continuous
}};

// x advance of pictures 0..12, normal and lit alike: 5 past the rightmost ink.
inline constexpr std::array<std::int32_t, 13> TenseLabelWidth{
    63, 63,  // Simple
    76, 76,  // Present
    46, 46,  // Past
    64, 64,  // Future
    90, 90,  // continuous
    71, 71,  // perfect
     0,      // blank
};

// The words of the normal pictures 0, 2 .. 10 as text, by picture / 2.
inline constexpr std::array<TextSlot<11>, 6> TenseLabelText{{
    {"Simple"}, {"Present"}, {"Past"}, {"Future"}, {"continuous"}, {"perfect"},
}};
// clang-format on

struct TenseLabelLayout {
  std::array<PicturePlacement, 3> placements;
  int count;  // 2 or 3
  const PicturePlacement* begin() const { return placements.data(); }
  const PicturePlacement* end() const { return placements.data() + count; }
};

// lit is the button's hover flag, 0 or 1; it is added to every word picture.
TenseLabelLayout LayoutTenseLabel(TenseIndex tense, int lit);

// The tense's name, the words of its face in order: "Simple Present", "Past perfect continuous".
RowText BuildTenseName(TenseIndex tense);

// Picture 13 at x 0, or the lit 14 for any non-zero lit.
PicturePlacement LayoutExitLabel(int lit);
