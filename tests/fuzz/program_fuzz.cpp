// The whole program under seeded random input, across all modes. An input is only the seed.
// Fuzzer options: -timeout=300 -max_len=8 -detect_leaks=0

#include "fuzz.h"
#include "support/random_user.h"

MARAVEL_FUZZ(bytes) {
  constexpr int kActions = 400;
  std::uint32_t seed = 0;
  for (const char byte : bytes) seed = seed * 257 + static_cast<unsigned char>(byte) + 1;
  maravel::RandomUser(seed).Run(kActions);
}
