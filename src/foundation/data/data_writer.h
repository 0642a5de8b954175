// Builds the text of a data file: tab indentation, one statement a line. Whatever it is given, DataReader
// can read again: texts are escaped, and a number that is not finite is written as 0.
//
//   out.Begin("Wind");
//   out.Write("Dir1", direction_);
//   out.Write("Count", count_);
//   out.End();
#pragma once

#include <string_view>

#include "foundation/data/values.h"

namespace maravel {

// A number with other than the usual six decimals.
struct Decimals {
  float value;
  int places;
};

class DataWriter {
 public:
  // The DatafileHeader block, with this program's version.
  void Header(std::string_view type);

  void Begin(std::string_view name);
  void BeginNamed(std::string_view name, std::string_view title);
  // An outermost block is followed by an empty line.
  void End();

  // `Key = value, value;`. Every string is quoted and escaped, to be read as FreeText.
  template <class First, class... Rest>
  void Write(std::string_view key, const First& first, const Rest&... rest) {
    BeginStatement(key);
    Put(first);
    ((text_ += ", ", Put(rest)), ...);
    text_ += ";\n";
  }

  // A statement needs a value, so an empty list writes nothing.
  template <class Values>
  void WriteList(std::string_view key, const Values& values) {
    if (values.empty()) return;
    BeginStatement(key);
    PutEach(values);
    text_ += ";\n";
  }

  // Comments and empty lines.
  void Raw(std::string_view text) { text_ += text; }

  const std::string& Text() const { return text_; }

  // Trades texts, so that one large buffer can serve writer after writer.
  void SwapText(std::string& text) { text_.swap(text); }

 private:
  void BeginLine(std::string_view word);
  void BeginStatement(std::string_view key);

  void Put(int value);
  void Put(float value) { Put(Decimals{value, 6}); }
  void Put(Decimals number);
  void Put(bool value) { text_ += value ? "yes" : "no"; }
  void Put(Color value);
  void Put(ObjectId value);
  void Put(Vector2 value);
  void Put(Vector3 value);
  void Put(const Identifier& word) { text_ += word.text; }
  void Put(std::string_view text);
  void Put(const char* text) { Put(std::string_view(text)); }
  void PutTuple(std::initializer_list<float> numbers);

  template <class Values>
  void PutEach(const Values& values) {
    std::string_view separator;
    for (const auto& value : values) {
      text_ += separator;
      Put(value);
      separator = ", ";
    }
  }

  std::string text_;
  std::size_t depth_ = 0;
};

}  // namespace maravel
