// Undo and redo of whole layouts. Before each change the layout is saved into the next of 32 files in the
// Undo directory; one of them is always free for the present state, so there are 31 steps back.
#pragma once

namespace maravel {

// Makes the directory, empties the ring, and becomes the UndoRecorder.
void InitUndo();
void ResetUndo();

// None of these does anything in a network session, or while undo is switched off.
void SaveUndoFile();
// Both replace the layout, and then make the current mode current again.
void Undo();
void Redo();

}  // namespace maravel
