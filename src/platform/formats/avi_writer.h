// Writes an AVI file with one stream of uncompressed 24-bit pictures. The header is brought up to date after
// every frame, so a recording that is cut short by a crash still plays.
#pragma once

#include <cstdint>
#include <span>

#include "platform/math/vector.h"
#include "platform/system/files.h"

namespace maravel {

struct AviStream {
  // The sizes in the file have 32 bits, and many players take them as signed.
  static constexpr std::int64_t kMaxFileSize = INT32_MAX;

  Point frameSize;
  int framesPerSecond = 0;
  std::string name;
  std::int64_t maxFileSize = kMaxFileSize;
};

class AviWriter {
 public:
  // Never replaces a file.
  explicit AviWriter(const Path& path);
  AviWriter(const AviWriter&) = delete;
  AviWriter& operator=(const AviWriter&) = delete;
  ~AviWriter();

  bool IsOpen() const { return file_ >= 0; }
  [[nodiscard]] bool BeginStream(AviStream stream);

  // Whether one more frame would take the finished file over its limit.
  bool IsFull() const;
  // Blue, green, red; the bottom row first, each padded to four bytes. A failure keeps the earlier frames.
  [[nodiscard]] bool WriteFrame(std::span<const std::uint8_t> pixels);

  // Adds the index and closes the file. After a failure it lacks only the index.
  [[nodiscard]] bool Finish();

 private:
  std::int64_t FrameBytes() const;
  std::int64_t MovieBytes(int frames) const;
  std::string Header(bool indexed) const;
  std::string StreamList() const;
  std::string Index() const;
  bool WriteAt(std::int64_t offset, std::string_view bytes) const;

  int file_;
  AviStream stream_;
  std::int64_t headerBytes_ = 0;
  int frames_ = 0;
};

}  // namespace maravel
