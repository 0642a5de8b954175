// What a decoder makes of a file's bytes: the thing, or why the file was refused.
#pragma once

#include <string_view>
#include <variant>

namespace maravel {

// Decoders throw it among themselves; it never leaves one except as a result.
struct DecodeError {
  std::string_view reason;  // A literal, for the log: "the file is cut short".
  int line = 0;             // From 1 in a text file, else 0.
};

template <class T>
using Decoded = std::variant<T, DecodeError>;

inline constexpr std::string_view kCutShort = "the file is cut short";

inline void RefuseUnless(bool sound, std::string_view reason) {
  if (!sound) [[unlikely]]
    throw DecodeError{reason};
}

}  // namespace maravel
