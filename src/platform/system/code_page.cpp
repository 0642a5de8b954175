/*
 * Steps through CP932 text one character at a time and converts between it and UTF-8 with iconv.
 * Searches and lowercasing advance by CharLength, so a trail byte with the value of a backslash or
 * a letter is not taken for one. ToUtf8, FromUtf8 and IsUtf8 settle pure ASCII at once and give
 * other text to a Converter that lives for that one call.
 */
#include "platform/system/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace maravel {
namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char byte) { return byte < 0x80; });
}

constexpr char Lower(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 'a' - 'A') : byte;
}

// Counts the byte at `at` and the continuation bytes (10xxxxxx) behind it. A stray byte still
// counts 1, so a caller that skips by this length always advances.
std::size_t Utf8CharLength(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && (text[end] & 0xC0) == 0x80) ++end;
  return end - at;
}

class Converter {
 public:
  using CharLengthFunction = std::size_t (*)(std::string_view, std::size_t);

  Converter(const char* to, const char* from, CharLengthFunction charLength)
      : handle_(iconv_open(to, from)), charLength_(charLength) {}
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() {
    if (IsOpen()) iconv_close(handle_);
  }

  // iconv stops with `in` at the first character that it cannot convert. That character is skipped
  // whole, becomes one '?', and iconv goes on behind it. Without an open handle every character
  // takes this way.
  std::string operator()(std::string_view text) const {
    std::string result(text.size() * kMaxGrowth, '\0');
    char* in = const_cast<char*>(text.data());
    char* out = result.data();
    std::size_t inLeft = text.size();
    std::size_t outLeft = result.size();
    while (inLeft > 0) {
      if (IsOpen() && iconv(handle_, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) break;
      const std::size_t unknown = charLength_({in, inLeft}, 0);
      in += unknown;
      inLeft -= unknown;
      *out++ = '?';
      --outLeft;
    }
    result.resize(result.size() - outLeft);
    return result;
  }

 private:
  static constexpr std::size_t kMaxGrowth = 3;  // A half-width kana is one byte, and three in UTF-8.

  bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  iconv_t handle_;
  CharLengthFunction charLength_;
};

}  // namespace

std::string_view CutAtChar(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  // Needs no test against the size, because `end` never passes `bytes`, which is smaller here.
  // With a limit of 4 and a two-byte character at offset 3, `end` stays 3.
  std::size_t end = 0;
  while (end + CharLength(text, end) <= bytes) end += CharLength(text, end);
  return text.substr(0, end);
}

std::size_t FindChar(std::string_view text, std::string_view wanted, std::size_t from) {
  for (std::size_t at = from; at < text.size(); at += CharLength(text, at)) {
    if (wanted.find(text[at]) != std::string_view::npos) return at;
  }
  return std::string_view::npos;
}

// Searches from the front, since a byte met from the back could be a trail byte. The npos of a
// failed search is not below the size and so ends the loop.
std::size_t FindLastChar(std::string_view text, std::string_view wanted) {
  std::size_t last = std::string_view::npos;
  for (std::size_t at = FindChar(text, wanted); at < text.size(); at = FindChar(text, wanted, at + 1))
    last = at;
  return last;
}

std::string ToLower(std::string_view text) {
  std::string lower(text);
  for (std::size_t at = 0; at < text.size(); at += CharLength(text, at)) lower[at] = Lower(text[at]);
  return lower;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  // One flag serves both texts: the loop gets past a lead byte only when both have the same one.
  // Trail bytes are compared as they are, since 'A' and 'a' there mean different characters.
  bool isTrail = false;
  for (std::size_t at = 0; at < a.size() && at < b.size(); ++at) {
    const unsigned char x = isTrail ? a[at] : Lower(a[at]);
    const unsigned char y = isTrail ? b[at] : Lower(b[at]);
    if (x != y) return x - y;
    isTrail = !isTrail && IsLeadByte(a[at]);
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

// "CP932", not "SHIFT_JIS": the latter turns the backslash into a yen sign and lacks the vendor rows.
std::string ToUtf8(std::string_view cp932) {
  return IsAscii(cp932) ? std::string(cp932) : Converter("UTF-8", "CP932", CharLength)(cp932);
}

std::string FromUtf8(std::string_view utf8) {
  return IsAscii(utf8) ? std::string(utf8) : Converter("CP932", "UTF-8", Utf8CharLength)(utf8);
}

bool IsUtf8(std::string_view bytes) {
  // Converting UTF-8 to itself changes only what is invalid, which turns into '?'. If no converter
  // opens, text beyond ASCII counts as not UTF-8.
  return IsAscii(bytes) || Converter("UTF-8", "UTF-8", Utf8CharLength)(bytes) == bytes;
}

std::size_t FindNonCp932(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string_view::npos;
  const iconv_t handle = iconv_open("UTF-8", "CP932");
  if (handle == reinterpret_cast<iconv_t>(-1)) return std::string_view::npos;
  std::string buffer(4096, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  std::size_t failed = std::string_view::npos;
  while (inLeft > 0) {
    char* out = buffer.data();
    std::size_t outLeft = buffer.size();
    // E2BIG only means that the buffer is full. The converted text is not wanted, so the next pass
    // overwrites it from the start.
    if (iconv(handle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) && errno != E2BIG) {
      failed = static_cast<std::size_t>(in - bytes.data());
      break;
    }
  }
  iconv_close(handle);
  return failed;
}

}  // namespace maravel
