#include "foundation/data/language.h"

#include <filesystem>

#include "foundation/core/command_line.h"
#include "foundation/data/data_reader.h"

namespace maravel {

LanguageTable LanguageTexts;
std::string LanguageName;
std::array<std::string_view, 7> WeekdayNames;
std::string LanguageFault;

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

// The words of the readers' own messages, so that a fault anywhere in the file can be reported before the
// file has given them. The texts added since the first edition are all English until it gives them.
void SetPresets() {
  LanguageTable& texts = LanguageTexts;
  texts.SyntaxError = "Syntax error";
  texts.InvalidVersion = "Invalid version";
  texts.UnsupportedVersion = "Unsupported version";
  texts.InvalidDatafileType = "Invalid datafile type";
  texts.CommentEndNotFound = "This comment is never closed";
  texts.StringLiteralExceedLineBreak = "This text has no closing quote on its line";
  for (const auto& [entry, english] : kLaterEntries) texts.*entry.text = english;
}

// Whole megabytes, rounded up, so a file just over the limit does not read as one at it.
long long Megabytes(std::uintmax_t bytes) { return static_cast<long long>((bytes + (1 << 20) - 1) >> 20); }

// Of a file that ReadFile refused, with the system's reason for that.
std::string WhyUnreadable(const Path& file, const std::string& reason) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return "There is no such file.";
  if (std::filesystem::is_directory(status)) return "It is a directory, not a file.";
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (!error && size > kMaxSettingsFileBytes) {
    return Format("The file takes %d MB, and Language.txt may take at most %d MB.", Megabytes(size),
                  Megabytes(kMaxSettingsFileBytes));
  }
  return "It cannot be read: " + reason;
}

bool ReadLanguage(DataReader in) {
  if (!in.TryHeader(kFileType, kOldestVersion)) return false;

  in.Begin("Language");
  in.Read("Name", LanguageName);
  in.End();

  in.Begin("Resource");
  for (const auto& [key, text] : kEntries) in.Read(key, LanguageTexts.*text);
  for (const auto& [entry, english] : kLaterEntries) in.TryRead(entry.key, LanguageTexts.*entry.text);
  in.End();

  const LanguageTable& texts = LanguageTexts;
  WeekdayNames = {texts.Sun, texts.Mon, texts.Tue, texts.Wed, texts.Thu, texts.Fri, texts.Sat};
  return true;
}

}  // namespace

bool LoadLanguage() {
  // What an earlier load gave does not count: the program runs as if this were the first.
  LanguageTexts = {};
  LanguageName.clear();
  WeekdayNames = {};
  LanguageFault.clear();
  SetPresets();

  const Path file = ResolvePath(ProgramDirectory, kFileName);
  const std::optional<std::string> text = ReadFile(file, kMaxSettingsFileBytes);
  if (!text) {
    LanguageFault = WhyUnreadable(file, SystemErrorText());
  } else if (text->empty()) {
    LanguageFault = "The file is empty.";
  } else if (text->starts_with(kByteOrderMark)) {
    LanguageFault = std::string(kFileIsUtf8) + '.';
  } else {
    try {
      if (ReadLanguage(DataReader(*text))) return true;
    } catch (const CSynErr& error) {
      error.Show(Format("%s <%s>", kFileName, kFileType), text->c_str());
    }
    LanguageFault = "It does not begin with a DatafileHeader block, as every data file must.";
  }
  LanguageFault = "Language.txt cannot be used, so buttons and messages have no words.\n" + LanguageFault;
  return false;
}

}  // namespace maravel
