// What one particle emitter remembers about one instance, and the ParticleState statement that keeps it in
// a layout.
#pragma once

#include "platform/math/vector.h"

namespace maravel {

class DataReader;
class DataWriter;

struct ParticleState {
  bool applied = false;      // The emitter has run in this step. Not saved.
  float accumulator = -1;    // Particles owed; negative while the emitter rests.
  float previousSpeed = -1;  // Metres a frame; negative until measured. Not saved.
  Vector3 lastPosition{};

  // Ends a step. An emitter that did not run in it will start afresh, without a burst for the way it has
  // travelled meanwhile.
  void RestUnlessApplied() {
    if (!applied) accumulator = -1;
    applied = false;
  }
};

// False when the key is not there; a malformed statement throws.
bool ReadParticleState(DataReader& in, ParticleState& state);
void WriteParticleState(DataWriter& out, const ParticleState& state);

}  // namespace maravel
