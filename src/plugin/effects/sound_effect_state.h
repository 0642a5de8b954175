// One instance's own voice of one sound effect. The playing ones are known process-wide, so that a change
// of view can silence them all.
#pragma once

#include "foundation/device/sound.h"

namespace maravel {

class CSoundEffect;

// Moving a state stops its sound, so states may be kept in a vector.
class CSoundEffectState {
 public:
  CSoundEffectState() = default;
  CSoundEffectState(CSoundEffectState&& other) noexcept { *this = std::move(other); }
  CSoundEffectState& operator=(CSoundEffectState&& other) noexcept;
  ~CSoundEffectState() { Stop(); }

  // Ends a draw phase: the sound plays, and follows its object, while it is both wanted and enabled.
  void Update(const CSoundEffect& effect, bool enabled);
  void Stop();

  // A sound that does not loop counts as playing after its end, so that it is not started again.
  bool IsPlaying() const { return playing_; }

 private:
  friend class CSoundEffect;

  bool playing_ = false;
  bool wanted_ = false;  // Its statement has been reached in this draw phase.
  CSoundBuffer buffer_;
};

void StopAllSoundEffects();

}  // namespace maravel
