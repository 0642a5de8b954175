// The interface's key repeat, counted in frames: once on the press, then every frame from the eighth.
#pragma once

#include "foundation/device/input.h"

namespace maravel {

inline constexpr int kRepeatDelay = 7;

// One counter serves all the keys of a control.
class KeyRepeat {
 public:
  // Ask once a frame. False for a key that is not down.
  bool Fires(Key key);
  void Reset() { frames_ = 0; }

 private:
  int frames_ = 0;
};

}  // namespace maravel
