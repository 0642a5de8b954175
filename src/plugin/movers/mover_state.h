// What one mover remembers about one instance, and the MoverState statement that keeps it in a layout.
// Each kind of mover gives the six numbers its own meaning and carries along those it does not use.
#pragma once

#include "platform/math/vector.h"

namespace maravel {

class DataReader;
class DataWriter;

struct MoverState {
  Vector3 first{0, 0, 0};
  Vector3 second{0, 0, 1};

  bool operator==(const MoverState&) const = default;
};

// False when the key is not there; a malformed statement throws.
bool ReadMoverState(DataReader& in, MoverState& state);
void WriteMoverState(DataWriter& out, const MoverState& state);

}  // namespace maravel
