/*
 * Builds the whole sheet in one string, the active voice first and then the passive, by asking the
 * content functions for each tense and person. Rows are composed afresh on each call, and no state
 * is kept between calls.
 */
#include "platform/linux/sentence_sheet.h"

#include <string_view>

#include "content/active_voice.h"
#include "content/compose_text.h"
#include "content/passive_voice.h"
#include "content/tamil_text.h"
#include "content/tense_labels.h"

namespace {

constexpr int kRows = 7;

void AddHeading(std::string& sheet, std::string_view voice, TenseIndex tense) {
  // The blank line goes before each heading but the first, so the sheet neither starts nor ends
  // with one.
  if (!sheet.empty()) sheet += '\n';
  sheet += voice;
  sheet += ", ";
  sheet += BuildTenseName(tense).view();
  sheet += '\n';
}

void AddRow(std::string& sheet, std::string_view english, std::string_view tamil) {
  sheet += english;
  sheet += '\t';
  sheet += tamil;
  sheet += '\n';
}

}  // namespace

std::string SentenceSheetText(SheetVoices voices) {
  std::string sheet;
  if (voices != SheetVoices::Passive)
    for (TenseIndex tense = 0; tense < 12; ++tense) {
      AddHeading(sheet, "Active voice", tense);
      for (PersonIndex person = 0; person < kRows; ++person) {
        const ActiveRow row = BuildActiveRow(tense, person);
        AddRow(sheet, SingleSpacedText(row.text.view()).view(), BuildActiveTamilText(row.pictures).view());
      }
    }
  if (voices != SheetVoices::Active)
    for (TenseIndex tense = 0; tense < 12; ++tense) {
      // A tense without a passive form gets no heading either.
      if (!HasPassiveForm(tense)) continue;
      AddHeading(sheet, "Passive voice", tense);
      // The passive rows have an index of their own, while the heading above still goes by the
      // tense.
      const PassiveIndex passive = PassiveButtonMap(tense);
      for (PersonIndex person = 0; person < kRows; ++person) {
        const PassiveRow row = BuildPassiveRow(passive, person);
        // Runs of spaces in the composed sentence are reduced first, which leaves the tab as the
        // separator between the languages.
        AddRow(sheet, SingleSpacedText(row.text.view()).view(),
               BuildPassiveTamilText(person, row.phrasePicture).view());
      }
    }
  return sheet;
}
