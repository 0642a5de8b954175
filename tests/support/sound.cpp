/*
 * Makes test sounds as WAVE files in memory and measures how loud the program's sound device
 * plays. The device has to exist before sounds are loaded or played, and Listen moves it on by the
 * time asked for.
 */
#include "support/sound.h"

#include "foundation/device/sound.h"

namespace maravel {

std::string ToneFile(int milliseconds) {
  constexpr int kRate = 22050;
  const int frames = kRate * milliseconds / 1000;
  std::string file;
  const auto put = [&](int value, int bytes) {
    // Lowest byte first, as WAVE files have it.
    for (int i = 0; i < bytes; ++i) file += static_cast<char>(value >> 8 * i);
  };
  file += "RIFF";
  // The size leaves out the first 8 bytes of the 44-byte header. For 100 ms there are 2205 frames,
  // so 4410 bytes of data and 4446 here.
  put(36 + 2 * frames, 4);
  file += "WAVEfmt ";
  for (const auto& [value, bytes] :
       {std::pair{16, 4}, {1, 2}, {1, 2}, {kRate, 4}, {2 * kRate, 4}, {2, 2}, {16, 2}}) {
    put(value, bytes);
  }
  file += "data";
  put(2 * frames, 4);
  for (int i = 0; i < frames; ++i) put(ToInt(16384 * std::sin(kTwoPi * 500 * i / kRate)), 2);
  return file;
}

RecordingSoundDevice::RecordingSoundDevice() { InitDirectSound(AudioDevice::Output::Memory); }

RecordingSoundDevice::~RecordingSoundDevice() { FreeDirectSound(); }

Loudness RecordingSoundDevice::Listen(int milliseconds) {
  const std::size_t frames = static_cast<std::size_t>(AudioDevice::kRate) * milliseconds / 1000;
  std::vector<float> stereo(2 * frames);
  SoundDevice->Render(stereo);
  float energy[2] = {};
  // Left and right samples alternate, so even indices are left.
  for (std::size_t i = 0; i < stereo.size(); ++i) energy[i % 2] += stereo[i] * stereo[i];
  return {std::sqrt(energy[0] / frames), std::sqrt(energy[1] / frames)};
}

}  // namespace maravel
