// The error of every data file: thrown where the text goes wrong, caught once for each file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/core/format.h"

namespace maravel {

class CSynErr {
 public:
  // With the language's "SyntaxError" text.
  explicit CSynErr(const char* position);
  // The message is taken as it stands.
  CSynErr(const char* position, std::string_view message) : position_(position), message_(message) {}
  template <class First, class... Rest>
  CSynErr(const char* position, std::string_view format, const First& first, const Rest&... rest)
      : CSynErr(position, Format(format, first, rest...)) {}

  const char* Position() const { return position_; }
  const std::string& Message() const { return message_; }

  // Of the error, counted from 1 in the text that it was thrown in; nothing when it lies outside.
  std::optional<int> Line(const char* textStart) const;

  // The label, the line's number, the text from the error to the line's end, and the message.
  std::string Describe(std::string_view label, const char* textStart) const;

  // Shows the description in a fatal box.
  [[noreturn]] void Show(std::string_view label, const char* textStart) const;

 private:
  const char* position_;
  std::string message_;
};

}  // namespace maravel
