// The ink edges of the passive verb phrases, which no content table holds. The
// Tamil texts of the word pictures and the widths of the others come from the
// content tables themselves (content/tamil_text.h, content/active_voice.h).
#pragma once

#include <array>
#include <cstdint>

namespace artwork {

// Right ink edges of PassiveWordStrip pictures 7..14.
inline constexpr std::array<std::int32_t, 8> PassivePhraseWidth = {112, 246, 174, 101, 235, 163, 86, 148};

}  // namespace artwork
