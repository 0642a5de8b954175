#include "foundation/core/random.h"

#include <ctime>

namespace maravel {
namespace {

std::uint64_t RandomState = 1;

}  // namespace

void SeedRandom(std::uint32_t seed) { RandomState = seed; }

void SeedRandomFromClock() {
  if (RandomFollowsClock) SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
}

// A linear congruential generator with Knuth's constants. Its low bits are poor, so the top 15 are used.
int Random() {
  RandomState = RandomState * 6364136223846793005u + 1442695040888963407u;
  return static_cast<int>(RandomState >> 49);
}

}  // namespace maravel
