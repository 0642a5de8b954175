/*
 * Unpacks a row of separately deflated blocks into one string. InflateX checks the claimed total
 * and the header of each block, then hands the block to Inflater, which writes it at the end of
 * the shared output. Blocks must be taken in file order, as each may refer back to bytes already
 * unpacked.
 */
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>

#include "platform/formats/byte_reader.h"
#include "platform/formats/x/scene.h"

namespace maravel {
namespace {

constexpr std::size_t kFileHeaderSize = 16;
constexpr std::size_t kMaxInflatedSize = 256 << 20;
constexpr std::size_t kWindowSize = 1 << MAX_WBITS;
constexpr std::string_view kCorrupt = "the compressed data is corrupt";

class Inflater {
 public:
  // Negative window bits make zlib expect raw deflate data, without a zlib header or checksum.
  Inflater() { RefuseUnless(inflateInit2(&stream_, -MAX_WBITS) == Z_OK, "there is not enough memory"); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  ~Inflater() { inflateEnd(&stream_); }

  // Each block is a stream of its own, with the output before it as its dictionary.
  void Append(std::string_view deflated, std::size_t size, std::string& output) {
    // Taken before the output grows, or it would count the new bytes as history.
    const std::size_t history = std::min(output.size(), kWindowSize);
    output.resize(output.size() + size);
    auto* const target = reinterpret_cast<Bytef*>(output.data() + output.size() - size);
    inflateReset(&stream_);
    inflateSetDictionary(&stream_, target - history, static_cast<uInt>(history));
    stream_.next_in = reinterpret_cast<const Bytef*>(deflated.data());
    stream_.avail_in = static_cast<uInt>(deflated.size());
    stream_.next_out = target;
    stream_.avail_out = static_cast<uInt>(size);
    const int result = inflate(&stream_, Z_SYNC_FLUSH);
    // A block need not reach an end marker, but one that yields less than its promised size is
    // refused.
    RefuseUnless((result == Z_STREAM_END || result == Z_OK) && stream_.avail_out == 0, kCorrupt);
  }

 private:
  z_stream stream_{};
};

}  // namespace

std::string InflateX(std::string_view bytes) {
  ByteReader in(bytes);
  const std::size_t total = in.Read<std::uint32_t>();  // With the header. Only a claim: nothing is reserved.
  RefuseUnless(total <= kMaxInflatedSize, "the model is too large");
  std::string output;
  // A total of 100 ends the loop at 84 bytes of output; 16 or less reads no block and gives an
  // empty string.
  for (Inflater inflater; kFileHeaderSize + output.size() < total;) {
    const auto size = in.Read<std::uint16_t>();
    const std::string_view block = in.Take(in.Read<std::uint16_t>());
    RefuseUnless(!in.Failed(), kCutShort);
    RefuseUnless(size > 0 && block.starts_with("CK"), kCorrupt);
    inflater.Append(block.substr(2), size, output);
  }
  return output;
}

}  // namespace maravel
