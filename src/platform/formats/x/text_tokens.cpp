#include <algorithm>
#include <array>
#include <charconv>

#include "platform/formats/decoded.h"
#include "platform/formats/x/tokens.h"
#include "platform/system/code_page.h"

namespace maravel {
namespace {

using CharacterSet = std::array<bool, 256>;

// The listed characters and those from `first` to `last`.
constexpr CharacterSet MakeSet(std::string_view listed, int first, int last) {
  CharacterSet set{};
  for (const char c : listed) set[static_cast<unsigned char>(c)] = true;
  for (int c = first; c <= last; ++c) set[c] = true;
  return set;
}

constexpr CharacterSet kSeparators = MakeSet(",;", 0, ' ');
constexpr CharacterSet kWordEnds = MakeSet(",;{}\"", 0, ' ');
constexpr CharacterSet kMattersWhenSkipping = MakeSet("{}\"#/", 0x80, 0xFF);

constexpr bool In(const CharacterSet& set, char c) { return set[static_cast<unsigned char>(c)]; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// So many digits and each of these powers are exact in a double, so their quotient is correctly rounded.
constexpr int kExactDigits = 15;
constexpr double kPowersOfTen[kExactDigits + 1] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

const char* AppendDigits(const char* cursor, const char* end, std::uint64_t& value) {
  for (; cursor < end && IsDigit(*cursor); ++cursor) value = value * 10 + (*cursor - '0');
  return cursor;
}

bool StartsWithUtf8Triple(std::string_view text) {
  return text.size() >= 3 && (text[0] & 0xF0) == 0xE0 && (text[1] & 0xC0) == 0x80 && (text[2] & 0xC0) == 0x80;
}

// What follows "1." where a C library printed an infinity or a NaN.
bool StartsWithNonFiniteMark(std::string_view text) {
  return text.starts_with("#IN") || text.starts_with("#QNA") || text.starts_with("#SNA");
}

}  // namespace

bool XTextTokens::AtComment() const { return Peek() == '#' || Rest().starts_with("//"); }

void XTextTokens::SkipLine() {
  cursor_ = std::find_if(cursor_, end_, [](char c) { return c == '\n' || c == '\r'; });
}

inline void XTextTokens::SkipSeparators() {
  for (;;) {
    const char* cursor = cursor_;
    while (cursor < end_ && In(kSeparators, *cursor)) ++cursor;
    cursor_ = cursor;
    if (Peek() > '/' || !AtComment()) return;
    SkipLine();
  }
}

// Both braces occur as second bytes of CP932. Newer exporters write names in UTF-8, whose last byte must
// not swallow a real one.
void XTextTokens::SkipCharacter() {
  const std::string_view rest = Rest();
  if (StartsWithUtf8Triple(rest)) {
    cursor_ += 3;
  } else {
    cursor_ += IsLeadByte(rest[0]) && rest.size() > 1 && static_cast<unsigned char>(rest[1]) >= '@' ? 2 : 1;
  }
}

std::string_view XTextTokens::TakeEnclosed(char closer) {
  const char* const first = cursor_ + 1;
  const char* const last = std::find(first, end_, closer);
  RefuseUnless(last != end_, kCutShort);
  cursor_ = last + 1;
  return {first, last};
}

// A '#' within a word belongs to it: "Material_#25" is a common name.
std::string_view XTextTokens::TakeWord() {
  const char* const first = cursor_;
  while (!In(kWordEnds, Peek()) && !Rest().starts_with("//")) SkipCharacter();
  return {first, cursor_};
}

XToken XTextTokens::Next() {
  for (SkipSeparators(); cursor_ < end_; SkipSeparators()) {
    switch (*cursor_) {
      case '{': ++cursor_; return {XToken::Kind::Open};
      case '}': ++cursor_; return {XToken::Kind::Close};
      case '"': TakeEnclosed('"'); break;
      case '<': TakeEnclosed('>'); break;
      default: return {XToken::Kind::Word, TakeWord()};
    }
  }
  return {XToken::Kind::End};
}

std::uint32_t XTextTokens::Integer() {
  SkipSeparators();
  std::uint64_t value = 0;
  const char* const last = AppendDigits(cursor_, end_, value);
  if (last == cursor_ || last - cursor_ > 9 || last == end_ || !In(kSeparators, *last)) {
    return ToXInteger(UnusualNumber());
  }
  cursor_ = last + 1;
  return static_cast<std::uint32_t>(value);
}

float XTextTokens::Float() {
  SkipSeparators();
  const bool negative = Peek() == '-';
  const char* const first = cursor_ + negative;
  std::uint64_t value = 0;
  const char* const point = AppendDigits(first, end_, value);
  const char* const fraction = point + (point < end_ && *point == '.');
  const char* const last = AppendDigits(fraction, end_, value);
  const auto digits = (point - first) + (last - fraction);
  if (digits == 0 || digits > kExactDigits || last == end_ || !In(kSeparators, *last)) {
    return ToXFloat(UnusualNumber());
  }
  cursor_ = last + 1;
  const double magnitude = static_cast<std::int64_t>(value) / kPowersOfTen[last - fraction];
  return static_cast<float>(magnitude * (1 - 2 * negative));
}

// Whatever is more than a few digits and a point before a separator.
double XTextTokens::UnusualNumber() {
  cursor_ += Peek() == '+';
  RefuseUnless(cursor_ < end_, kCutShort);
  double value = 0;  // Stays so when the number is out of range.
  const auto [last, error] = std::from_chars(cursor_, end_, value);
  RefuseUnless(error != std::errc::invalid_argument, kNumberExpected);
  cursor_ = last;
  if (!StartsWithNonFiniteMark(Rest())) return value;
  TakeWord();
  return 0;
}

std::string_view XTextTokens::String() {
  SkipSeparators();
  return Peek() == '"' ? TakeEnclosed('"') : std::string_view();
}

void XTextTokens::SkipBlock() {
  for (std::size_t depth = 1; depth > 0;) {
    cursor_ = std::find_if(cursor_, end_, [](char c) { return In(kMattersWhenSkipping, c); });
    RefuseUnless(cursor_ < end_, kCutShort);
    if (*cursor_ == '"') {
      TakeEnclosed('"');
    } else if (AtComment() && (*cursor_ == '/' || In(kWordEnds, cursor_[-1]))) {
      SkipLine();
    } else {
      depth += *cursor_ == '{';
      depth -= *cursor_ == '}';
      SkipCharacter();
    }
  }
}

// CR LF, LF and CR each end a line.
int XTextTokens::Line() const {
  for (; counted_ < cursor_; ++counted_) {
    if (*counted_ == '\r' || (*counted_ == '\n' && (counted_ == begin_ || counted_[-1] != '\r'))) ++line_;
  }
  return line_;
}

}  // namespace maravel
