/*
 * Handles names and free text in CP932, where the second byte of a character can have the value of
 * a backslash. Paths are therefore split with FindChar and FindLastChar, and the quoting functions
 * advance by CharLength instead of by bytes.
 */
#include "foundation/core/text.h"

#include <cstdlib>

#include "platform/math/scalar.h"

namespace maravel {
namespace {

constexpr std::string_view kSeparators = "\\/";

}  // namespace

std::string EnsureExtension(std::string_view name, std::string_view extension) {
  const std::string ending = "." + std::string(extension);
  // A point already typed is used: "plan." with "txt" becomes "plan.txt", not "plan..txt".
  if (name.ends_with('.')) return std::string(name).append(extension);
  // The first test catches a name that is nothing but the ending, which EndsWithNoCase refuses.
  if (EqualsNoCase(name, ending) || EndsWithNoCase(name, ending)) return std::string(name);
  return std::string(name) + ending;
}

std::optional<int> LeadingInteger(const std::string& text) {
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  // strtol leaves `end` at the start when it finds no digits, which tells "abc" from "0".
  if (end == text.c_str()) return std::nullopt;
  return ToInt(static_cast<double>(number));
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() > suffix.size() && ToLower(text).ends_with(ToLower(suffix));
}

bool HasPathSeparator(std::string_view text) { return FindChar(text, kSeparators) != std::string_view::npos; }

std::string_view CutToDirectory(std::string_view name) {
  const std::size_t last = FindLastChar(name, kSeparators);
  // Without a separator the directory is empty, so GetFileNamePart returns the whole name.
  return name.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

std::string_view GetFileNamePart(std::string_view name) { return name.substr(CutToDirectory(name).size()); }

std::string EscapeQuotes(std::string_view text) {
  std::string escaped;
  bool endsInBackslash = false;
  for (std::size_t at = 0; at < text.size(); at += CharLength(text, at)) {
    const std::string_view character = text.substr(at, CharLength(text, at));
    // A lead byte that forms a character by itself has lost its second half; kept, it could pair
    // with the closing quote. A NUL would end the text for DataReader.
    if (character.size() == 1 && (IsLeadByte(text[at]) || text[at] == '\0')) continue;
    if (character == "\"") {
      escaped += "''";
    } else if (character == "\r" || character == "\n") {
      escaped += ' ';
    } else {
      escaped += character;
    }
    endsInBackslash = character == "\\";
  }
  if (endsInBackslash) escaped += ' ';  // It would join the closing quote.
  return escaped;
}

std::string UnescapeQuotes(std::string_view text) {
  std::string plain;
  for (std::size_t at = 0; at < text.size();) {
    // Two apostrophes that stood in the text before EscapeQuotes also come back as one quote.
    const bool isQuote = text.substr(at, 2) == "''";
    const std::size_t length = isQuote ? 2 : CharLength(text, at);
    plain += isQuote ? "\"" : text.substr(at, length);
    at += length;
  }
  return plain;
}

}  // namespace maravel
