// Every text that the program shows, named after its key in Language.txt: `LanguageTexts.CannotOpenFile`.
// Many are formats for Format(). They are loaded once, before anything else, and never change.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace maravel {

struct LanguageTable {
#define MARAVEL_TEXT(key) std::string key;
#include "foundation/data/language_keys.inc"
#undef MARAVEL_TEXT
};

// For tables that name a text: `&LanguageTable::Rail`.
using TextKey = std::string LanguageTable::*;

extern LanguageTable LanguageTexts;
extern std::string LanguageName;
extern std::array<std::string_view, 7> WeekdayNames;  // Sunday first.

// That Language.txt could not be used, and why, in English, as its texts are what is missing; empty when it
// was read. It is read before the window and the log exist, which say it once they do.
extern std::string LanguageFault;

// Reads Language.txt of the program directory. False when it is missing, empty, too large, unreadable or no
// data file: the program then runs with empty texts, and LanguageFault says why. Any other fault in it is
// fatal. The messages of the data-file readers have English presets, so a fault in it reads in full.
bool LoadLanguage();

}  // namespace maravel
