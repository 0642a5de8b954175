/*
 * Plays wave files through one audio device, with decoded samples shared between buffers. Load
 * finds or reads the sample, Play starts a voice with the buffer's settings, and later changes of
 * volume or position go to that voice through UpdateVoice. A pool holds several buffers of one
 * file so that its sound can overlap itself. Without a device, loading still works and playing
 * returns false. Sound3D decides at load time whether a sound can have a position, so
 * InitDirectSound belongs before loading.
 */
#include "foundation/device/sound.h"

#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "foundation/core/command_line.h"
#include "foundation/core/log.h"
#include "platform/system/code_page.h"

namespace maravel {
namespace {

std::unique_ptr<AudioDevice> OwnedDevice;
bool Sound3D = true;

// Every car of a train loads its plugin's sounds, so the samples of a file are held once.
std::map<std::pair<Path, Placement>, std::weak_ptr<const Wave>> Samples;
// Not tried again in this run, or every car of every train would try each broken file of its plugin.
std::set<Path> FailedSamples;

bool HasListener() { return SoundDevice && Sound3D; }

std::string_view Describe(WaveError error) {
  switch (error) {
    case WaveError::NoRiff: return "RIFF is not found.";
    case WaveError::NoFormat: return "fmt is not found.";
    case WaveError::NotPcm: return "is not PCM format.";
    case WaveError::NoData: return "chunk is not found.";
    case WaveError::TooSmall: return "data is too small.";
  }
  return {};
}

// Logs why when it gives null.
std::shared_ptr<const Wave> ReadSample(const Path& path, Placement placement) {
  std::error_code unknown;
  // Refuses a huge file before reading it. When the size cannot be asked, ReadFile is left to
  // decide.
  if (const std::uintmax_t size = std::filesystem::file_size(path, unknown);
      !unknown && size > kMaxWaveFileBytes) {
    Log("the file is too large.\n");
    return nullptr;
  }
  const std::optional<std::string> bytes = ReadFile(path, kMaxWaveFileBytes);
  if (!bytes) {
    Log("open error.\n");
    return nullptr;
  }
  auto decoded = DecodeWave(*bytes);
  if (const auto* error = std::get_if<WaveError>(&decoded)) {
    Log("%s\n", Describe(*error));
    return nullptr;
  }
  Wave& wave = std::get<Wave>(decoded);
  return std::make_shared<Wave>(placement == Placement::InWorld ? MixToMono(wave) : std::move(wave));
}

std::shared_ptr<const Wave> GetSample(const Path& path, Placement placement) {
  // The placement is part of the key because an InWorld sample is mixed to mono. The map holds
  // weak pointers, so a sample goes when its last user drops it, and is read again when next
  // wanted.
  std::weak_ptr<const Wave>& known = Samples[{path, placement}];
  std::shared_ptr<const Wave> sample = known.lock();
  if (!sample) known = sample = ReadSample(path, placement);
  return sample;
}

}  // namespace

void InitDirectSound(AudioDevice::Output output) {
  LogStep("InitDirectSound");
  Sound3D = !HasSwitch("/3ds");
  OwnedDevice = AudioDevice::Open(output);
  SoundDevice = OwnedDevice.get();
  if (!SoundDevice) return;

  Log("3Dサウンド = %s\n"_cp932, Sound3D ? "ON" : "OFF");
  Log("エフェクト = %s\n"_cp932, HasSwitch("/fx") ? "OFF" : "ON");
}

void FreeDirectSound() {
  if (!SoundDevice) return;
  LogStep("FreeDirectSound");
  SoundDevice = nullptr;
  OwnedDevice.reset();
}

void SetPrimaryVolume(int volume) {
  if (SoundDevice) SoundDevice->SetVolume(volume);
}

void SetListenerDistanceFactor(float metresPerUnit) {
  if (HasListener()) SoundDevice->SetMetresPerUnit(metresPerUnit);
}

void SetListenerPosition(Vector3 position) {
  if (HasListener()) SoundDevice->SetListenerPosition(position);
}

void SetListenerOrientation(Vector3 front, Vector3 top) {
  if (HasListener()) SoundDevice->SetListenerOrientation(front, top);
}

// Swapping hands this buffer's old sample and voice to other, rather than stopping the voice here.
CSoundBuffer& CSoundBuffer::operator=(CSoundBuffer&& other) noexcept {
  std::swap(name_, other.name_);
  std::swap(sample_, other.sample_);
  std::swap(settings_, other.settings_);
  std::swap(voice_, other.voice_);
  return *this;
}

bool CSoundBuffer::Load(const Path& path, Placement placement) {
  Release();
  // Without 3D sound a positioned sound becomes a plain one, keeps its channels and ignores
  // SetPosition.
  if (!Sound3D) placement = Placement::Plain;

  if (FailedSamples.contains(path)) return false;
  // No line end: the reason from ReadSample or the ok below completes the line.
  Log("load(%s) ... ", PathText(path));
  sample_ = GetSample(path, placement);
  if (!sample_) {
    FailedSamples.insert(path);
    return false;
  }
  Log("ok.\n");

  name_ = PathText(path);
  // Having a position marks the sound as placed in the world; SetPosition does nothing without
  // one.
  if (placement == Placement::InWorld) settings_.position = Vector3{};
  return true;
}

bool CSoundBuffer::Duplicate(const CSoundBuffer& other) {
  // Releasing itself would drop the sample to be copied. The copy gets no name, so its own release
  // is not logged, and no voice, so it starts silent.
  if (&other != this) {
    Release();
    sample_ = other.sample_;
    settings_ = other.settings_;
  }
  return IsLoaded();
}

void CSoundBuffer::Release() {
  if (!name_.empty()) Log("release(%s)\n", name_);
  Stop();
  name_.clear();
  sample_.reset();
  settings_ = {};
}

bool CSoundBuffer::Play(int offsetMilliseconds) {
  if (!sample_ || !SoundDevice) return false;
  Stop();
  const bool loop = offsetMilliseconds < 0;
  // A negative offset loops from the start. Otherwise 500 ms at 22050 frames a second starts at
  // frame 11025.
  const std::size_t firstFrame =
      loop ? 0 : static_cast<std::size_t>(offsetMilliseconds) * sample_->rate / 1000;
  voice_ = SoundDevice->Play(sample_, settings_, firstFrame, loop);
  return voice_ != Voice::None;
}

void CSoundBuffer::Stop() {
  if (voice_ != Voice::None && SoundDevice) SoundDevice->Stop(voice_);
  voice_ = Voice::None;
}

bool CSoundBuffer::IsPlaying() const { return SoundDevice && SoundDevice->IsPlaying(voice_); }

void CSoundBuffer::SetVolume(int volume) {
  settings_.volume = volume;
  UpdateVoice();
}

void CSoundBuffer::SetPosition(Vector3 position) {
  if (!settings_.position) return;
  settings_.position = position;
  UpdateVoice();
}

void CSoundBuffer::UpdateVoice() {
  if (SoundDevice) SoundDevice->Update(voice_, settings_);
}

void CSoundVoicePool::Load(const Path& path, int voiceCount, Placement placement) {
  Free();
  for (int i = 0; i < voiceCount; ++i) voices_.emplace_back().Load(path, placement);
}

bool CSoundVoicePool::Play(Vector3 position, int volume, int offsetMilliseconds) {
  // The first idle buffer plays, with position and volume set beforehand so that the voice starts
  // with them. When all are busy the new sound is dropped rather than cutting one off.
  for (CSoundBuffer& voice : voices_) {
    if (voice.IsPlaying()) continue;
    voice.SetPosition(position);
    voice.SetVolume(volume);
    return voice.Play(offsetMilliseconds);
  }
  return false;
}

}  // namespace maravel
