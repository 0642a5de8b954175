/*
 * Builds an AVI file in place: a header of fixed length, then the frames one after another, then
 * an index. BeginStream must come before the first WriteFrame, since it sets the header length
 * from which every later offset is worked out. WriteFrame appends a picture and rewrites the
 * header with the new count, and Finish adds the index and closes the file. Offsets come from the
 * frame count and not from a file position, so a failed write does not shift what follows.
 */
#include "platform/formats/avi_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/formats/byte_writer.h"

namespace maravel {
namespace {

constexpr int kTagBytes = 4, kChunkHeadBytes = 8, kIndexEntryBytes = 16, kBitmapHeaderBytes = 40;
// The first is a flag of the main header, the second of an index entry; they merely share a value.
constexpr int kHasIndex = 0x10, kKeyFrame = 0x10;
constexpr std::string_view kFrameTag = "00db";

// Little-endian, 32 bits each.
template <class... Number>
std::string Words(Number... numbers) {
  std::string bytes;
  (AppendBytes(bytes, static_cast<std::uint32_t>(numbers)), ...);
  return bytes;
}

// Halves(1, 24) is 0x00180001, stored as the bytes 01 00 18 00: two 16-bit fields in file order.
std::uint32_t Halves(std::uint32_t low, std::uint32_t high) { return low | high << 16; }

std::string ChunkHead(std::string_view tag, std::int64_t size) { return std::string(tag) + Words(size); }

// Chunks start at even offsets. A body of 5 bytes is stored with size 5 and one zero after it, 14
// bytes in all with the head.
std::string Chunk(std::string_view tag, const std::string& body) {
  return ChunkHead(tag, std::ssize(body)) + body + std::string(body.size() % 2, '\0');
}

}  // namespace

AviWriter::AviWriter(const Path& path)
    : file_(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)) {}

AviWriter::~AviWriter() {
  if (IsOpen()) close(file_);
}

// The frame rate must not be 0, because Header divides by it.
bool AviWriter::BeginStream(AviStream stream) {
  stream_ = std::move(stream);
  const std::string header = Header(false);
  headerBytes_ = std::ssize(header);
  return WriteAt(0, header);
}

bool AviWriter::IsFull() const {
  // Counts the frame to come and an index with an entry for it, so that Finish still has room
  // within the limit.
  const int frames = frames_ + 1;
  const std::int64_t indexBytes = kChunkHeadBytes + std::int64_t{kIndexEntryBytes} * frames;
  return headerBytes_ + MovieBytes(frames) + indexBytes > stream_.maxFileSize;
}

bool AviWriter::WriteFrame(std::span<const std::uint8_t> pixels) {
  if (std::ssize(pixels) != FrameBytes() || IsFull()) return false;
  const std::int64_t end = headerBytes_ + MovieBytes(frames_);
  if (!WriteAt(end, ChunkHead(kFrameTag, FrameBytes())) ||
      !WriteAt(end + kChunkHeadBytes, {reinterpret_cast<const char*>(pixels.data()), pixels.size()})) {
    return false;
  }
  // Counted only once head and pixels are both written. After a failure the next frame goes to the
  // same offset, over the remains.
  ++frames_;
  return WriteAt(0, Header(false));
}

bool AviWriter::Finish() {
  // Cutting off what a failed write has left also makes room for the index on a full disk.
  const std::int64_t end = headerBytes_ + MovieBytes(frames_);
  // The header goes after the index, so it never announces an index that failed to be written.
  const bool written =
      ftruncate(file_, end) == 0 && WriteAt(end, Index()) && WriteAt(0, Header(true)) && fsync(file_) == 0;
  // The file is closed even when a step has failed, and -1 keeps the destructor from closing it
  // again.
  return close(std::exchange(file_, -1)) == 0 && written;
}

std::int64_t AviWriter::FrameBytes() const {
  // Rows are rounded up to four bytes: a width of 5 needs 15 and takes 16. The size is therefore
  // even, and a frame chunk needs no padding.
  return (std::int64_t{stream_.frameSize.x} * 3 + 3) / 4 * 4 * stream_.frameSize.y;
}

std::int64_t AviWriter::MovieBytes(int frames) const { return (kChunkHeadBytes + FrameBytes()) * frames; }

// Everything before the first frame. Its length never changes.
std::string AviWriter::Header(bool indexed) const {
  const auto [width, height] = stream_.frameSize;
  // Rounded down, so 30 frames a second give 33333. The stream header holds the exact rate.
  const int microsecondsPerFrame = 1'000'000 / stream_.framesPerSecond;
  const std::int64_t bytesPerSecond = FrameBytes() * stream_.framesPerSecond;
  const std::string mainHeader =
      Words(microsecondsPerFrame, bytesPerSecond, /*padding*/ 0, indexed ? kHasIndex : 0, frames_,
            /*initial frames*/ 0, /*streams*/ 1, FrameBytes(), width, height, /*reserved*/ 0, 0, 0, 0);
  // This list's size covers its tag and the frames, which follow the header in the file and are
  // not part of the string.
  const std::string body = "AVI " + Chunk("LIST", "hdrl" + Chunk("avih", mainHeader) + StreamList()) +
                           ChunkHead("LIST", kTagBytes + MovieBytes(frames_)) + "movi";
  // The size leaves out the RIFF head's own 8 bytes but includes the frames and, once written, the
  // index.
  return ChunkHead("RIFF", std::ssize(body) + MovieBytes(frames_) + (indexed ? std::ssize(Index()) : 0)) +
         body;
}

std::string AviWriter::StreamList() const {
  const auto [width, height] = stream_.frameSize;
  const std::string streamHeader =
      "vidsDIB " + Words(/*flags*/ 0, /*priority*/ 0, /*initial frames*/ 0, /*scale*/ 1,
                         stream_.framesPerSecond, /*start*/ 0, frames_, FrameBytes(), /*quality*/ -1,
                         /*sample size*/ 0, Halves(0, 0), Halves(width, height));
  const std::string bitmapHeader = Words(kBitmapHeaderBytes, width, height, Halves(/*planes*/ 1, /*bits*/ 24),
                                         /*compression*/ 0, FrameBytes(), 0, 0, 0, 0);
  return Chunk("LIST", "strl" + Chunk("strh", streamHeader) + Chunk("strf", bitmapHeader) +
                           Chunk("strn", stream_.name + '\0'));
}

std::string AviWriter::Index() const {
  std::string entries;
  for (int frame = 0; frame < frames_; ++frame) {
    // Offsets count from the "movi" tag, so the first is 4. With frames of 16 bytes the next ones
    // are 28 and 52.
    entries.append(kFrameTag).append(Words(kKeyFrame, kTagBytes + MovieBytes(frame), FrameBytes()));
  }
  return Chunk("idx1", entries);
}

bool AviWriter::WriteAt(std::int64_t offset, std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t count = pwrite(file_, bytes.data(), bytes.size(), offset);
    if (count < 0 && errno == EINTR) continue;
    // No progress counts as failure, or the loop might never end. A partial write goes on with the
    // rest.
    if (count <= 0) return false;
    offset += count;
    bytes.remove_prefix(count);
  }
  return true;
}

}  // namespace maravel
