// Sound output with a listener in the world. Samples live in memory and reach the device when first
// played; a voice holds one of the device's few sources only while it sounds.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "platform/formats/wave.h"
#include "platform/math/vector.h"

namespace maravel {

// Volumes are in hundredths of a decibel.
inline constexpr int kFullVolume = 0;
inline constexpr int kSilentVolume = -10000;

struct VoiceSettings {
  int volume = kFullVolume;
  std::optional<Vector3> position;  // Only a mono sample can have one.
};

// One playing of a sample. Once that has ended the handle means nothing, and is safe to use.
enum class Voice : std::uint64_t { None = 0 };

class AudioDevice {
  struct State;

 public:
  static constexpr int kRate = 44100;

  enum class Output {
    Speakers,
    Memory,  // Time passes only in Render.
  };

  // Null when there is no sound device. Only one can be open.
  static std::unique_ptr<AudioDevice> Open(Output output);
  explicit AudioDevice(std::unique_ptr<State> state);
  ~AudioDevice();

  void SetVolume(int volume);
  void SetListenerPosition(Vector3 position);
  void SetListenerOrientation(Vector3 front, Vector3 top);
  void SetMetresPerUnit(float metres);

  // None when every source is busy.
  Voice Play(const std::shared_ptr<const Wave>& sample, const VoiceSettings& settings, std::size_t firstFrame,
             bool loop);
  void Update(Voice voice, const VoiceSettings& settings);
  void Stop(Voice voice);
  bool IsPlaying(Voice voice) const;

  // Mixes the next frames, left and right in turn.
  void Render(std::span<float> stereo);

 private:
  std::unique_ptr<State> state_;
};

}  // namespace maravel
