// The sound device and its listener, and WAVE files to play on it. With no device everything here is
// quietly silent.
#pragma once

#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/system/files.h"

namespace maravel {

// The primary volume when the device was opened.
inline constexpr int StoredVolume = kFullVolume;

// Null when the program runs silent.
inline AudioDevice* SoundDevice = nullptr;

// A missing device is no failure.
void InitDirectSound(AudioDevice::Output output = AudioDevice::Output::Speakers);
void FreeDirectSound();

void SetPrimaryVolume(int volume);

// These do nothing with "/3ds".
void SetListenerDistanceFactor(float metresPerUnit);
void SetListenerPosition(Vector3 position);
void SetListenerOrientation(Vector3 front, Vector3 top);

// With "/3ds" every sound is plain.
enum class Placement { Plain, InWorld };

// One voice of a file. Buffers of the same file share its samples.
class CSoundBuffer {
 public:
  static constexpr int kLoop = -1;

  CSoundBuffer() = default;
  CSoundBuffer(CSoundBuffer&& other) noexcept { *this = std::move(other); }
  CSoundBuffer& operator=(CSoundBuffer&& other) noexcept;
  ~CSoundBuffer() { Release(); }

  // Needs no device. A failure is logged and leaves the buffer empty.
  bool Load(const Path& path, Placement placement = Placement::InWorld);
  // Becomes a second voice of the other's samples.
  bool Duplicate(const CSoundBuffer& other);
  void Release();
  bool IsLoaded() const { return sample_ != nullptr; }

  // Starts again, once from an offset or looping from the start. False when nothing will be heard.
  bool Play(int offsetMilliseconds = 0);
  void Stop();
  bool IsPlaying() const;

  // Both are kept for the next Play too.
  void SetVolume(int volume);
  void SetPosition(Vector3 position);

 private:
  void UpdateVoice();

  std::string name_;
  std::shared_ptr<const Wave> sample_;
  VoiceSettings settings_;
  Voice voice_ = Voice::None;
};

// Several voices of one file, for a sound that overlaps itself.
class CSoundVoicePool {
 public:
  void Load(const Path& path, int voiceCount, Placement placement);
  void Free() { voices_.clear(); }

  // Plays on the first idle voice. False when all are busy or nothing will be heard.
  bool Play(Vector3 position = {}, int volume = kFullVolume, int offsetMilliseconds = 0);

 private:
  std::vector<CSoundBuffer> voices_;
};

}  // namespace maravel
