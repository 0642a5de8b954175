/*
 * Turns a RIFF WAVE file into 16-bit samples in one or two channels. DecodeWave checks the outer
 * header, finds the format and data chunks by name, and calls ReadFrames once ReadPcmFormat has
 * accepted the sizes. Each search starts at the first chunk, so the order of the two in the file
 * does not matter. MixToMono works on the finished result.
 */
#include "platform/formats/wave.h"

#include <algorithm>
#include <optional>

#include "platform/formats/byte_reader.h"

namespace maravel {
namespace {

constexpr int kPcm = 1;
constexpr std::uint32_t kMaxRate = 768'000;

struct WaveFormat {
  int channels, rate;
  std::size_t frameBytes, sampleBytes;
};

// Recorders that were interrupted leave sizes beyond the end of the file: a chunk is what is there.
std::optional<std::string_view> FindChunk(std::string_view chunks, std::string_view wanted) {
  for (ByteReader in(chunks); in.Left() >= 8;) {
    const std::string_view name = in.Take(4);
    const auto size = in.Read<std::uint32_t>();
    const std::string_view body = in.TakeAtMost(size);
    // An empty body is still a found chunk, unlike std::nullopt.
    if (name == wanted) return body;
    // An odd size is followed by a pad byte: a body of 5 bytes takes up 6.
    in.TakeAtMost(size % 2);
  }
  return std::nullopt;
}

std::optional<WaveFormat> ReadPcmFormat(std::string_view chunk) {
  ByteReader in(chunk);
  const auto tag = in.Read<std::uint16_t>();
  const auto channels = in.Read<std::uint16_t>();
  const auto rate = in.Read<std::uint32_t>();
  in.Take(4);  // Bytes a second, which follow from the rest.
  const std::size_t frameBytes = in.Read<std::uint16_t>();
  // Rounds bits up to whole bytes: 12 bits take 2.
  const std::size_t sampleBytes = (in.Read<std::uint16_t>() + 7u) / 8;
  if (in.Failed() || tag != kPcm || channels == 0 || rate == 0 || rate > kMaxRate) return std::nullopt;
  // A frame may be longer than its samples but not shorter. This also keeps frameBytes above 0,
  // and ReadFrames divides by it.
  if (sampleBytes == 0 || sampleBytes > 4 || frameBytes < channels * sampleBytes) return std::nullopt;
  return WaveFormat{channels, static_cast<int>(rate), frameBytes, sampleBytes};
}

// Only 8-bit samples are unsigned.
std::int16_t ToSample(std::string_view bytes) {
  // Maps 0 to -32768, 128 to 0 and 255 to 32512.
  if (bytes.size() == 1) return static_cast<std::int16_t>((static_cast<std::uint8_t>(bytes[0]) - 128) * 256);
  // The last two bytes are the most significant: the 24-bit bytes 56 34 12 in hex become 0x1234.
  return ByteReader(bytes.substr(bytes.size() - 2)).Read<std::int16_t>();
}

Wave ReadFrames(std::string_view data, const WaveFormat& format) {
  Wave wave{.rate = format.rate, .channels = std::min(format.channels, 2)};
  wave.samples.reserve(data.size() / format.frameBytes * wave.channels);
  for (ByteReader in(data); in.Left() >= format.frameBytes;) {
    // Taking the whole frame also skips further channels and padding. An incomplete last frame is
    // left out by the loop's condition.
    ByteReader frame(in.Take(format.frameBytes));
    for (int i = 0; i < wave.channels; ++i) wave.samples.push_back(ToSample(frame.Take(format.sampleBytes)));
  }
  return wave;
}

}  // namespace

std::variant<Wave, WaveError> DecodeWave(std::string_view bytes) {
  if (bytes.size() < 12 || !bytes.starts_with("RIFF") || bytes.substr(8, 4) != "WAVE")
    return WaveError::NoRiff;
  const std::string_view chunks = bytes.substr(12);
  const auto formatChunk = FindChunk(chunks, "fmt ");
  if (!formatChunk) return WaveError::NoFormat;
  const auto format = ReadPcmFormat(*formatChunk);
  if (!format) return WaveError::NotPcm;
  const auto data = FindChunk(chunks, "data");
  if (!data) return WaveError::NoData;
  // Ensures that ReadFrames finds at least one whole frame.
  if (data->size() < std::max<std::size_t>(4, format->frameBytes)) return WaveError::TooSmall;
  return ReadFrames(*data, *format);
}

Wave MixToMono(const Wave& wave) {
  if (wave.channels == 1) return wave;
  Wave mono{.rate = wave.rate, .channels = 1, .samples = std::vector<std::int16_t>(wave.Frames())};
  for (std::size_t i = 0; i < mono.samples.size(); ++i) {
    // The sum is an int and cannot overflow; halves round towards zero, so a sum of -3 gives -1.
    mono.samples[i] = static_cast<std::int16_t>((wave.samples[2 * i] + wave.samples[2 * i + 1]) / 2);
  }
  return mono;
}

}  // namespace maravel
