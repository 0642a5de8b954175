/*
 * Parses data-file text in place, byte by byte, with no state between calls but the cursor that
 * they pass on. Each reader expects the cursor at its item and ends with SkipBlank, which leaves
 * it at the next one; blocks, keys and tuples are nested calls through which an inner null falls
 * outward. Numbers share one path: Scan converts and notes what did not fit, and its callers
 * choose between saturating and throwing. Error messages come from LanguageTexts, so its texts
 * must be set before a fault can be worded.
 */
#include "foundation/data/scanner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/core/text.h"
#include "foundation/data/language.h"
#include "foundation/data/syntax_error.h"
#include "platform/system/code_page.h"

namespace maravel {
namespace {

constexpr std::string_view kWideSpace = "\x81\x40";

constexpr const char* kTextNotShiftJis =
    "This text is not Shift-JIS (code page 932), the encoding in which the file must be saved";

// Plain comparisons, as the functions of <cctype> may not be given a negative char, which bytes
// from 0x80 up can be, and depend on the locale.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsWordStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
constexpr bool IsWordChar(char c) { return IsWordStart(c) || IsDigit(c); }
constexpr bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Needs no end pointer: the closing NUL satisfies none of the tests above. A new test must refuse
// NUL too.
template <bool (*matches)(char)>
const char* SkipWhile(const char* cursor) {
  while (matches(*cursor)) ++cursor;
  return cursor;
}

// Stops at the first difference, so it never reads past the NUL.
bool StartsWith(const char* cursor, std::string_view prefix) {
  for (const char c : prefix) {
    if (*cursor++ != c) return false;
  }
  return true;
}

// Steps over a whole Shift-JIS character. A lead byte right before the NUL counts as one byte, so
// the cursor cannot jump over the end.
const char* NextChar(const char* cursor) { return cursor + (IsLeadByte(cursor[0]) && cursor[1] ? 2 : 1); }

// The cursor after the next `mark`, or null.
const char* SkipPast(const char* cursor, std::string_view mark) {
  for (; *cursor; cursor = NextChar(cursor)) {
    if (StartsWith(cursor, mark)) return cursor + mark.size();
  }
  return nullptr;
}

// A comment ends where a line does, at CR, LF or CR LF. No trail byte is either, so a comment in some
// other encoding cannot swallow the line after it.
const char* SkipLineComment(const char* cursor) {
  while (*cursor && *cursor != '\n' && *cursor != '\r') ++cursor;
  return cursor;
}

const char* SkipBlockComment(const char* cursor) {
  const char* const end = SkipPast(cursor + 2, "*/");
  // Reported at the opening, since the search itself has run to the end of the text.
  if (!end) throw CSynErr(cursor, LanguageTexts.CommentEndNotFound);
  return end;
}

// `digits` is unsigned, with or without a point. What is too large saturates, and sets `tooLarge`.
template <class Real>
Real ToReal(const char* digits, const char* end, bool* tooLarge = nullptr) {
  Real value = 0;
  // from_chars reports too large and too small alike and leaves `value` as it was. The first
  // character other than "0" tells them apart: a point, as in "0.000...01", means too small, which
  // becomes 0; a digit means too large.
  if (std::from_chars(digits, end, value, std::chars_format::fixed).ec == std::errc::result_out_of_range) {
    const bool isTiny = *std::find_if(digits, end, [](char c) { return c != '0'; }) == '.';
    if (tooLarge) *tooLarge = !isTiny;
    return isTiny ? 0 : std::numeric_limits<Real>::max();
  }
  return value;
}

// What Scan found. The two flags say whether the written number is within the range of an int and
// of a float; Scan itself refuses nothing for its size.
struct Number {
  const char* end;  // Before the blanks behind it.
  int integer;
  float real;
  bool integerFits, realFits;
};

std::optional<Number> Scan(const char* cursor) {
  if (!cursor) return std::nullopt;
  const double sign = *cursor == '-' ? -1 : 1;
  const char* const digits = cursor + (sign < 0);
  const char* const point = SkipWhile<IsDigit>(digits);
  constexpr double kLowest = std::numeric_limits<int>::min(), kHighest = std::numeric_limits<int>::max();
  // Tested with the sign on, because the range is lopsided: -2147483648 fits and 2147483648 does
  // not.
  const auto fits = [&](double magnitude) {
    return sign * magnitude >= kLowest && sign * magnitude <= kHighest;
  };

  if (*point != '.') {
    // Neither digit nor point: a word, or a "-" alone.
    if (point == digits) return std::nullopt;
    bool tooLarge = false;
    // Not through a float, which holds only 24 bits.
    const double magnitude = ToReal<double>(digits, point);
    const auto real = static_cast<float>(sign) * ToReal<float>(digits, point, &tooLarge);
    return Number{point, ToInt(sign * magnitude), real, fits(magnitude), !tooLarge};
  }
  if (point[1] == '#') {  // "1.#INF00" and "-1.#IND00" stand in files that were written on Windows.
    // Whatever letters and digits follow the "#" are taken as part of the number, and the result
    // is 0 and fits, so that ReadInt and ReadFloat accept it.
    return Number{SkipWhile<IsWordChar>(point + 2), 0, 0, true, true};
  }
  const char* const end = SkipWhile<IsDigit>(point + 1);
  // Only a point, without a digit on either side. "5." and ".5" both pass.
  if (end == digits + 1) return std::nullopt;
  bool tooLarge = false;
  const auto real = static_cast<float>(sign) * ToReal<float>(digits, end, &tooLarge);
  // The fraction is cut before the range is tested, so -2147483648.5 still counts as an int.
  return Number{end, ToInt(real), real, fits(std::trunc(ToReal<double>(digits, end))), !tooLarge};
}

// A number that its kind cannot hold is no syntax error that the next reader could mend: it is said at once.
[[noreturn]] void ThrowOutOfRange(const char* number, const char* end, bool integer) {
  constexpr std::size_t kMostShown = 24;
  // Keeps the message short: of a number with 30 characters, 24 are shown and then "...".
  std::string text(number, std::min<std::size_t>(end - number, kMostShown));
  if (end - number > static_cast<std::ptrdiff_t>(kMostShown)) text += "...";
  const LanguageTable& texts = LanguageTexts;
  if (!integer) throw CSynErr(number, "%s: %s", texts.SyntaxError, Format(texts.NumberOutOfRange, text));
  throw CSynErr(number, "%s: %s", texts.SyntaxError,
                Format(texts.NumberOutOfBounds, text, std::numeric_limits<int>::min(),
                       std::numeric_limits<int>::max()));
}

// Colours and ids take 32 bits. `number` is where the item begins, at its "#" for a colour.
const char* ReadHex(const char* number, const char* digits, std::uint32_t& value) {
  if (!digits || !IsHexDigit(*digits)) return nullptr;
  const char* const end = SkipWhile<IsHexDigit>(digits);
  // The first character is known to be a hexadecimal digit, so size is the only way left to fail.
  if (std::from_chars(digits, end, value, 16).ec != std::errc()) ThrowOutOfRange(number, end, false);
  return SkipBlank(end);
}

// The fold reads a comma and a number for each further part, from left to right. Parts are stored
// as they are read: "(1, 2)" read as a Vector3 returns null, but x and y have already changed.
template <class... Floats>
const char* ReadTuple(const char* cursor, float& first, Floats&... rest) {
  cursor = ReadFloat(ReadSymbol(cursor, '('), first);
  ((cursor = ReadFloat(ReadSymbol(cursor, ','), rest)), ...);
  return ReadSymbol(cursor, ')');
}

}  // namespace

std::optional<std::string> LoadTextFile(const Path& path, std::size_t limit) {
  std::optional<std::string> text = ReadFile(path, limit);
  if (text && text->empty()) return std::nullopt;
  return text;
}

// Much of UTF-8 Japanese also reads as other Shift-JIS characters, so the fault is put where the first
// character beyond ASCII stands, not where decoding first fails. Only UTF-8 begins with the mark.
void RequireShiftJis(const char* text) {
  const std::string_view whole(text);
  if (whole.starts_with(kByteOrderMark)) throw CSynErr(text, kFileIsUtf8);
  // A text that is valid both as UTF-8 and as Shift-JIS passes, as there is no telling which was
  // meant.
  if (!IsUtf8(whole) || FindNonCp932(whole) == whole.npos) return;
  const auto beyondAscii =
      std::ranges::find_if(whole, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  throw CSynErr(&*beyondAscii, kFileIsUtf8);
}

const char* SkipBlank(const char* cursor) {
  // Each round takes a run of blanks and then at most one wide space or comment, until neither
  // follows. A line comment leaves its line break to the next round. A lone "/" ends the loop.
  while (cursor) {
    cursor = SkipWhile<IsSpace>(cursor);
    if (StartsWith(cursor, kWideSpace)) {
      cursor += kWideSpace.size();
    } else if (StartsWith(cursor, "//")) {
      cursor = SkipLineComment(cursor);
    } else if (StartsWith(cursor, "/*")) {
      cursor = SkipBlockComment(cursor);
    } else {
      break;
    }
  }
  return cursor;
}

const char* ReadSymbol(const char* cursor, char symbol) {
  // Blanks are skipped behind the symbol, not before it, so a text that may open with blanks or a
  // comment needs SkipBlank first.
  return cursor && *cursor == symbol ? SkipBlank(cursor + 1) : nullptr;
}

const char* ReadKeyword(const char* cursor, std::string_view name) {
  // The name must be a whole word: "Dir" does not match "Dir1". The character behind it may be
  // looked at only after StartsWith has matched, or the index could lie beyond the NUL.
  if (!cursor || !StartsWith(cursor, name) || IsWordChar(cursor[name.size()])) return nullptr;
  return SkipBlank(cursor + name.size());
}

const char* ReadKeyEquals(const char* cursor, std::string_view name) {
  return ReadSymbol(ReadKeyword(cursor, name), '=');
}

const char* BeginBlock(const char* cursor, std::string_view name) {
  return ReadSymbol(ReadKeyword(cursor, name), '{');
}

const char* BeginNamedBlock(const char* cursor, std::string_view name, std::string& title) {
  // The title keeps its backslashes, as ReadString does not unescape, and it is stored even when
  // the "{" is then missing.
  return ReadSymbol(ReadString(ReadKeyword(cursor, name), title), '{');
}

const char* EndBlock(const char* cursor) { return ReadSymbol(cursor, '}'); }

const char* ScanNumber(const char* cursor, int& integer, float& real) {
  const std::optional<Number> number = Scan(cursor);
  if (!number) return nullptr;
  // The flags are ignored here, so a number out of range does not throw.
  integer = number->integer;
  real = number->real;
  return SkipBlank(number->end);
}

const char* ReadInt(const char* cursor, int& value) {
  const std::optional<Number> number = Scan(cursor);
  if (!number) return nullptr;
  // Checked before the assignment, so `value` keeps what it held when this throws. A number with a
  // fraction is accepted.
  if (!number->integerFits) ThrowOutOfRange(cursor, number->end, true);
  value = number->integer;
  return SkipBlank(number->end);
}

const char* ReadFloat(const char* cursor, float& value) {
  const std::optional<Number> number = Scan(cursor);
  if (!number) return nullptr;
  if (!number->realFits) ThrowOutOfRange(cursor, number->end, false);
  value = number->real;
  return SkipBlank(number->end);
}

const char* ReadColor(const char* cursor, Color& value) {
  return cursor && *cursor == '#' ? ReadHex(cursor, cursor + 1, value) : nullptr;
}

const char* ReadAddress(const char* cursor, ObjectId& value) {
  std::uint32_t number = 0;
  cursor = ReadHex(cursor, cursor, number);
  // Fewer than eight digits will do: "1F" is 31. On failure `value` stays as it was.
  if (cursor) value = ObjectId{number};
  return cursor;
}

const char* ReadVec2(const char* cursor, Vector2& value) { return ReadTuple(cursor, value.x, value.y); }

const char* ReadVec3(const char* cursor, Vector3& value) {
  return ReadTuple(cursor, value.x, value.y, value.z);
}

const char* ReadIdent(const char* cursor, std::string& value) {
  if (!cursor || !IsWordStart(*cursor)) return nullptr;
  const char* const end = SkipWhile<IsWordChar>(cursor);
  value.assign(cursor, end);
  return SkipBlank(end);
}

const char* ReadString(const char* cursor, std::string& value) {
  if (!cursor || *cursor != '"') return nullptr;
  const char* end = cursor + 1;
  while (*end != '"') {
    // A text that ends inside the string gives null, while a line break inside it throws at the
    // opening quote.
    if (*end == '\0') return nullptr;
    if (*end == '\r' || *end == '\n') throw CSynErr(cursor, LanguageTexts.StringLiteralExceedLineBreak);
    // Without this, a lead byte right before the closing quote would take the quote along as its
    // second half, and the string would run on.
    if (IsLeadByte(*end) && end[1] && !IsTrailByte(end[1])) throw CSynErr(cursor, kTextNotShiftJis);
    // A backslash can also be the second byte of a Shift-JIS character. NextChar steps over such a
    // pair whole, so a backslash met here stands for itself.
    if (StartsWith(end, "\\\"")) {
      end += 2;
    } else if (StartsWith(end, "\\\r\n")) {
      // A backslash before CR LF carries the string on to the next line. Before a lone LF it does
      // not, and the next round throws.
      end += 3;
    } else {
      end = NextChar(end);
    }
  }
  // The raw bytes between the quotes, escapes included: "a\"b" is stored as four characters.
  value.assign(cursor + 1, end);
  return SkipBlank(end + 1);
}

const char* ReadYes(const char* cursor, bool& value) {
  std::string word;
  cursor = ReadIdent(cursor, word);
  // Any word but "yes" is false, not just "no". Null is only for what is no word at all.
  if (cursor) value = word == "yes";
  return cursor;
}

const char* ReadValue(const char* cursor, FreeText& value) {
  cursor = ReadString(cursor, value.text);
  // Here the escapes are undone, which makes FreeText the counterpart of the strings that
  // DataWriter escapes.
  if (cursor) value.text = UnescapeQuotes(value.text);
  return cursor;
}

}  // namespace maravel
