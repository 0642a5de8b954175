#include "foundation/data/syntax_error.h"

#include <optional>

#include "foundation/core/boxes.h"
#include "foundation/data/language.h"
#include "platform/system/code_page.h"

namespace maravel {
namespace {

constexpr std::size_t kMaxExcerpt = 512;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // As Shift-JIS, a stray sign and a kana.

// CR LF, LF and CR each end a line. Nothing when the position is not in the text.
std::optional<int> LineOf(const char* position, const char* textStart) {
  if (!position || !textStart || position < textStart) return std::nullopt;
  const std::string_view text(textStart);
  const auto offset = static_cast<std::size_t>(position - textStart);
  if (offset > text.size()) return std::nullopt;

  int line = 1;
  char previous = '\0';
  for (std::size_t at = 0; at < offset; at += CharLength(text, at)) {
    if (text[at] == '\r' || (text[at] == '\n' && previous != '\r')) ++line;
    previous = text[at];
  }
  return line;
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
  std::string_view rest = CutAtChar(position_, kMaxExcerpt);
  if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());
  rest = rest.substr(0, rest.find_first_of("\r\n"));
  if (rest.find_first_not_of(" \t") == std::string_view::npos) rest = StatementBefore(position_, textStart);
  return Format("%s\nLine %d\n--------------------\n%s\n--------------------\n%s", label, *line, rest,
                message_);
}

void CSynErr::Show(std::string_view label, const char* textStart) const {
  EndWithMessage(Describe(label, textStart));
}

}  // namespace maravel
