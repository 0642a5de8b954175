#include "foundation/data/data_reader.h"

#include "foundation/data/language.h"

namespace maravel {

void DataReader::Fail() const { throw CSynErr(cursor_); }

void DataReader::FailExpecting(std::string_view expected) const {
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

std::optional<std::string> DataReader::TryBeginNamed(std::string_view name) {
  std::string title;
  if (!Accept(BeginNamedBlock(cursor_, name, title))) {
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
  if (!TryBegin("DatafileHeader")) return std::nullopt;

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
  Check(version.has_value());
  return *version;
}

}  // namespace maravel
