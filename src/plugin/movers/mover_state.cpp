/*
 * Reads and writes a mover's two vectors under one key and in one order, so that a layout gives
 * back what it was given.
 */
#include "plugin/movers/mover_state.h"

#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"

namespace maravel {

bool ReadMoverState(DataReader& in, MoverState& state) {
  return in.TryValues("MoverState", state.first, state.second);
}

void WriteMoverState(DataWriter& out, const MoverState& state) {
  out.Write("MoverState", state.first, state.second);
}

}  // namespace maravel
