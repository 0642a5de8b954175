/*
 * Takes words and numbers from the front of a text by shrinking a view of it, so the text must
 * outlive the reader. A failed read still skips the blanks but leaves the caller's value as it
 * was.
 */
#include "plugin/old_file_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace maravel {
namespace {

// No byte of a two-byte character is among them.
constexpr std::string_view kBlanks = " \t\n\v\f\r";

}  // namespace

void OldFileReader::SkipBlanks() {
  // When only blanks are left the search gives npos, which the minimum turns into the whole
  // length.
  rest_.remove_prefix(std::min(rest_.find_first_not_of(kBlanks), rest_.size()));
}

bool OldFileReader::Skip(char symbol) {
  SkipBlanks();
  if (!rest_.starts_with(symbol)) return false;
  rest_.remove_prefix(1);
  return true;
}

bool OldFileReader::Read(std::string& word) {
  SkipBlanks();
  if (rest_.empty()) return false;
  word = rest_.substr(0, rest_.find_first_of(kBlanks));
  rest_.remove_prefix(word.size());
  return true;
}

template <class Number>
bool OldFileReader::ReadNumber(Number& number) {
  SkipBlanks();
  Number value{};
  // std::from_chars accepts a minus but no plus, so a leading plus is stepped over.
  const char* const begin = rest_.data() + rest_.starts_with('+');
  const auto [end, error] = std::from_chars(begin, rest_.data() + rest_.size(), value);
  if (error != std::errc() || !std::isfinite(value)) return false;
  number = value;
  rest_.remove_prefix(end - rest_.data());
  return true;
}

bool OldFileReader::Read(float& number) { return ReadNumber(number); }
bool OldFileReader::Read(int& number) { return ReadNumber(number); }

}  // namespace maravel
