// Inside the program all text is CP932 bytes, as in the data files. This steps through such text and
// converts it at the edges: file names, fonts, the clipboard, titles, boxes and the log.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace maravel {

constexpr bool IsLeadByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return (value >= 0x81 && value <= 0x9F) || (value >= 0xE0 && value <= 0xFC);
}

constexpr bool IsTrailByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= 0x40 && value <= 0xFC && value != 0x7F;
}

// 1 or 2. Trail bytes include the backslash and the ASCII letters, so never search text byte by byte.
constexpr std::size_t CharLength(std::string_view text, std::size_t at) {
  return IsLeadByte(text[at]) && at + 1 < text.size() && text[at + 1] != '\0' ? 2 : 1;
}

// The longest beginning of at most `bytes` that splits no character.
std::string_view CutAtChar(std::string_view text, std::size_t bytes);

// The offset of the first single-byte character out of `wanted`, or npos. `from` must begin a character.
std::size_t FindChar(std::string_view text, std::string_view wanted, std::size_t from = 0);
std::size_t FindLastChar(std::string_view text, std::string_view wanted);

// Only ASCII letters have a case.
std::string ToLower(std::string_view text);
int CompareNoCase(std::string_view a, std::string_view b);
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

// What the other encoding cannot hold becomes '?'.
std::string ToUtf8(std::string_view cp932);
std::string FromUtf8(std::string_view utf8);
bool IsUtf8(std::string_view bytes);
// The offset of the first byte that begins no character of code page 932, or npos.
std::size_t FindNonCp932(std::string_view bytes);

// Sources are UTF-8: "エラー"_cp932.
inline std::string operator""_cp932(const char* utf8, std::size_t size) { return FromUtf8({utf8, size}); }

}  // namespace maravel
