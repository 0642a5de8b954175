// What every test starts with.

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/core/random.h"
#include "support/files.h"
#include "support/observers.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  setenv("MARAVEL_NO_BOXES", "1", 1);
  maravel::ThrowOnFatalErrors();
  maravel::SeedRandom(1);
  maravel::LoadStockLanguage();
  return RUN_ALL_TESTS();
}
