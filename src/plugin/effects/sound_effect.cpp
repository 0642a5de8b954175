/*
 * Reads a sound statement and takes a slot for it; when the effect program runs, it only marks
 * that slot's state in the instance, and the state does the playing.
 */
#include "plugin/effects/sound_effect.h"

#include "plugin/model_plugin.h"
#include "plugin/model_reader.h"
#include "plugin/objects/model_object.h"

namespace maravel {

std::unique_ptr<CEffectCmd> CSoundEffect::Parse(ModelReader& in) {
  if (!in.TryBegin("SoundEffect")) return nullptr;
  auto sound = std::make_unique<CSoundEffect>();
  sound->fileName_ = in.Require<std::string>("WaveFileName");
  sound->object_ = &in.RequireObject("AttachObject");
  sound->source_ = in.Require<Vector3>("SourceCoord");
  sound->volume_ = std::clamp(in.Optional("Volume", kFullVolume), kSilentVolume, kFullVolume);
  sound->loop_ = in.Optional("Loop", true);
  in.End();
  // The plugin keeps this address, which stays good because only the unique_ptr moves on return.
  sound->slot_ = in.plugin.AddSoundSlot(*sound);
  return sound;
}

void CSoundEffect::Prepare(const CModelPlugin& plugin) { file_ = ResolvePath(plugin.Directory(), fileName_); }

void CSoundEffect::Apply(const EffectContext& context) {
  // Nothing starts here: CSoundEffectState::Update acts on the mark after the whole program has
  // run.
  if (context.scene) context.instance->state.sounds[slot_].wanted_ = true;
}

void CSoundEffect::Load(CSoundEffectState& state) const {
  state.buffer_.Load(file_);
  state.buffer_.SetVolume(volume_);
}

Vector3 CSoundEffect::Position() const { return object_->PointToWorld(source_); }

}  // namespace maravel
