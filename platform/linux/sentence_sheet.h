// Every sentence of the tutor as UTF-8 text, for `j3-tense --print`: a heading per
// tense, then its seven rows, each the English sentence, a tab and the Tamil one.
#pragma once

#include <string>

enum class SheetVoices { Both, Active, Passive };

std::string SentenceSheetText(SheetVoices voices);
