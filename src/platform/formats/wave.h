// Uncompressed WAVE files of 8 to 32 bits.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

namespace maravel {

struct Wave {
  int rate = 0;                       // Frames a second.
  int channels = 0;                   // 1 or 2; a file's further channels are dropped.
  std::vector<std::int16_t> samples;  // Frame by frame.

  std::size_t Frames() const { return samples.size() / channels; }
};

// Some fifty minutes of CD sound: a larger file is refused before it is read.
inline constexpr std::uint64_t kMaxWaveFileBytes = 512 << 20;

enum class WaveError { NoRiff, NoFormat, NotPcm, NoData, TooSmall };

std::variant<Wave, WaveError> DecodeWave(std::string_view bytes);

Wave MixToMono(const Wave& wave);

}  // namespace maravel
