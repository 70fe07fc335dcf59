// The 140 sentences of the two tense windows, and the Tamil of the passive ones, typed
// here once as the reference the tests hold the content tables to, and never derived
// from them: by tense (rows) and person (columns I/ME, IT, HE/HIM, SHE/HER, WE/US, YOU,
// THEY/THEM).
#pragma once

#include <string_view>

namespace sentences {

inline constexpr int kActiveTenses = 12;
inline constexpr int kPassiveTenses = 8;
inline constexpr int kPersons = 7;

// clang-format off
inline constexpr std::string_view kActive[kActiveTenses][kPersons] = {
    // 0 Simple Present
    {"I  WRITE", "IT  WRITES", "HE  WRITES", "SHE  WRITES", "WE  WRITE", "YOU  WRITE", "THEY  WRITE"},
    // 1 Present continuous
    {"I  AM  WRITING", "IT  IS  WRITING", "HE  IS  WRITING", "SHE  IS  WRITING", "WE  ARE  WRITING", "YOU  ARE  WRITING", "THEY  ARE  WRITING"},
    // 2 Present perfect
    {"I  HAVE  WRITTEN", "IT  HAS  WRITTEN", "HE  HAS  WRITTEN", "SHE  HAS  WRITTEN", "WE  HAVE  WRITTEN", "YOU  HAVE  WRITTEN", "THEY  HAVE  WRITTEN"},
    // 3 Present perfect continuous
    {"I  HAVE  BEEN  WRITING", "IT  HAS  BEEN  WRITING", "HE  HAS  BEEN  WRITING", "SHE  HAS  BEEN  WRITING", "WE  HAVE  BEEN  WRITING", "YOU  HAVE  BEEN  WRITING", "THEY  HAVE  BEEN  WRITING"},
    // 4 Simple Past
    {"I  WROTE", "IT  WROTE", "HE  WROTE", "SHE  WROTE", "WE  WROTE", "YOU  WROTE", "THEY  WROTE"},
    // 5 Past continuous
    {"I  WAS  WRITING", "IT  WAS  WRITING", "HE  WAS  WRITING", "SHE  WAS  WRITING", "WE  WERE  WRITING", "YOU  WERE  WRITING", "THEY  WERE  WRITING"},
    // 6 Past perfect
    {"I  HAD  WRITTEN", "IT  HAD  WRITTEN", "HE  HAD  WRITTEN", "SHE  HAD  WRITTEN", "WE  HAD  WRITTEN", "YOU  HAD  WRITTEN", "THEY  HAD  WRITTEN"},
    // 7 Past perfect continuous
    {"I  HAD  BEEN  WRITING", "IT  HAD  BEEN  WRITING", "HE  HAD  BEEN  WRITING", "SHE  HAD  BEEN  WRITING", "WE  HAD  BEEN  WRITING", "YOU  HAD  BEEN  WRITING", "THEY  HAD  BEEN  WRITING"},
    // 8 Simple Future
    {"I  SHALL  WRITE", "IT  WILL  WRITE", "HE  WILL  WRITE", "SHE  WILL  WRITE", "WE  SHALL  WRITE", "YOU  WILL  WRITE", "THEY  WILL  WRITE"},
    // 9 Future continuous
    {"I  SHALL  BE  WRITING", "IT  WILL  BE  WRITING", "HE  WILL  BE  WRITING", "SHE  WILL  BE  WRITING", "WE  SHALL  BE  WRITING", "YOU  WILL  BE  WRITING", "THEY  WILL  BE  WRITING"},
    // 10 Future perfect
    {"I  SHALL  HAVE  WRITTEN", "IT  WILL  HAVE  WRITTEN", "HE  WILL  HAVE  WRITTEN", "SHE  WILL  HAVE  WRITTEN", "WE  SHALL  HAVE  WRITTEN", "YOU  WILL  HAVE  WRITTEN", "THEY  WILL  HAVE  WRITTEN"},
    // 11 Future perfect continuous
    {"I  SHALL  HAVE  BEEN  WRITING", "IT  WILL  HAVE  BEEN  WRITING", "HE  WILL  HAVE  BEEN  WRITING", "SHE  WILL  HAVE  BEEN  WRITING", "WE  SHALL  HAVE  BEEN  WRITING", "YOU  WILL  HAVE  BEEN  WRITING", "THEY  WILL  HAVE  BEEN  WRITING"},
};

inline constexpr std::string_view kPassive[kPassiveTenses][kPersons] = {
    // 0 Simple Present
    {"BOOK  IS  WRITTEN  BY  ME", "BOOK  IS  WRITTEN  BY  IT", "BOOK  IS  WRITTEN  BY  HIM", "BOOK  IS  WRITTEN  BY  HER", "BOOK  IS  WRITTEN  BY  US", "BOOK  IS  WRITTEN  BY  YOU", "BOOK  IS  WRITTEN  BY  THEM"},
    // 1 Present continuous
    {"BOOK  IS  BEING  WRITTEN  BY  ME", "BOOK  IS  BEING  WRITTEN  BY  IT", "BOOK  IS  BEING  WRITTEN  BY  HIM", "BOOK  IS  BEING  WRITTEN  BY  HER", "BOOK  IS  BEING  WRITTEN  BY  US", "BOOK  IS  BEING  WRITTEN  BY  YOU", "BOOK  IS  BEING  WRITTEN  BY  THEM"},
    // 2 Present perfect
    {"BOOK  HAS  BEEN  WRITTEN  BY  ME", "BOOK  HAS  BEEN  WRITTEN  BY  IT", "BOOK  HAS  BEEN  WRITTEN  BY  HIM", "BOOK  HAS  BEEN  WRITTEN  BY  HER", "BOOK  HAS  BEEN  WRITTEN  BY  US", "BOOK  HAS  BEEN  WRITTEN  BY  YOU", "BOOK  HAS  BEEN  WRITTEN  BY  THEM"},
    // 3 Simple Past
    {"BOOK  WAS  WRITTEN  BY  ME", "BOOK  WAS  WRITTEN  BY  IT", "BOOK  WAS  WRITTEN  BY  HIM", "BOOK  WAS  WRITTEN  BY  HER", "BOOK  WAS  WRITTEN  BY  US", "BOOK  WAS  WRITTEN  BY  YOU", "BOOK  WAS  WRITTEN  BY  THEM"},
    // 4 Past continuous
    {"BOOK  WAS  BEING  WRITTEN  BY  ME", "BOOK  WAS  BEING  WRITTEN  BY  IT", "BOOK  WAS  BEING  WRITTEN  BY  HIM", "BOOK  WAS  BEING  WRITTEN  BY  HER", "BOOK  WAS  BEING  WRITTEN  BY  US", "BOOK  WAS  BEING  WRITTEN  BY  YOU", "BOOK  WAS  BEING  WRITTEN  BY  THEM"},
    // 5 Past perfect
    {"BOOK  HAD  BEEN  WRITTEN  BY  ME", "BOOK  HAD  BEEN  WRITTEN  BY  IT", "BOOK  HAD  BEEN  WRITTEN  BY  HIM", "BOOK  HAD  BEEN  WRITTEN  BY  HER", "BOOK  HAD  BEEN  WRITTEN  BY  US", "BOOK  HAD  BEEN  WRITTEN  BY  YOU", "BOOK  HAD  BEEN  WRITTEN  BY  THEM"},
    // 6 Simple Future
    {"BOOK  SHALL  BE  WRITTEN  BY  ME", "BOOK  WILL  BE  WRITTEN  BY  IT", "BOOK  WILL  BE  WRITTEN  BY  HIM", "BOOK  WILL  BE  WRITTEN  BY  HER", "BOOK  WILL  BE  WRITTEN  BY  US", "BOOK  WILL  BE  WRITTEN  BY  YOU", "BOOK  WILL  BE  WRITTEN  BY  THEM"},
    // 7 Future perfect
    {"BOOK  SHALL  HAVE  BEEN  WRITTEN  BY  ME", "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  IT", "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  HIM", "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  HER", "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  US", "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  YOU", "BOOK  WILL  HAVE  BEEN  WRITTEN  BY  THEM"},
};

// The Tamil of the 56 passive rows, as a Tamil reader writes them: the passive marker
// படு on the main verb (எழுதப்படு), the aspect helper இரு after its participle
// (எழுதப்பட்டுக்கொண்டு இருக்கிறது), and the instrumental of அது, அதனால், for BY IT.
inline constexpr std::string_view kPassiveTamil[kPassiveTenses][kPersons] = {
    // 0 Simple Present
    {"புத்தகம் என்னால் எழுதப்படுகிறது", "புத்தகம் அதனால் எழுதப்படுகிறது", "புத்தகம் அவனால் எழுதப்படுகிறது", "புத்தகம் அவளால் எழுதப்படுகிறது", "புத்தகம் எங்களால் எழுதப்படுகிறது", "புத்தகம் உன்னால் எழுதப்படுகிறது", "புத்தகம் அவர்களால் எழுதப்படுகிறது"},
    // 1 Present continuous
    {"புத்தகம் என்னால் எழுதப்பட்டுக்கொண்டு இருக்கிறது", "புத்தகம் அதனால் எழுதப்பட்டுக்கொண்டு இருக்கிறது", "புத்தகம் அவனால் எழுதப்பட்டுக்கொண்டு இருக்கிறது", "புத்தகம் அவளால் எழுதப்பட்டுக்கொண்டு இருக்கிறது", "புத்தகம் எங்களால் எழுதப்பட்டுக்கொண்டு இருக்கிறது", "புத்தகம் உன்னால் எழுதப்பட்டுக்கொண்டு இருக்கிறது", "புத்தகம் அவர்களால் எழுதப்பட்டுக்கொண்டு இருக்கிறது"},
    // 2 Present perfect
    {"புத்தகம் என்னால் எழுதப்பட்டு இருக்கிறது", "புத்தகம் அதனால் எழுதப்பட்டு இருக்கிறது", "புத்தகம் அவனால் எழுதப்பட்டு இருக்கிறது", "புத்தகம் அவளால் எழுதப்பட்டு இருக்கிறது", "புத்தகம் எங்களால் எழுதப்பட்டு இருக்கிறது", "புத்தகம் உன்னால் எழுதப்பட்டு இருக்கிறது", "புத்தகம் அவர்களால் எழுதப்பட்டு இருக்கிறது"},
    // 3 Simple Past
    {"புத்தகம் என்னால் எழுதப்பட்டது", "புத்தகம் அதனால் எழுதப்பட்டது", "புத்தகம் அவனால் எழுதப்பட்டது", "புத்தகம் அவளால் எழுதப்பட்டது", "புத்தகம் எங்களால் எழுதப்பட்டது", "புத்தகம் உன்னால் எழுதப்பட்டது", "புத்தகம் அவர்களால் எழுதப்பட்டது"},
    // 4 Past continuous
    {"புத்தகம் என்னால் எழுதப்பட்டுக்கொண்டு இருந்தது", "புத்தகம் அதனால் எழுதப்பட்டுக்கொண்டு இருந்தது", "புத்தகம் அவனால் எழுதப்பட்டுக்கொண்டு இருந்தது", "புத்தகம் அவளால் எழுதப்பட்டுக்கொண்டு இருந்தது", "புத்தகம் எங்களால் எழுதப்பட்டுக்கொண்டு இருந்தது", "புத்தகம் உன்னால் எழுதப்பட்டுக்கொண்டு இருந்தது", "புத்தகம் அவர்களால் எழுதப்பட்டுக்கொண்டு இருந்தது"},
    // 5 Past perfect
    {"புத்தகம் என்னால் எழுதப்பட்டு இருந்தது", "புத்தகம் அதனால் எழுதப்பட்டு இருந்தது", "புத்தகம் அவனால் எழுதப்பட்டு இருந்தது", "புத்தகம் அவளால் எழுதப்பட்டு இருந்தது", "புத்தகம் எங்களால் எழுதப்பட்டு இருந்தது", "புத்தகம் உன்னால் எழுதப்பட்டு இருந்தது", "புத்தகம் அவர்களால் எழுதப்பட்டு இருந்தது"},
    // 6 Simple Future
    {"புத்தகம் என்னால் எழுதப்படும்", "புத்தகம் அதனால் எழுதப்படும்", "புத்தகம் அவனால் எழுதப்படும்", "புத்தகம் அவளால் எழுதப்படும்", "புத்தகம் எங்களால் எழுதப்படும்", "புத்தகம் உன்னால் எழுதப்படும்", "புத்தகம் அவர்களால் எழுதப்படும்"},
    // 7 Future perfect
    {"புத்தகம் என்னால் எழுதப்பட்டு இருக்கும்", "புத்தகம் அதனால் எழுதப்பட்டு இருக்கும்", "புத்தகம் அவனால் எழுதப்பட்டு இருக்கும்", "புத்தகம் அவளால் எழுதப்பட்டு இருக்கும்", "புத்தகம் எங்களால் எழுதப்பட்டு இருக்கும்", "புத்தகம் உன்னால் எழுதப்பட்டு இருக்கும்", "புத்தகம் அவர்களால் எழுதப்பட்டு இருக்கும்"},
};
// clang-format on

}  // namespace sentences
