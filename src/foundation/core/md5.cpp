/*
 * Computes an MD5 digest from text that may come in pieces. update gathers bytes in pending_ and
 * has Transform mix each full block into state_; finalize adds the padding and the length through
 * the same path, after which the bytes of state_ are the digest. The order is update as often as
 * needed, finalize once, then read; init makes the object ready for another message.
 */
#include "foundation/core/md5.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "foundation/core/format.h"

namespace maravel {
namespace {

// Words are copied to and from bytes as they lie in memory.
static_assert(std::endian::native == std::endian::little);

// floor(2^32 x |sin(i + 1)|)
constexpr std::uint32_t kSines[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391};

// One row for each round of 16 steps, whose four shifts repeat: step 21 uses row 1, column 1, a
// shift of 9.
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

}  // namespace

MD5::Digest MD5::Of(std::string_view message) {
  MD5 md5;
  md5.update(message);
  md5.finalize();
  return md5.raw_digest();
}

void MD5::update(std::string_view bytes) {
  if (finalized_) {
    std::fputs("MD5::update:  Can't update a finalized digest!\n", stderr);
    return;
  }
  length_ += bytes.size();
  while (!bytes.empty()) {
    // pending_ is shorter than a block here, so a piece is never empty and the loop always
    // advances.
    const std::string_view piece = bytes.substr(0, kBlockSize - pending_.size());
    bytes.remove_prefix(piece.size());
    pending_ += piece;
    if (pending_.size() == kBlockSize) {
      Transform(pending_);
      pending_.clear();
    }
  }
}

void MD5::finalize() {
  if (finalized_) {
    std::fputs("MD5::finalize:  Already finalized this digest!\n", stderr);
    return;
  }
  // Taken before the padding, since update adds the padding's bytes to length_ too.
  const auto bitCount = std::bit_cast<std::array<char, 8>>(length_ * 8);
  update("\x80");
  // Leaves exactly eight bytes of a block for the length. After a message of 3 bytes and the 0x80,
  // 4 are pending: (128 - 8 - 4) % 64 = 52 zeros, and 4 + 52 + 8 = 64. With 61 pending the length
  // no longer fits, so 59 zeros carry it to the end of a second block.
  update(std::string((2 * kBlockSize - bitCount.size() - pending_.size()) % kBlockSize, '\0'));
  update({bitCount.data(), bitCount.size()});
  // Set last, because update refuses bytes once it is true.
  finalized_ = true;
}

MD5::Digest MD5::raw_digest() const {
  return HasDigest("raw_digest") ? std::bit_cast<Digest>(state_) : Digest{};
}

std::string MD5::hex_digest() const {
  std::string hex;
  if (!HasDigest("hex_digest")) return hex;
  for (const std::uint8_t byte : raw_digest()) AppendFormat(hex, "%02x", {byte});
  return hex;
}

bool MD5::HasDigest(const char* caller) const {
  if (!finalized_)
    std::fprintf(stderr, "MD5::%s:  Can't get digest if you haven't finalized the digest!\n", caller);
  return finalized_;
}

void MD5::Transform(std::string_view block) {
  std::array<std::uint32_t, 16> words;
  std::memcpy(words.data(), block.data(), kBlockSize);

  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  const auto step = [&](int i, std::uint32_t mixed, int word) {
    // The sum needs the old `a`, so it is formed before the four values change places. The callers
    // let `word` grow past 15, and the remainder gives the round's order: 5 * i + 1 starts at 81,
    // 86, 91, which are words 1, 6 and 11.
    const std::uint32_t sum = a + mixed + kSines[i] + words[word % 16];
    a = d;
    d = c;
    c = b;
    b += std::rotl(sum, kShifts[i / 16][i % 4]);
  };
  for (int i = 0; i < 16; ++i) step(i, (b & c) | (~b & d), i);
  for (int i = 16; i < 32; ++i) step(i, (d & b) | (~d & c), 5 * i + 1);
  for (int i = 32; i < 48; ++i) step(i, b ^ c ^ d, 3 * i + 5);
  for (int i = 48; i < 64; ++i) step(i, c ^ (b | ~d), 7 * i);
  state_ = {state_[0] + a, state_[1] + b, state_[2] + c, state_[3] + d};
}

}  // namespace maravel
