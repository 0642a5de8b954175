// The message digest of RFC 1321, by which the members of a session know that they hold the same layout.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace maravel {

// Misuse is reported on standard error and changes nothing.
class MD5 {
 public:
  using Digest = std::array<std::uint8_t, 16>;

  static Digest Of(std::string_view message);

  void init() { *this = MD5(); }
  void update(std::string_view bytes);
  void finalize();

  // Zeros, and empty, before finalize.
  Digest raw_digest() const;
  std::string hex_digest() const;

 private:
  static constexpr std::size_t kBlockSize = 64;

  void Transform(std::string_view block);
  bool HasDigest(const char* caller) const;

  std::array<std::uint32_t, 4> state_{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
  std::uint64_t length_ = 0;  // Bytes.
  std::string pending_;       // Less than a block.
  bool finalized_ = false;
};

}  // namespace maravel
