// The two spellings of a .x file behind one set of operations. Both treat commas and semicolons as blanks:
// hardly any exporter places them as the templates ask, and the counts say all that they would.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/formats/byte_reader.h"

namespace maravel {

struct XToken {
  enum class Kind { Word, Open, Close, End };

  Kind kind;
  std::string_view word;
};

// Every operation throws DecodeError where the file holds something else.
class XTextTokens {
 public:
  explicit XTextTokens(std::string_view text)
      : begin_(text.data()), cursor_(begin_), end_(begin_ + text.size()) {}

  // Passes over strings and GUIDs. A number comes as a word.
  XToken Next();
  std::uint32_t Integer();
  float Float();  // 0 for what is not finite.
  // Empty when no string follows.
  std::string_view String();
  // To just behind the brace that closes the current block.
  void SkipBlock();

  // No more numbers than this can follow.
  std::size_t NumbersLeft() const { return static_cast<std::size_t>(end_ - cursor_) / 2; }
  int Line() const;

 private:
  char Peek() const { return cursor_ < end_ ? *cursor_ : '\0'; }
  std::string_view Rest() const { return {cursor_, end_}; }
  bool AtComment() const;
  void SkipSeparators();
  void SkipLine();
  void SkipCharacter();
  std::string_view TakeEnclosed(char closer);
  std::string_view TakeWord();
  double UnusualNumber();

  const char* begin_;
  const char* cursor_;
  const char* end_;
  // How far Line has counted, for the cursor only moves on.
  mutable const char* counted_ = begin_;
  mutable int line_ = 1;
};

class XBinaryTokens {
 public:
  XBinaryTokens(std::string_view bytes, bool doubles) : in_(bytes), floatSize_(doubles ? 8 : 4) {}

  // Passes over numbers, strings and GUIDs.
  XToken Next();
  std::uint32_t Integer();
  float Float();
  std::string_view String();
  void SkipBlock();

  std::size_t NumbersLeft() const { return (in_.Left() + list_.Left()) / 4; }
  int Line() const { return 0; }

 private:
  enum class Code : std::uint16_t;

  Code ReadToken();
  double Number();

  ByteReader in_;
  std::size_t floatSize_;
  std::string_view text_;  // Of the last name or string.
  ByteReader list_{{}};    // What is left of the last list of numbers; lists need not line up with fields.
  bool listOfFloats_ = false;
};

// What no index can be stands for whatever is negative or too large.
constexpr std::uint32_t ToXInteger(double value) {
  return value >= 0 && value <= UINT32_MAX ? static_cast<std::uint32_t>(value) : UINT32_MAX;
}

constexpr float ToXFloat(double value) {
  constexpr double kLargest = 3.4e38;
  return value >= -kLargest && value <= kLargest ? static_cast<float>(value) : 0;
}

inline constexpr std::string_view kNumberExpected = "a number is missing";

}  // namespace maravel
