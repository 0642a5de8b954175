// What a layout knows of the modes that show and edit it. The shell and the editors fill it in; left as it
// is, a layout loads, runs and draws without them.
#pragma once

#include <functional>

namespace maravel {

// Takes a snapshot for the undo ring.
inline std::function<void()> UndoRecorder;

// Just before every change that the user makes. Nothing in a network session.
void RecordUndo();

// What the current mode works on. Only that shows its selection.
enum class EditSubject { None, Track, Structs, Stations, Routines };
inline EditSubject CurrentEditSubject = EditSubject::None;

// Hears of every CScene::MakeCurrent. The rail building mode drops its unfinished chain.
inline std::function<void()> OnSceneMadeCurrent;

}  // namespace maravel
