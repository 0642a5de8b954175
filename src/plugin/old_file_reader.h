// Reads a first-edition definition file: bare words and numbers between blanks, in the notation of C.
#pragma once

#include <string>
#include <string_view>

namespace maravel {

// Each function skips blanks first, and consumes nothing more when its item is not there.
class OldFileReader {
 public:
  explicit OldFileReader(std::string_view text) : rest_(text) {}

  bool Read(std::string& word);
  bool Read(float& number);
  bool Read(int& number);
  bool Skip(char symbol);

  template <class... T>
  bool ReadAll(T&... values) {
    return (Read(values) && ...);
  }

  std::string_view Rest() const { return rest_; }

 private:
  void SkipBlanks();
  template <class Number>
  bool ReadNumber(Number& number);

  std::string_view rest_;
};

}  // namespace maravel
