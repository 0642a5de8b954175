/*
 * Appends blocks and statements to one growing string, text_, with depth_ as the number of tabs
 * before a line. Write and WriteList open a line through BeginStatement and hand each value to the
 * Put for its type. Begin and End have to pair up, because depth_ is unsigned and indents whatever
 * follows.
 */
#include "foundation/data/data_writer.h"

#include <array>
#include <charconv>
#include <cmath>

#include "foundation/core/text.h"

namespace maravel {
namespace {

template <class... Arguments>
void AppendNumber(std::string& text, Arguments... arguments) {
  std::array<char, 64> digits;  // The largest float has 39 before its point.
  // A sign, 39 digits and the point leave room for 23 decimals.
  text.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), arguments...).ptr);
}

// As "%f" gives it, in a fraction of the time: a layout is mostly such numbers, and every edit saves it.
// A float times a million is exact in a double, so that the only rounding is the one to a whole number.
void AppendSixDecimals(std::string& text, float value) {
  constexpr int kPlaces = 6;
  auto millionths = static_cast<std::uint64_t>(std::llrint(std::abs(double{value}) * 1e6));
  // Below 1e12, the caller's bound, the longest text is a sign, 12 digits, the point and 6
  // decimals: 20 characters.
  std::array<char, 24> digits;
  char* const end = digits.data() + digits.size();
  char* first = end;
  const auto prependDigit = [&] {
    *--first = static_cast<char>('0' + millionths % 10);
    millionths /= 10;
  };
  for (int place = 0; place < kPlaces; ++place) prependDigit();
  *--first = '.';
  // Runs at least once, so 0.25, which is 250000 millionths, gets the "0" before its point:
  // "0.250000".
  do {
    prependDigit();
  } while (millionths > 0);
  // The sign bit, not a comparison with 0, so that negative zero gives "-0.000000" as "%f" does.
  if (std::signbit(value)) *--first = '-';
  text.append(first, static_cast<std::size_t>(end - first));
}

void AppendHex(std::string& text, std::uint32_t value) {
  std::array<char, 8> digits;
  // Fills from the right, lowest four bits first, and pads with zeros: 0x1F gives "0000001F".
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, value >>= 4) {
    *digit = "0123456789ABCDEF"[value & 0xF];
  }
  text.append(digits.data(), digits.size());
}

}  // namespace

void DataWriter::Header(std::string_view type) {
  Begin("DatafileHeader");
  Write("MaravelVersion", Decimals{kMaravelVersion, 2});
  Write("DatafileType", Identifier{std::string(type)});
  End();
}

void DataWriter::Begin(std::string_view name) {
  BeginLine(name);
  text_ += "{\n";
  ++depth_;
}

void DataWriter::BeginNamed(std::string_view name, std::string_view title) {
  Begin(std::string(name) + " \"" + EscapeQuotes(title) + '"');
}

void DataWriter::End() {
  // Goes down first, so that the brace lines up with the name of its block.
  --depth_;
  BeginLine(depth_ == 0 ? "}\n\n" : "}\n");
}

void DataWriter::BeginLine(std::string_view word) { text_.append(depth_, '\t').append(word); }

void DataWriter::BeginStatement(std::string_view key) {
  BeginLine(key);
  text_ += " = ";
}

void DataWriter::Put(int value) { AppendNumber(text_, value); }

void DataWriter::Put(Decimals number) {
  // Infinity and NaN fail this comparison and so reach the line below, which writes 0.
  if (number.places == 6 && std::abs(number.value) < 1e12f) return AppendSixDecimals(text_, number.value);
  AppendNumber(text_, std::isfinite(number.value) ? number.value : 0.0f, std::chars_format::fixed,
               number.places);
}

void DataWriter::Put(Color value) {
  text_ += '#';
  AppendHex(text_, value);
}

void DataWriter::Put(ObjectId value) { AppendHex(text_, static_cast<std::uint32_t>(value)); }

void DataWriter::Put(Vector2 value) { PutTuple({value.x, value.y}); }

void DataWriter::Put(Vector3 value) { PutTuple({value.x, value.y, value.z}); }

void DataWriter::PutTuple(std::initializer_list<float> numbers) {
  text_ += '(';
  PutEach(numbers);
  text_ += ')';
}

void DataWriter::Put(std::string_view text) {
  text_.append(1, '"').append(EscapeQuotes(text)).append(1, '"');
}

}  // namespace maravel
