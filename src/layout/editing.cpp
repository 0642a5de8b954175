/*
 * Calls the installed undo recorder, unless a network session is active.
 */
#include "layout/editing.h"

#include "layout/lockstep.h"

namespace maravel {

void RecordUndo() {
  if (UndoRecorder && !ActiveSession) UndoRecorder();
}

}  // namespace maravel
