// Tells apart what a press on a row or a label can become: a drag, a double click, or the slow second
// click that asks for renaming.
#pragma once

#include <cstdint>

#include "platform/math/vector.h"

namespace maravel {

class ClickTracker {
 public:
  void Press();
  Point PressPosition() const { return pressPosition_; }
  bool HasMovedEnoughToDrag() const;

  // The release on something that the press has only just chosen.
  void FirstClick();
  // The release on what was already chosen. True for a double click.
  bool RepeatClick();

  // A slow click renames only once it is too late for it to begin a double click.
  void AskForRename() { renamePending_ = true; }
  bool TakeDueRename();

 private:
  std::uint32_t FramesSinceClick() const;

  Point pressPosition_;
  std::uint32_t lastClickFrame_ = 0;  // 0 is long before the first frame.
  bool renamePending_ = false;
};

}  // namespace maravel
