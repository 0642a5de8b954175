#include "foundation/data/syntax_error.h"

#include <algorithm>
#include <optional>

#include "foundation/core/boxes.h"
#include "foundation/data/language.h"
#include "foundation/data/scanner.h"
#include "platform/system/code_page.h"

namespace maravel {
namespace {

constexpr std::size_t kMaxExcerpt = 512;

// CR LF, LF and CR each end a line. Nothing when the position is not in the text. Neither byte occurs within
// a character of Shift-JIS or of UTF-8, so bytes are counted whatever the file's encoding.
std::optional<int> LineOf(const char* position, const char* textStart) {
  if (!position || !textStart || position < textStart) return std::nullopt;
  const std::string_view text(textStart);
  const auto offset = static_cast<std::size_t>(position - textStart);
  if (offset > text.size()) return std::nullopt;

  int line = 1;
  char previous = '\0';
  for (const char byte : text.substr(0, offset)) {
    if (byte == '\r' || (byte == '\n' && previous != '\r')) ++line;
    previous = byte;
  }
  return line;
}

// Read as Shift-JIS, the bytes of a file saved as UTF-8 make other characters, and a character's lead byte
// may take the line's end with it. Such a line is shown as it reads in UTF-8.
std::string Excerpt(std::string_view rest, bool utf8) {
  if (!utf8) {
    rest = CutAtChar(rest, kMaxExcerpt);
    return std::string(rest.substr(0, rest.find_first_of("\r\n")));
  }
  rest = rest.substr(0, std::min(rest.find_first_of("\r\n"), kMaxExcerpt));
  while (!rest.empty() && !IsUtf8(rest)) rest.remove_suffix(1);  // At most three bytes of a character.
  return FromUtf8(rest);
}

// An error at the end of a line lies after what the line holds, such as a statement that lacks its ";": the
// text shown is that statement, from the end of the one before it on the line.
std::string_view StatementBefore(const char* position, const char* textStart) {
  std::string_view statement(textStart, static_cast<std::size_t>(position - textStart));
  // No trail byte is a line break, but some are braces.
  const std::size_t lineStart = statement.find_last_of("\r\n");
  if (lineStart != std::string_view::npos) statement.remove_prefix(lineStart + 1);
  const std::size_t end = FindLastChar(statement, ";{}");
  if (end != std::string_view::npos) statement.remove_prefix(end + 1);
  statement.remove_prefix(std::min(statement.find_first_not_of(" \t"), statement.size()));
  statement.remove_suffix(statement.size() -
                          std::min(statement.find_last_not_of(" \t") + 1, statement.size()));
  return CutAtChar(statement, kMaxExcerpt);
}

}  // namespace

CSynErr::CSynErr(const char* position) : CSynErr(position, LanguageTexts.SyntaxError) {}

std::optional<int> CSynErr::Line(const char* textStart) const { return LineOf(position_, textStart); }

std::string CSynErr::Describe(std::string_view label, const char* textStart) const {
  const std::optional<int> line = LineOf(position_, textStart);
  if (!line) return Format("%s\n%s", label, message_);
  const std::string_view text(textStart);
  const bool utf8 = text.starts_with(kByteOrderMark) || (IsUtf8(text) && FindNonCp932(text) != text.npos);
  std::string_view rest(position_);
  if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());
  const std::string_view lineRest = rest.substr(0, rest.find_first_of("\r\n"));
  if (lineRest.find_first_not_of(" \t") == std::string_view::npos)
    rest = StatementBefore(position_, textStart);
  return Format("%s\nLine %d\n--------------------\n%s\n--------------------\n%s", label, *line,
                Excerpt(rest, utf8), message_);
}

void CSynErr::Show(std::string_view label, const char* textStart) const {
  EndWithMessage(Describe(label, textStart));
}

}  // namespace maravel
