// The whole program under seeded random input, across all modes. An input is only the seed, and each
// runs the program from its start for some 6 s, most of it drawing frames in software: a run of 300 s
// tries some dozens of seeds, and checks each for leaks. coverage_ignorelist.txt keeps the drawing's
// comparisons, which took half of that time and tell the fuzzer nothing of the input, out of it.
// Fuzzer options: -timeout=300 -max_len=8

#include "fuzz.h"
#include "support/random_user.h"

MARAVEL_FUZZ(bytes) {
  constexpr int kActions = 400;
  std::uint32_t seed = 0;
  for (const char byte : bytes) seed = seed * 257 + static_cast<unsigned char>(byte) + 1;
  maravel::RandomUser(seed).Run(kActions);
}
