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

// The passive rows as an English teacher writes them: the book with its article, and,
// the book being the subject, WILL in both future tenses for every agent.
inline constexpr std::string_view kPassive[kPassiveTenses][kPersons] = {
    // 0 Simple Present
    {"THE  BOOK  IS  WRITTEN  BY  ME", "THE  BOOK  IS  WRITTEN  BY  IT", "THE  BOOK  IS  WRITTEN  BY  HIM", "THE  BOOK  IS  WRITTEN  BY  HER", "THE  BOOK  IS  WRITTEN  BY  US", "THE  BOOK  IS  WRITTEN  BY  YOU", "THE  BOOK  IS  WRITTEN  BY  THEM"},
    // 1 Present continuous
    {"THE  BOOK  IS  BEING  WRITTEN  BY  ME", "THE  BOOK  IS  BEING  WRITTEN  BY  IT", "THE  BOOK  IS  BEING  WRITTEN  BY  HIM", "THE  BOOK  IS  BEING  WRITTEN  BY  HER", "THE  BOOK  IS  BEING  WRITTEN  BY  US", "THE  BOOK  IS  BEING  WRITTEN  BY  YOU", "THE  BOOK  IS  BEING  WRITTEN  BY  THEM"},
    // 2 Present perfect
    {"THE  BOOK  HAS  BEEN  WRITTEN  BY  ME", "THE  BOOK  HAS  BEEN  WRITTEN  BY  IT", "THE  BOOK  HAS  BEEN  WRITTEN  BY  HIM", "THE  BOOK  HAS  BEEN  WRITTEN  BY  HER", "THE  BOOK  HAS  BEEN  WRITTEN  BY  US", "THE  BOOK  HAS  BEEN  WRITTEN  BY  YOU", "THE  BOOK  HAS  BEEN  WRITTEN  BY  THEM"},
    // 3 Simple Past
    {"THE  BOOK  WAS  WRITTEN  BY  ME", "THE  BOOK  WAS  WRITTEN  BY  IT", "THE  BOOK  WAS  WRITTEN  BY  HIM", "THE  BOOK  WAS  WRITTEN  BY  HER", "THE  BOOK  WAS  WRITTEN  BY  US", "THE  BOOK  WAS  WRITTEN  BY  YOU", "THE  BOOK  WAS  WRITTEN  BY  THEM"},
    // 4 Past continuous
    {"THE  BOOK  WAS  BEING  WRITTEN  BY  ME", "THE  BOOK  WAS  BEING  WRITTEN  BY  IT", "THE  BOOK  WAS  BEING  WRITTEN  BY  HIM", "THE  BOOK  WAS  BEING  WRITTEN  BY  HER", "THE  BOOK  WAS  BEING  WRITTEN  BY  US", "THE  BOOK  WAS  BEING  WRITTEN  BY  YOU", "THE  BOOK  WAS  BEING  WRITTEN  BY  THEM"},
    // 5 Past perfect
    {"THE  BOOK  HAD  BEEN  WRITTEN  BY  ME", "THE  BOOK  HAD  BEEN  WRITTEN  BY  IT", "THE  BOOK  HAD  BEEN  WRITTEN  BY  HIM", "THE  BOOK  HAD  BEEN  WRITTEN  BY  HER", "THE  BOOK  HAD  BEEN  WRITTEN  BY  US", "THE  BOOK  HAD  BEEN  WRITTEN  BY  YOU", "THE  BOOK  HAD  BEEN  WRITTEN  BY  THEM"},
    // 6 Simple Future
    {"THE  BOOK  WILL  BE  WRITTEN  BY  ME", "THE  BOOK  WILL  BE  WRITTEN  BY  IT", "THE  BOOK  WILL  BE  WRITTEN  BY  HIM", "THE  BOOK  WILL  BE  WRITTEN  BY  HER", "THE  BOOK  WILL  BE  WRITTEN  BY  US", "THE  BOOK  WILL  BE  WRITTEN  BY  YOU", "THE  BOOK  WILL  BE  WRITTEN  BY  THEM"},
    // 7 Future perfect
    {"THE  BOOK  WILL  HAVE  BEEN  WRITTEN  BY  ME", "THE  BOOK  WILL  HAVE  BEEN  WRITTEN  BY  IT", "THE  BOOK  WILL  HAVE  BEEN  WRITTEN  BY  HIM", "THE  BOOK  WILL  HAVE  BEEN  WRITTEN  BY  HER", "THE  BOOK  WILL  HAVE  BEEN  WRITTEN  BY  US", "THE  BOOK  WILL  HAVE  BEEN  WRITTEN  BY  YOU", "THE  BOOK  WILL  HAVE  BEEN  WRITTEN  BY  THEM"},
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
