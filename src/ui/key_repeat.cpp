/*
 * Counts the frames of a held key: 2 to 7 stay silent, 8 fires.
 */
#include "ui/key_repeat.h"

#include <algorithm>

namespace maravel {

bool KeyRepeat::Fires(Key key) {
  if (IsKeyPressed(key)) {
    frames_ = 1;
    return true;
  }
  if (!IsKeyDown(key)) return false;
  frames_ = std::max(frames_, 1) + 1;
  return frames_ > kRepeatDelay;
}

}  // namespace maravel
