// The kinds of value in a data file that need a type of their own. The others are int, float, bool (yes
// or no), Color (#AARRGGBB), Vector2, Vector3 and std::string (quoted, and read exactly as it stands).
#pragma once

#include <cstdint>
#include <string>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace maravel {

// The version that this program writes, and the newest that it reads.
inline constexpr float kMaravelVersion = 2.13f;

// How objects in a layout name each other: eight hexadecimal digits.
enum class ObjectId : std::uint32_t { None = 0 };

// A bare word.
struct Identifier {
  std::string text;
};

// Quoted text that a user typed: two apostrophes in the file stand for a double quote.
struct FreeText {
  std::string text;
};

}  // namespace maravel
