// Reads the little-endian fields of a binary file. Reading past the end gives zeros and marks the reader
// as failed, so a decoder checks once for a run of fields.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace maravel {

static_assert(std::endian::native == std::endian::little);

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

  bool Failed() const { return failed_; }
  std::size_t Left() const { return rest_.size(); }
  std::string_view Rest() const { return rest_; }

  // Empty when fewer are left.
  std::string_view Take(std::size_t count) {
    if (count > rest_.size()) {
      failed_ = true;
      rest_ = {};
      return {};
    }
    return TakeAtMost(count);
  }

  std::string_view TakeAtMost(std::size_t count) {
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  template <class T>
  T Read() {
    static_assert(std::is_arithmetic_v<T>);
    T value{};
    if (const std::string_view bytes = Take(sizeof value); !bytes.empty()) {
      std::memcpy(&value, bytes.data(), sizeof value);
    }
    return value;
  }

 private:
  std::string_view rest_;
  bool failed_ = false;
};

}  // namespace maravel
