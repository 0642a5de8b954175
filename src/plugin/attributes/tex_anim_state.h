// Where one instance stands in one texture animation, and the TexAnimState statement that keeps it in a
// layout.
#pragma once

namespace maravel {

class DataReader;
class DataWriter;

struct TexAnimState {
  int frame = 0;
  int time = 0;  // Steps since the frame began. It may run far ahead: the animation catches up when bound.

  // One simulation step. A layout may hold any time, so this stops short of overflowing.
  void Tick() { time += time < 0x7FFFFFFF; }

  bool operator==(const TexAnimState&) const = default;
};

// False when the key is not there; a malformed statement throws.
bool ReadTexAnimState(DataReader& in, TexAnimState& state);
void WriteTexAnimState(DataWriter& out, const TexAnimState& state);

}  // namespace maravel
