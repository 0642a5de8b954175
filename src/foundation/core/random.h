// The program's one source of chance. It is ours, not the C library's, so that a seed gives the same run
// on every machine.
#pragma once

#include <cstdint>

namespace maravel {

inline constexpr int kRandomMax = 32767;

void SeedRandom(std::uint32_t seed);

// Takes the time of day as the seed, unless a run is to be repeatable.
void SeedRandomFromClock();
inline bool RandomFollowsClock = true;

// 0 to kRandomMax.
int Random();

// 0 to 1, both included.
inline float RandomFraction() { return static_cast<float>(Random()) / kRandomMax; }

inline float RandomBetween(float low, float high) { return low + (high - low) * RandomFraction(); }

}  // namespace maravel
