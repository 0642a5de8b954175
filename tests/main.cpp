// What every test starts with.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "foundation/core/random.h"
#include "support/files.h"
#include "support/observers.h"
#include "support/process_state.h"

namespace {

// Whatever a test changes of the process-wide state, the next one starts without it.
class ProcessStateKeeper : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { saved_.emplace(); }
  void OnTestEnd(const testing::TestInfo&) override { saved_->Restore(); }

  std::optional<maravel::SavedProcessState> saved_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  setenv("MARAVEL_NO_BOXES", "1", 1);
  maravel::ThrowOnFatalErrors();
  maravel::SeedRandom(1);
  maravel::LoadStockLanguage();
  testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<ProcessStateKeeper>().release());
  return RUN_ALL_TESTS();
}
