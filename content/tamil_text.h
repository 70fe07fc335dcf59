// The Tamil words of every word picture as UTF-8 text: what each picture of
// TamilWordStrip and PassiveWordStrip shows, and what the artwork generator draws
// them from. A row's Tamil sentence is the words of its pictures, one blank apart.
#pragma once

#include <array>

#include "content/content_types.h"

// clang-format off
// TamilWordStrip, bitmaps 1..53, by picture index; 52 is the blank picture.
inline constexpr std::array<TextSlot<43>, 53> TamilWordText{{
    {"நான்"},            // 0 I
    {"அது"},             // 1 it
    {"அவன்"},            // 2 he
    {"அவள்"},            // 3 she
    {"நாங்கள்"},         // 4 we
    {"நீ"},              // 5 you
    {"அவர்கள்"},         // 6 they
    {"எழுதிக்கொண்டு"},   // 7 writing
    {"எழுதி"},           // 8 having written
    {"எழுதிக்கொண்டே"},   // 9 writing on
    {"எழுதுகிறேன்"},     // 10 (I) write
    {"எழுதுகிறது"},      // 11 (it) writes
    {"எழுதுகிறான்"},     // 12 (he) writes
    {"எழுதுகிறாள்"},     // 13 (she) writes
    {"எழுதுகிறோம்"},     // 14 (we) write
    {"எழுதுகிறாய்"},     // 15 (you) write
    {"எழுதுகிறார்கள்"},  // 16 (they) write
    {"எழுதினேன்"},       // 17 (I) wrote
    {"எழுதியது"},        // 18 (it) wrote
    {"எழுதினான்"},       // 19 (he) wrote
    {"எழுதினாள்"},       // 20 (she) wrote
    {"எழுதினோம்"},       // 21 (we) wrote
    {"எழுதினாய்"},       // 22 (you) wrote
    {"எழுதினார்கள்"},    // 23 (they) wrote
    {"எழுதுவேன்"},       // 24 (I) will write
    {"எழுதும்"},         // 25 (it) will write
    {"எழுதுவான்"},       // 26 (he) will write
    {"எழுதுவாள்"},       // 27 (she) will write
    {"எழுதுவோம்"},       // 28 (we) will write
    {"எழுதுவாய்"},       // 29 (you) will write
    {"எழுதுவார்கள்"},    // 30 (they) will write
    {"இருக்கிறேன்"},     // 31 (I) am
    {"இருக்கிறது"},      // 32 (it) is
    {"இருக்கிறான்"},     // 33 (he) is
    {"இருக்கிறாள்"},     // 34 (she) is
    {"இருக்கிறோம்"},     // 35 (we) are
    {"இருக்கிறாய்"},     // 36 (you) are
    {"இருக்கிறார்கள்"},  // 37 (they) are
    {"இருந்தேன்"},       // 38 (I) was
    {"இருந்தது"},        // 39 (it) was
    {"இருந்தான்"},       // 40 (he) was
    {"இருந்தாள்"},       // 41 (she) was
    {"இருந்தோம்"},       // 42 (we) were
    {"இருந்தாய்"},       // 43 (you) were
    {"இருந்தார்கள்"},    // 44 (they) were
    {"இருப்பேன்"},       // 45 (I) will be
    {"இருக்கும்"},       // 46 (it) will be
    {"இருப்பான்"},       // 47 (he) will be
    {"இருப்பாள்"},       // 48 (she) will be
    {"இருப்போம்"},       // 49 (we) will be
    {"இருப்பாய்"},       // 50 (you) will be
    {"இருப்பார்கள்"},    // 51 (they) will be
    {""},                // 52 blank
}};

// PassiveWordStrip, bitmaps 71..85: the word for book and an agent (0..6), then the
// verb phrases by passive tense (7..14). One blank separates the words of a picture.
inline constexpr std::array<TextSlot<89>, 15> PassiveWordText{{
    {"புத்தகம் என்னால்"},                // 0 book, by me
    {"புத்தகம் அதனால்"},                 // 1 book, by it
    {"புத்தகம் அவனால்"},                 // 2 book, by him
    {"புத்தகம் அவளால்"},                 // 3 book, by her
    {"புத்தகம் எங்களால்"},               // 4 book, by us
    {"புத்தகம் உன்னால்"},                // 5 book, by you
    {"புத்தகம் அவர்களால்"},              // 6 book, by them
    {"எழுதப்படுகிறது"},                  // 7 is written
    {"எழுதப்பட்டுக்கொண்டு இருக்கிறது"},  // 8 is being written
    {"எழுதப்பட்டு இருக்கிறது"},          // 9 has been written
    {"எழுதப்பட்டது"},                    // 10 was written
    {"எழுதப்பட்டுக்கொண்டு இருந்தது"},    // 11 was being written
    {"எழுதப்பட்டு இருந்தது"},            // 12 had been written
    {"எழுதப்படும்"},                     // 13 will be written
    {"எழுதப்பட்டு இருக்கும்"},           // 14 will have been written
}};
// clang-format on

// A row's Tamil sentence.
using TamilText = TextSlot<160>;

// The words of the pictures LayoutActiveRowPicture(pictures) places, in drawing order;
// the blank picture has none.
TamilText BuildActiveTamilText(RowPictures pictures);
// The words of the pictures LayoutPassiveRowPicture(person, phrase) places.
TamilText BuildPassiveTamilText(PersonIndex person, int phrase);
