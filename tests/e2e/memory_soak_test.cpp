// Hours of building must not make the program grow. MARAVEL_SOAK_ROUNDS=200 gives the test its full length.

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>

#include "foundation/data/language.h"
#include "layout/layout.h"
#include "layout/scene/scene.h"
#include "layout/train/train_group.h"
#include "plugin/world.h"
#include "support/modeller.h"

namespace maravel {
namespace {

// Builds and saves a small railway, then edits, undoes, redoes and reloads it round after round,
// and compares the memory in use at the end with that after a few warm-up rounds. Each round ends
// by opening the saved file, so all rounds start from the same layout and any steady growth is
// what the program failed to give back.
int SoakRounds() {
  const char* const asked = std::getenv("MARAVEL_SOAK_ROUNDS");
  return asked ? std::atoi(asked) : 20;
}

// The graphics driver's included.
std::size_t AllocatedBytes() {
  // Large blocks that malloc maps on their own are counted in hblkhd and not in uordblks, so both
  // are needed.
  const auto heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

class MemorySoakTest : public testing::Test, public Modeller {
 protected:
  void BuildAndSaveRailway() {
    Place(ModeId::BuildStation, {0, 0, 0});
    Lay({{-2, 0, 51}, {-2, 0, 280}});
    FormTrain(2);
    SetTrain({-2, 0.65f, 100});
    ASSERT_TRUE(CurrentLayout->TrainGroups().at(0)->IsEnabled());
    Enter(ModeId::File);
    Click(LanguageTexts.SaveAs);
    Answer("soak");
  }

  void EditUndoAndReload() {
    const std::size_t railWays = Track().RailWays().size();
    Lay({{-2, 0, 51}, {-40, 0, 200}});
    Place(ModeId::BuildStruct, {-60, 0, 20});
    ASSERT_EQ(CurrentScene->Structs().size(), 1u);

    // The first undo takes back the house and the second the track. The redo then brings the track
    // back, so the layout differs from the file and the last count proves that the reload took
    // place.
    for (const Key key : {Key::Z, Key::Z}) Tap(Key::LeftCtrl, key);
    ASSERT_EQ(Track().RailWays().size(), railWays);
    Tap(Key::LeftCtrl, Key::Y);
    ASSERT_GT(Track().RailWays().size(), railWays);

    Enter(ModeId::File);
    Click(LanguageTexts.Open);
    Confirm();
    ASSERT_EQ(Track().RailWays().size(), railWays);
  }
};

TEST_F(MemorySoakTest, EditingUndoingAndReloadingLeaveMemoryFlat) {
  constexpr int kWarmUpRounds = 3;
  // This is for the whole run, not for a round: over 20 rounds a leak of about 6.5 KB a round
  // fails, over 200 rounds one of about 650 bytes.
  constexpr std::size_t kSlack = 128 * 1024;
  Start();
  // A failed ASSERT in a helper returns from that helper only; this macro ends the test as well.
  ASSERT_NO_FATAL_FAILURE(BuildAndSaveRailway());

  std::size_t settled = 0;
  // Rounds -3 to -1 fill caches and pools, and the measure is taken as round 0 begins.
  for (int round = -kWarmUpRounds; round < SoakRounds(); ++round) {
    if (round == 0) settled = AllocatedBytes();
    ASSERT_NO_FATAL_FAILURE(EditUndoAndReload()) << "round " << round;
  }
  std::printf("Allocated: %zu bytes before the rounds, %zu after\n", settled, AllocatedBytes());
  EXPECT_LT(AllocatedBytes(), settled + kSlack);
}

}  // namespace
}  // namespace maravel
