// What the four first-edition formats share: one model of a fixed name, and the way they give its scale.
#pragma once

#include <cmath>
#include <optional>

#include "plugin/old_file_reader.h"

namespace maravel {

inline constexpr const char* kOldModelFileName = "Model.x";

// The file tells how many of the model's units make two metres. A scale that cannot be used is left unread,
// so that the fault is reported there.
inline std::optional<float> ReadOldScale(OldFileReader& in) {
  const OldFileReader before = in;
  float divisor = 0;
  if (in.Read(divisor) && divisor != 0 && std::isfinite(2 / divisor)) return 2 / divisor;
  in = before;
  return std::nullopt;
}

}  // namespace maravel
