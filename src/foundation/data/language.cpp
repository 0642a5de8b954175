#include "foundation/data/language.h"

#include "foundation/core/command_line.h"
#include "foundation/data/data_reader.h"

namespace maravel {

LanguageTable LanguageTexts;
std::string LanguageName;
std::array<std::string_view, 7> WeekdayNames;

namespace {

constexpr std::string_view kFileName = "Language.txt";
constexpr std::string_view kFileType = "Language";
constexpr float kOldestVersion = 2.02f;

struct Entry {
  std::string_view key;
  TextKey text;
};

constexpr Entry kEntries[] = {
#define MARAVEL_TEXT(key) {#key, &LanguageTable::key},
#define MARAVEL_LATER_TEXT(key, english)
#include "foundation/data/language_keys.inc"
#undef MARAVEL_LATER_TEXT
#undef MARAVEL_TEXT
};

// A translation that lacks one of these keeps its English.
struct LaterEntry {
  Entry entry;
  std::string_view english;
};

constexpr LaterEntry kLaterEntries[] = {
#define MARAVEL_TEXT(key)
#define MARAVEL_LATER_TEXT(key, english) {{#key, &LanguageTable::key}, english},
#include "foundation/data/language_keys.inc"
#undef MARAVEL_LATER_TEXT
#undef MARAVEL_TEXT
};

// So that faults in the file's own header can be reported.
void SetPresets() {
  LanguageTexts.SyntaxError = "Syntax error";
  LanguageTexts.InvalidVersion = "Invalid version";
  LanguageTexts.UnsupportedVersion = "Unsupported version";
  LanguageTexts.InvalidDatafileType = "Invalid datafile type";
}

bool ReadLanguage(DataReader in) {
  if (!in.TryHeader(kFileType, kOldestVersion)) return false;

  in.Begin("Language");
  in.Read("Name", LanguageName);
  in.End();

  in.Begin("Resource");
  for (const auto& [key, text] : kEntries) in.Read(key, LanguageTexts.*text);
  for (const auto& [entry, english] : kLaterEntries) {
    LanguageTexts.*entry.text = english;
    in.TryRead(entry.key, LanguageTexts.*entry.text);
  }
  in.End();

  const LanguageTable& texts = LanguageTexts;
  WeekdayNames = {texts.Sun, texts.Mon, texts.Tue, texts.Wed, texts.Thu, texts.Fri, texts.Sat};
  return true;
}

}  // namespace

bool LoadLanguage() {
  SetPresets();
  const std::optional<std::string> text =
      LoadTextFile(ResolvePath(ProgramDirectory, kFileName), kMaxSettingsFileBytes);
  if (!text) return false;
  try {
    return ReadLanguage(DataReader(text->c_str()));
  } catch (const CSynErr& error) {
    error.Show(Format("%s <%s>", kFileName, kFileType), text->c_str());
  }
}

}  // namespace maravel
