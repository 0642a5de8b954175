/*
 * Starts and stops voices, keeping in one process-wide list the address of each state that is
 * playing.
 */
#include "plugin/effects/sound_effect_state.h"

#include <utility>

#include "plugin/effects/sound_effect.h"

namespace maravel {
namespace {

std::vector<CSoundEffectState*> PlayingStates;

}  // namespace

CSoundEffectState& CSoundEffectState::operator=(CSoundEffectState&& other) noexcept {
  Stop();
  // Neither address may stay listed, as the buffer is about to change hands.
  other.Stop();
  wanted_ = false;
  buffer_ = std::move(other.buffer_);
  return *this;
}

void CSoundEffectState::Update(const CSoundEffect& effect, bool enabled) {
  // The mark is used up here, so the statement must be reached again before the next Update.
  if (!std::exchange(wanted_, false) || !enabled) return Stop();
  buffer_.SetPosition(effect.Position());
  if (playing_) return;
  playing_ = true;
  PlayingStates.push_back(this);
  buffer_.Play(effect.Loops() ? CSoundBuffer::kLoop : 0);
}

void CSoundEffectState::Stop() {
  if (!playing_) return;
  playing_ = false;
  std::erase(PlayingStates, this);
  buffer_.Stop();
}

void StopAllSoundEffects() {
  while (!PlayingStates.empty()) PlayingStates.back()->Stop();
}

}  // namespace maravel
