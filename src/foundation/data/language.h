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

// Reads Language.txt of the program directory. False when it is missing or no data file: the program then
// runs with empty texts. Any other fault in it is fatal.
bool LoadLanguage();

}  // namespace maravel
