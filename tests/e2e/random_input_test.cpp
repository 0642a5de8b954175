// A short stretch of what the program's fuzz target does. MARAVEL_SOAK_SEEDS asks for more, and
// MARAVEL_SOAK_FIRST_SEED for others.

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/random_user.h"

namespace maravel {
namespace {

int Setting(const char* name) {
  const char* const text = std::getenv(name);
  return text ? std::atoi(text) : 1;
}

TEST(RandomInputTest, BreaksNeitherTheProgramNorItsLayouts) {
  const int first = Setting("MARAVEL_SOAK_FIRST_SEED");
  for (int seed = first; seed < first + Setting("MARAVEL_SOAK_SEEDS"); ++seed) {
    std::printf("Seed %d\n", seed);
    std::fflush(stdout);  // It must outlive a crash.
    EXPECT_NO_THROW(RandomUser(seed).Run(400));
  }
}

}  // namespace
}  // namespace maravel
