/*
 * Keeps the accumulator and last position under one key, in the same order both ways; reading
 * leaves the other fields untouched.
 */
#include "plugin/effects/particle_state.h"

#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"

namespace maravel {

bool ReadParticleState(DataReader& in, ParticleState& state) {
  return in.TryValues("ParticleState", state.accumulator, state.lastPosition);
}

void WriteParticleState(DataWriter& out, const ParticleState& state) {
  out.Write("ParticleState", state.accumulator, state.lastPosition);
}

}  // namespace maravel
