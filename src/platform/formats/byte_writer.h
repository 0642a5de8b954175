// Appends the little-endian fields that ByteReader reads.
#pragma once

#include <array>
#include <bit>
#include <string>
#include <type_traits>

namespace maravel {

template <class T>
void AppendBytes(std::string& bytes, T value) {
  static_assert(std::is_arithmetic_v<T> && std::endian::native == std::endian::little);
  bytes.append(std::bit_cast<std::array<char, sizeof value>>(value).data(), sizeof value);
}

}  // namespace maravel
