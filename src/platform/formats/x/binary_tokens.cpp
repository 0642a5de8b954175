/*
 * Reads the tokens of a binary X file in two ways: Next walks the structure and passes over
 * values, while Number, Integer, Float and String fetch them. All go through ReadToken, which
 * moves `in_` on and leaves a token's text in `text_` and its numbers in `list_`. Input that ends
 * inside a token throws DecodeError.
 */
#include "platform/formats/decoded.h"
#include "platform/formats/x/tokens.h"

namespace maravel {

// The other codes, up to LastKeyword, are the punctuation and the types of template declarations.
enum class XBinaryTokens::Code : std::uint16_t {
  Name = 1,
  String = 2,
  Integer = 3,
  Guid = 5,
  IntegerList = 6,
  FloatList = 7,
  Open = 10,
  Close = 11,
  Template = 31,
  LastKeyword = 52,
};

XBinaryTokens::Code XBinaryTokens::ReadToken() {
  constexpr std::size_t kIntegerSize = 4, kGuidSize = 16;
  const auto code = static_cast<Code>(in_.Read<std::uint16_t>());
  std::string_view numbers;
  switch (code) {
    case Code::Name:
    case Code::String: text_ = in_.Take(in_.Read<std::uint32_t>()); break;
    case Code::Guid: in_.Take(kGuidSize); break;
    case Code::Integer: numbers = in_.Take(kIntegerSize); break;
    case Code::IntegerList: numbers = in_.Take(in_.Read<std::uint32_t>() * kIntegerSize); break;
    case Code::FloatList: numbers = in_.Take(in_.Read<std::uint32_t>() * floatSize_); break;
    default: RefuseUnless(code <= Code::LastKeyword, "a token is of no known kind");
  }
  RefuseUnless(!in_.Failed(), kCutShort);
  // Replaced by each token, and empty after one without numbers, so numbers not yet fetched are
  // gone once another token is read.
  list_ = ByteReader(numbers);
  listOfFloats_ = code == Code::FloatList;
  return code;
}

XToken XBinaryTokens::Next() {
  while (in_.Left() >= sizeof(Code)) {
    switch (ReadToken()) {
      case Code::Name: return {XToken::Kind::Word, text_};
      case Code::Template: return {XToken::Kind::Word, "template"};
      case Code::Open: return {XToken::Kind::Open};
      case Code::Close: return {XToken::Kind::Close};
      default: break;
    }
  }
  return {XToken::Kind::End};
}

double XBinaryTokens::Number() {
  // Numbers may be spread over several lists; empty lists and separators are passed over. At the
  // end of the input ReadToken throws, which ends the loop.
  while (list_.Left() == 0) {
    const Code code = ReadToken();
    RefuseUnless(code != Code::Name && code != Code::Open && code != Code::Close, kNumberExpected);
  }
  // A double holds any 32-bit integer exactly.
  if (!listOfFloats_) return list_.Read<std::uint32_t>();
  return floatSize_ == sizeof(double) ? list_.Read<double>() : list_.Read<float>();
}

std::uint32_t XBinaryTokens::Integer() { return ToXInteger(Number()); }

float XBinaryTokens::Float() { return ToXFloat(Number()); }

std::string_view XBinaryTokens::String() {
  const ByteReader before = in_;
  // Without a NUL, find gives npos and substr keeps the whole text.
  if (ReadToken() == Code::String) return text_.substr(0, text_.find('\0'));
  in_ = before;
  return {};
}

void XBinaryTokens::SkipBlock() {
  // Starts at 1 for an opening brace that was already read: the tokens { } } then give 2, 1, 0.
  for (std::size_t depth = 1; depth > 0;) {
    const Code code = ReadToken();
    depth += code == Code::Open;
    depth -= code == Code::Close;
  }
}

}  // namespace maravel
