// Small operations on CP932 text: file names as people type them, and free text inside data files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/code_page.h"

namespace maravel {

// `extension` has no point.
std::string EnsureExtension(std::string_view name, std::string_view extension);

// False unless something stands before the suffix.
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

bool HasPathSeparator(std::string_view text);

// Up to and including the last separator, and what follows it.
std::string_view CutToDirectory(std::string_view name);
std::string_view GetFileNamePart(std::string_view name);

// The whole number that a typed text begins with, cut to the range of an int.
std::optional<int> LeadingInteger(const std::string& text);

// Makes any text readable between double quotes. A quote becomes two apostrophes; line breaks become
// blanks, a final backslash is followed by one, and half a character is dropped.
std::string EscapeQuotes(std::string_view text);
std::string UnescapeQuotes(std::string_view text);

}  // namespace maravel
