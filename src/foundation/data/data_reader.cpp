/*
 * Holds the parts of DataReader that open titled blocks, check the file's header and word the
 * syntax errors. The Fail functions first let FailAtNul claim the error, then choose a message
 * from what stands at the cursor and from malformedAt_, the place where a Try last saw its key but
 * could not read the rest. They depend on failed attempts leaving the cursor where it was.
 */
#include "foundation/data/data_reader.h"

#include <algorithm>
#include <cstring>

#include "foundation/data/language.h"

namespace maravel {

void ThrowCountMismatch(const char* countAt, std::string_view countKey, int count, std::string_view listKey,
                        std::size_t found) {
  throw CSynErr(countAt, "%s: %s", LanguageTexts.SyntaxError,
                Format(LanguageTexts.CountMismatch, countKey, count, listKey, found));
}

void ThrowOutOfRange(const char* at, long long value, long long lowest, long long highest) {
  throw CSynErr(at, "%s: %s", LanguageTexts.SyntaxError,
                Format(LanguageTexts.NumberOutOfBounds, Format("%d", value), lowest, highest));
}

void RequireIndex(const char* at, long long value, long long count) {
  // With a count of 5, the value 5 is refused and the bounds are given as 0 to 4.
  if (value < 0 || value >= count) ThrowOutOfRange(at, value, 0, count - 1);
}

void DataReader::FailAtNul() const {
  if (!end_) return;
  const char* const nul = cursor_ + std::strlen(cursor_);
  // A NUL at end_ is the ordinary end of the string, and one beyond a line break did not stop the
  // statement at hand; neither is blamed.
  if (nul >= end_ || std::find_if(cursor_, nul, [](char c) { return c == '\r' || c == '\n'; }) != nul) return;
  throw CSynErr(nul, "%s: %s", LanguageTexts.SyntaxError, LanguageTexts.NulByte);
}

void DataReader::Fail() const {
  FailAtNul();
  throw CSynErr(cursor_);
}

void DataReader::FailExpecting(std::string_view expected) const {
  FailAtNul();
  // The mark counts only while the cursor is still on it; once something has been read, it no
  // longer matches.
  if (cursor_ == malformedAt_) Fail();  // A statement that belongs here, but is not written as it should be.
  std::string found;
  if (*cursor_ == '}') {
    found = "}";
  } else {
    ReadIdent(cursor_, found);
  }
  if (found == expected) Fail();  // It is there, but not as a statement.
  if (found.empty())
    throw CSynErr(cursor_, "%s: %s %s", LanguageTexts.SyntaxError, expected, LanguageTexts.ExpectedHere);
  throw CSynErr(cursor_, "%s: %s %s; %s %s", LanguageTexts.SyntaxError, expected, LanguageTexts.ExpectedHere,
                found, LanguageTexts.StandsInItsPlace);
}

// Only a symbol that belongs at the end of a line is reported there, after what the line holds; else where
// the reader stands, at what took its place.
void DataReader::FailMissing(char symbol) const {
  FailAtNul();
  const char* end = cursor_;
  bool crossedLine = false;
  // Walks back over blanks to the last thing written. With "Height = 3" on one line and "Width =
  // 4;" on the next, the cursor is at Width but the missing ';' is reported right after the 3. The
  // test against start_ keeps the walk inside the text.
  for (; end > start_ && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n'); --end)
    crossedLine = crossedLine || end[-1] == '\n' || end[-1] == '\r';
  if (!crossedLine) Fail();
  throw CSynErr(end, "%s: %s", LanguageTexts.SyntaxError,
                Format(LanguageTexts.SymbolMissingAfter, Format("\"%s\"", std::string_view(&symbol, 1))));
}

std::optional<std::string> DataReader::TryBeginNamed(std::string_view name) {
  std::string title;
  if (!Accept(BeginNamedBlock(cursor_, name, title))) {
    // Records the title's block as malformed only if its keyword is there, so that a later
    // FailExpecting at this place can tell a faulty block from an absent one.
    NoteMalformed(ReadKeyword(cursor_, name));
    return std::nullopt;
  }
  return title;
}

std::string DataReader::BeginNamed(std::string_view name) {
  std::string title;
  Check(Accept(BeginNamedBlock(cursor_, name, title)));
  return title;
}

std::optional<float> DataReader::TryHeader(std::string_view type, float oldest, float newest) {
  // It hides the header, and so the whole file, from the one who wrote it.
  if (std::string_view(cursor_).starts_with(kByteOrderMark)) throw CSynErr(cursor_, kFileIsUtf8);
  // The last point at which the header may be absent; once the block is open, whatever is wrong in
  // it throws.
  if (!TryBegin("DatafileHeader")) return std::nullopt;

  // Kept before Require moves the cursor on, so that a bad version is reported at its own
  // statement. Both bounds are allowed values.
  const char* const versionAt = cursor_;
  const auto version = Require<float>("MaravelVersion");
  if (version < oldest) throw CSynErr(versionAt, "%s: %.2f", LanguageTexts.InvalidVersion, version);
  if (version > newest) throw CSynErr(versionAt, "%s: %.2f", LanguageTexts.UnsupportedVersion, version);

  const char* const typeAt = cursor_;
  if (Require<Identifier>("DatafileType").text != type)
    throw CSynErr(typeAt, LanguageTexts.InvalidDatafileType);
  End();
  return version;
}

float DataReader::Header(std::string_view type, float oldest, float newest) {
  const std::optional<float> version = TryHeader(type, oldest, newest);
  // Check throws when there is no version, which is what makes the dereference below valid.
  // TryHeader has not moved the cursor then, so the error points to where the header should begin.
  Check(version.has_value());
  return *version;
}

}  // namespace maravel
