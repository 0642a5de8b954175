// The syntax of every data file, as functions on a cursor into NUL-terminated text. Each returns the
// cursor after its item and the blanks behind it, or null when the item is not there; given null, it
// returns null, so calls chain. Only an unclosed comment, a line break in a string and a number that its
// kind cannot hold throw.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "foundation/data/values.h"
#include "platform/system/files.h"

namespace maravel {

// Where a file begins with it, it was saved as UTF-8.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Editors save UTF-8 unless told otherwise, and its bytes taken as Shift-JIS swallow quotes and line breaks.
inline constexpr std::string_view kFileIsUtf8 =
    "This file is saved as UTF-8; save it as Shift-JIS (code page 932)";

// Config.txt and Language.txt hold some tens of kilobytes.
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{4} << 20;

// Nothing when the file is missing, unreadable, empty or larger than `limit`.
std::optional<std::string> LoadTextFile(const Path& path, std::size_t limit = kMaxTextFileBytes);

// Throws when the text is saved as UTF-8 rather than Shift-JIS (code page 932): at its byte order mark, or at
// its first character beyond ASCII.
void RequireShiftJis(const char* text);

const char* SkipBlank(const char* cursor);

const char* ReadSymbol(const char* cursor, char symbol);
const char* ReadKeyword(const char* cursor, std::string_view name);
const char* ReadKeyEquals(const char* cursor, std::string_view name);

const char* BeginBlock(const char* cursor, std::string_view name);
const char* BeginNamedBlock(const char* cursor, std::string_view name, std::string& title);
const char* EndBlock(const char* cursor);

// No "+" and no exponent. "1.#INF00" is 0, and what is too large saturates.
const char* ScanNumber(const char* cursor, int& integer, float& real);

// These refuse what is too large for their kind, "2147483648" as an int or nine hexadecimal digits beyond
// leading zeros as a colour or an id: that throws at the number.
const char* ReadInt(const char* cursor, int& value);
const char* ReadFloat(const char* cursor, float& value);
const char* ReadColor(const char* cursor, Color& value);
const char* ReadAddress(const char* cursor, ObjectId& value);
const char* ReadVec2(const char* cursor, Vector2& value);
const char* ReadVec3(const char* cursor, Vector3& value);
const char* ReadIdent(const char* cursor, std::string& value);
const char* ReadString(const char* cursor, std::string& value);
const char* ReadYes(const char* cursor, bool& value);

// The same readers chosen by type.
inline const char* ReadValue(const char* cursor, int& value) { return ReadInt(cursor, value); }
inline const char* ReadValue(const char* cursor, float& value) { return ReadFloat(cursor, value); }
inline const char* ReadValue(const char* cursor, Color& value) { return ReadColor(cursor, value); }
inline const char* ReadValue(const char* cursor, ObjectId& value) { return ReadAddress(cursor, value); }
inline const char* ReadValue(const char* cursor, Vector2& value) { return ReadVec2(cursor, value); }
inline const char* ReadValue(const char* cursor, Vector3& value) { return ReadVec3(cursor, value); }
inline const char* ReadValue(const char* cursor, Identifier& value) { return ReadIdent(cursor, value.text); }
inline const char* ReadValue(const char* cursor, std::string& value) { return ReadString(cursor, value); }
inline const char* ReadValue(const char* cursor, bool& value) { return ReadYes(cursor, value); }
const char* ReadValue(const char* cursor, FreeText& value);

enum class Fill : bool { No, RepeatLast };

// `name = a, b, c;` with as many values as `values` holds, or fewer where they may be filled. Values are
// stored as they are read, even when the statement then fails.
template <class T>
const char* ReadStatement(const char* cursor, std::string_view name, std::span<T> values,
                          Fill fill = Fill::No) {
  cursor = ReadKeyEquals(cursor, name);
  for (auto value = values.begin(); cursor && value != values.end(); ++value) {
    cursor = ReadValue(cursor, *value);
    if (const char* const end = ReadSymbol(cursor, ';')) {
      if (value + 1 != values.end() && fill == Fill::No) return nullptr;
      std::fill(value + 1, values.end(), *value);
      return end;
    }
    cursor = ReadSymbol(cursor, ',');
  }
  return nullptr;
}

}  // namespace maravel
