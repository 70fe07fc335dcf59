// The tense buttons the benchmarks click, by their control ids.
#pragma once

#include "resources/dialogs/resource.h"

inline constexpr int kAllTenseButtons[] = {
    IDC_SIMPLE_PRESENT, IDC_PRESENT_CONTINUOUS, IDC_PRESENT_PERFECT, IDC_PRESENT_PERFECT_CONTINUOUS,
    IDC_SIMPLE_PAST,    IDC_PAST_CONTINUOUS,    IDC_PAST_PERFECT,    IDC_PAST_PERFECT_CONTINUOUS,
    IDC_SIMPLE_FUTURE,  IDC_FUTURE_CONTINUOUS,  IDC_FUTURE_PERFECT,  IDC_FUTURE_PERFECT_CONTINUOUS};
// The eight tenses the passive window offers.
inline constexpr int kPassiveTenseButtons[] = {IDC_SIMPLE_PRESENT, IDC_PRESENT_CONTINUOUS, IDC_PRESENT_PERFECT,
                                               IDC_SIMPLE_PAST,    IDC_PAST_CONTINUOUS,    IDC_PAST_PERFECT,
                                               IDC_SIMPLE_FUTURE,  IDC_FUTURE_PERFECT};
