/*
 * Reads and writes the frame and its time under one key and in the same order, so a saved state
 * can be read back.
 */
#include "plugin/attributes/tex_anim_state.h"

#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"

namespace maravel {

bool ReadTexAnimState(DataReader& in, TexAnimState& state) {
  return in.TryValues("TexAnimState", state.frame, state.time);
}

void WriteTexAnimState(DataWriter& out, const TexAnimState& state) {
  out.Write("TexAnimState", state.frame, state.time);
}

}  // namespace maravel
