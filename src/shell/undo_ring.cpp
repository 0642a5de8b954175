#include "shell/undo_ring.h"

#include <algorithm>
#include <utility>

#include "foundation/core/command_line.h"
#include "foundation/core/format.h"
#include "foundation/core/settings.h"
#include "foundation/data/language.h"
#include "foundation/data/scanner.h"
#include "layout/editing.h"
#include "layout/layout_file.h"
#include "layout/lockstep.h"
#include "shell/mode.h"
#include "shell/open_layout.h"
#include "ui/skin_style.h"

namespace maravel {
namespace {

constexpr int kSlots = 32;

struct RingPosition {
  RingPosition Moved(int steps) const {
    return {(slot + steps + kSlots) % kSlots, undos + steps, redos - steps};
  }

  int slot = 0;  // That of the present state.
  int undos = 0, redos = 0;
};

RingPosition Position;

Path UndoDirectory() { return ResolvePath(ProgramDirectory, "Undo"); }

std::string SlotName(int slot) { return Format("Undo%02d.%s", slot, kLayoutExtension); }

bool IsUndoOn() { return CurrentSettings.useUndo && !ActiveSession; }

// Whether the user has been told that the snapshots fail; said again only after one has been saved.
bool SnapshotFailureShown = false;

bool SavePresentState(std::string* whyNot = nullptr) {
  return SaveLayout(*CurrentLayout, UndoDirectory(), SlotName(Position.slot),
                    {.overwrite = true, .durability = Durability::Cached}, whyNot) == SaveResult::Written;
}

// A snapshot that was cut short or damaged on the disk is refused, and the work in memory stays.
void MoveTo(RingPosition target) {
  const std::string name = SlotName(target.slot), fileName = CurrentLayout->fileName;
  std::string whyNot;
  const std::optional<std::string> text = ReadLayoutFile(ResolvePath(UndoDirectory(), name), whyNot);
  if (!text) return ShowFileError(LanguageTexts.CannotOpenFile + '\n' + whyNot, name);
  if (const std::optional<LayoutFault> fault = TryReplaceLayout(*text, StandIns::Allowed)) {
    ShowCannotOpen(*fault, name);
  } else {
    Position = target;
    CurrentLayout->fileName = fileName;
  }
  CurrentMode->MakeCurrent();  // The layout is another object either way.
}

}  // namespace

void InitUndo() {
  EnsureDirectory(UndoDirectory());
  RemoveWriteLeftovers(UndoDirectory());
  ResetUndo();
  UndoRecorder = SaveUndoFile;
}

void ResetUndo() {
  Position = {};
  SnapshotFailureShown = false;
}

// Every edit takes a snapshot, and a full disk would put up a box at each: one says it, until they work
// again.
void SaveUndoFile() {
  if (!IsUndoOn()) return;
  Position.redos = 0;  // Saved or not, the change follows, and a redo would throw it away.
  std::string whyNot;
  if (!SavePresentState(&whyNot)) {
    if (!std::exchange(SnapshotFailureShown, true))
      ShowFileError(LanguageTexts.UndoNotSaved + '\n' + whyNot, SlotName(Position.slot));
    return;
  }
  SnapshotFailureShown = false;
  Position.slot = (Position.slot + 1) % kSlots;
  Position.undos = std::min(Position.undos + 1, kSlots - 1);
}

void Undo() {
  if (!IsUndoOn()) return;
  if (Position.undos == 0) return PlaySkinSound(SkinSound::Error);
  if (Position.redos > 0 || SavePresentState()) MoveTo(Position.Moved(-1));
}

void Redo() {
  if (!IsUndoOn()) return;
  if (Position.redos == 0) return PlaySkinSound(SkinSound::Error);
  MoveTo(Position.Moved(1));
}

}  // namespace maravel
