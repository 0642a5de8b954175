// A fuzz target is a file NAME_fuzz.cpp in this folder, with a few small seeds in corpus/NAME/.
// scripts/fuzz finds and runs them.
//
//   MARAVEL_FUZZ(bytes) { Require(Parse(bytes).IsSound()); }
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace maravel {

// For what must hold whatever the input is.
inline void Require(bool holds) {
  if (!holds) std::abort();
}

#define MARAVEL_FUZZ(bytes)                                                           \
  static void FuzzOneInput(std::string_view);                                         \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    FuzzOneInput({reinterpret_cast<const char*>(data), size});                        \
    return 0;                                                                         \
  }                                                                                   \
  static void FuzzOneInput(std::string_view bytes)

}  // namespace maravel
