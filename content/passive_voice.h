// Passive-voice content: "THE  BOOK  IS  WRITTEN  BY  ME" and its kin for eight tenses, and
// where the agent and phrase pictures go in a row's picture control.
#pragma once

#include <array>
#include <cstdint>

#include "content/content_types.h"

// clang-format off
// By PassiveIndex. The subject is the book, a singular noun that takes its article and
// the third person: WILL in every future row, whoever the agent (SHALL with ME would
// say the book must be written).
inline constexpr std::array<TextSlot<43>, 8> PassivePhraseText{{
    {"THE  BOOK  IS  WRITTEN  BY  "},                // 0 Simple Present
    {"THE  BOOK  IS  BEING  WRITTEN  BY  "},         // 1 Present continuous
    {"THE  BOOK  HAS  BEEN  WRITTEN  BY  "},         // 2 Present perfect
    {"THE  BOOK  WAS  WRITTEN  BY  "},               // 3 Simple Past
    {"THE  BOOK  WAS  BEING  WRITTEN  BY  "},        // 4 Past continuous
    {"THE  BOOK  HAD  BEEN  WRITTEN  BY  "},         // 5 Past perfect
    {"THE  BOOK  WILL  BE  WRITTEN  BY  "},          // 6 Simple Future
    {"THE  BOOK  WILL  HAVE  BEEN  WRITTEN  BY  "},  // 7 Future perfect fills its slot
}};

inline constexpr std::array<TextSlot<6>, 7> AgentText{{
    {"ME"},    // 0
    {"IT"},    // 1
    {"HIM"},   // 2
    {"HER"},   // 3
    {"US"},    // 4
    {"YOU"},   // 5
    {"THEM"},  // 6
}};

// x at which the phrase picture follows the agent picture, by PersonIndex.
inline constexpr std::array<std::int32_t, 7> PassiveAgentWidth{129, 133, 132, 132, 138, 131, 152};

// PassiveIndex of each TenseIndex; -1 where the passive window has no button.
inline constexpr std::array<std::int8_t, 12> PassiveTenseTable{
     0,  1,  2, -1,  // present: simple, continuous, perfect, perfect continuous
     3,  4,  5, -1,  // past
     6, -1,  7, -1,  // future
};
// clang-format on

// Whether the tense has a passive form, and so a button in the passive window.
bool HasPassiveForm(TenseIndex tense);
PassiveIndex PassiveButtonMap(TenseIndex tense);

// agentPicture = person, phrasePicture = passive index + 7, both in PassiveWordStrip.
struct PassiveRow {
  RowText text;
  int agentPicture;
  int phrasePicture;
};

PassiveRow BuildPassiveRow(PassiveIndex tense, PersonIndex person);

// Placements in PassiveWordStrip: the agent at x 0, then the phrase picture (7..14).
std::array<PicturePlacement, 2> LayoutPassiveRowPicture(PersonIndex person, int phrase);
