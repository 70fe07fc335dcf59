// Active-voice content: the sentence and the Tamil word pictures of each tense and
// subject, and where those pictures go in a row's picture control.
#pragma once

#include <array>
#include <cstdint>

#include "content/content_types.h"

// Every entry followed by another word ends in two blanks; verb forms end a sentence.
// clang-format off
inline constexpr std::array<TextSlot<7>, 7> PronounText{{
    {"I  "},     // 0 I
    {"IT  "},    // 1 IT
    {"HE  "},    // 2 HE
    {"SHE  "},   // 3 SHE
    {"WE  "},    // 4 WE
    {"YOU  "},   // 5 YOU
    {"THEY  "},  // 6 THEY
}};

inline constexpr std::array<TextSlot<20>, 20> AuxiliaryText{{
    {""},                     // 0 no auxiliary
    {"AM  "},                 // 1
    {"IS  "},                 // 2
    {"ARE  "},                // 3
    {"HAVE  "},               // 4
    {"HAS  "},                // 5
    {"HAVE  BEEN  "},         // 6
    {"HAS  BEEN  "},          // 7
    {"WAS  "},                // 8
    {"WERE  "},               // 9
    {"HAD  "},                // 10
    {"HAD  BEEN  "},          // 11
    {"SHALL  "},              // 12
    {"WILL  "},               // 13
    {"SHALL  BE  "},          // 14
    {"WILL  BE  "},           // 15
    {"SHALL  HAVE  "},        // 16
    {"WILL  HAVE  "},         // 17
    {"SHALL  HAVE  BEEN  "},  // 18 fills its slot
    {"WILL  HAVE  BEEN  "},   // 19
}};

inline constexpr std::array<TextSlot<8>, 6> VerbFormText{{
    {""},         // 0 unused
    {"WRITE"},    // 1
    {"WRITES"},   // 2
    {"WROTE"},    // 3
    {"WRITTEN"},  // 4
    {"WRITING"},  // 5
}};

struct ActiveForm {
  std::int8_t auxiliary;  // AuxiliaryText index, 0 none
  std::int8_t verb;       // VerbFormText index 1..5
};

// Rows by TenseIndex, columns by PersonIndex: I, IT, HE, SHE, WE, YOU, THEY.
inline constexpr std::array<std::array<ActiveForm, 7>, 12> ActiveFormTable{{
    {{{ 0, 1}, { 0, 2}, { 0, 2}, { 0, 2}, { 0, 1}, { 0, 1}, { 0, 1}}},  // 0 Simple Present
    {{{ 1, 5}, { 2, 5}, { 2, 5}, { 2, 5}, { 3, 5}, { 3, 5}, { 3, 5}}},  // 1 Present continuous
    {{{ 4, 4}, { 5, 4}, { 5, 4}, { 5, 4}, { 4, 4}, { 4, 4}, { 4, 4}}},  // 2 Present perfect
    {{{ 6, 5}, { 7, 5}, { 7, 5}, { 7, 5}, { 6, 5}, { 6, 5}, { 6, 5}}},  // 3 Present perfect continuous
    {{{ 0, 3}, { 0, 3}, { 0, 3}, { 0, 3}, { 0, 3}, { 0, 3}, { 0, 3}}},  // 4 Simple Past
    {{{ 8, 5}, { 8, 5}, { 8, 5}, { 8, 5}, { 9, 5}, { 9, 5}, { 9, 5}}},  // 5 Past continuous
    {{{10, 4}, {10, 4}, {10, 4}, {10, 4}, {10, 4}, {10, 4}, {10, 4}}},  // 6 Past perfect
    {{{11, 5}, {11, 5}, {11, 5}, {11, 5}, {11, 5}, {11, 5}, {11, 5}}},  // 7 Past perfect continuous
    {{{12, 1}, {13, 1}, {13, 1}, {13, 1}, {12, 1}, {13, 1}, {13, 1}}},  // 8 Simple Future
    {{{14, 5}, {15, 5}, {15, 5}, {15, 5}, {14, 5}, {15, 5}, {15, 5}}},  // 9 Future continuous
    {{{16, 4}, {17, 4}, {17, 4}, {17, 4}, {16, 4}, {17, 4}, {17, 4}}},  // 10 Future perfect
    {{{18, 5}, {19, 5}, {19, 5}, {19, 5}, {18, 5}, {19, 5}, {19, 5}}},  // 11 Future perfect continuous
}};

// 1-based TamilWordStrip numbers of the subject pronouns, by PersonIndex.
inline constexpr std::array<std::int8_t, 7> PronounPicture{1, 2, 3, 4, 5, 6, 7};

struct ActiveTamil {
  std::int8_t middle;  // 0 none, 1 continuous, 2 perfect, 3 perfect continuous
  std::int8_t final;   // 1..42; the final word's picture number is final + 10
};

inline constexpr std::array<std::array<ActiveTamil, 7>, 12> ActiveTamilTable{{
    {{{0,  1}, {0,  2}, {0,  3}, {0,  4}, {0,  5}, {0,  6}, {0,  7}}},  // 0 Simple Present
    {{{1, 22}, {1, 23}, {1, 24}, {1, 25}, {1, 26}, {1, 27}, {1, 28}}},  // 1 Present continuous
    {{{2, 22}, {2, 23}, {2, 24}, {2, 25}, {2, 26}, {2, 27}, {2, 28}}},  // 2 Present perfect
    {{{3, 22}, {3, 23}, {3, 24}, {3, 25}, {3, 26}, {3, 27}, {3, 28}}},  // 3 Present perfect continuous
    {{{0,  8}, {0,  9}, {0, 10}, {0, 11}, {0, 12}, {0, 13}, {0, 14}}},  // 4 Simple Past
    {{{1, 29}, {1, 30}, {1, 31}, {1, 32}, {1, 33}, {1, 34}, {1, 35}}},  // 5 Past continuous
    {{{2, 29}, {2, 30}, {2, 31}, {2, 32}, {2, 33}, {2, 34}, {2, 35}}},  // 6 Past perfect
    {{{3, 29}, {3, 30}, {3, 31}, {3, 32}, {3, 33}, {3, 34}, {3, 35}}},  // 7 Past perfect continuous
    {{{0, 15}, {0, 16}, {0, 17}, {0, 18}, {0, 19}, {0, 20}, {0, 21}}},  // 8 Simple Future
    {{{1, 36}, {1, 37}, {1, 38}, {1, 39}, {1, 40}, {1, 41}, {1, 42}}},  // 9 Future continuous
    {{{2, 36}, {2, 37}, {2, 38}, {2, 39}, {2, 40}, {2, 41}, {2, 42}}},  // 10 Future perfect
    {{{3, 36}, {3, 37}, {3, 38}, {3, 39}, {3, 40}, {3, 41}, {3, 42}}},  // 11 Future perfect continuous
}};

// Picture numbers of the middle words for codes 1..3; code 0 is the blank picture 53.
inline constexpr std::array<std::int8_t, 3> TamilMiddleWord{8, 9, 10};
inline constexpr std::int32_t BlankTamilPicture = 53;

// x advance of each TamilWordStrip picture, by 0-based index: one past its rightmost ink.
inline constexpr std::array<std::int32_t, 53> TamilWordWidth{
     38,  36,  49,  48,  60,  18,  68, 116,  46, 122,  // 0..9
     92,  83,  91,  90,  97,  88, 110,  81,  70,  80,  // 10..19
     79,  86,  77,  99,  82,  57,  81,  80,  87,  78,  // 20..29
    100,  93,  84,  92,  91,  98,  89, 111,  80,  71,  // 30..39
     79,  78,  85,  76,  98,  77,  70,  76,  75,  82,  // 40..49
     73,  95,   0,                                     // 50..52, 52 blank
};
// clang-format on

struct ActiveRow {
  RowText text;
  RowPictures pictures;
};

ActiveRow BuildActiveRow(TenseIndex tense, PersonIndex person);

// Placements in TamilWordStrip, in drawing order: pronoun, middle word, final word.
std::array<PicturePlacement, 3> LayoutActiveRowPicture(RowPictures pictures);
