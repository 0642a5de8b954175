// The trains under data/: that every file they name is there, and that the sizes in their definition files
// agree with the track and with each other.
#include <gmock/gmock.h>

#include "foundation/core/command_line.h"
#include "foundation/core/format.h"
#include "foundation/draw/view.h"
#include "plugin/objects/deferred_draws.h"
#include "plugintypes/track/line_plugin.h"
#include "plugintypes/train/train_plugin.h"
#include "support/observers.h"
#include "support/offscreen_device.h"
#include "support/sound.h"
#include "support/track_parts.h"

namespace maravel {
namespace {

using testing::HasSubstr;
using testing::Not;

class StockTrainsTest : public testing::Test {
 protected:
  // The members below are set before this body runs, so the device, the sound recorder and the
  // stock directory are ready for the loading.
  StockTrainsTest() { Trains().LoadAll(); }

  static PluginListOf<CTrainPlugin>& Trains() { return PluginsOf<CTrainPlugin>(); }

  // One step of a car that stands at the origin.
  static void Step(CTrainPlugin& train, TestInstance& car, float revolutions = 0) {
    // The car is bound first, then its axles are put on a straight track along z at their own
    // coordinates, and only then is the car animated.
    train.Bind(car);
    for (const auto& axle : train.Axles()) {
      axle->PlaceOnTrack(kAxisZ * axle->Coord().z, kAxisZ, kAxisY, revolutions);
    }
    train.AnimateInstance(car);
  }

  // The pixels that a car covers from the side, times the square of the distance.
  static float SideArea(CTrainPlugin& train, float distance) {
    // A loud magenta that a train is unlikely to wear; pixels left in it count as not covered.
    constexpr Color kSky = 0xFFFF00FF;
    LookAt({distance, 2, 0}, {0, 2, 0}, kAxisY);
    BeginFrame(kSky);
    train.PoseForPreview(0, false);
    DrawDeferredDraws();
    ClearDeferredDraws();
    EndFrame();
    SaveFrame(Format("%s_from_%.0f", train.GetName(), distance));
    // Apparent area falls with the square of the distance, so the product stays the same: 46080
    // pixels at 25 m and 2000 at 120 m both give 28.8 million.
    return static_cast<float>(kSize.x * kSize.y - CountPixels(ReadFrame(), kSky)) * distance * distance;
  }

  static constexpr Point kSize{640, 480};

  // Members are destroyed from the last to the first, so the trains go with track_ while the
  // device and the sound recorder still exist.
  OffscreenDevice device_{kSize};
  RecordingSoundDevice sound_;
  ScopedValue<Path> programDirectory_{ProgramDirectory, DataDirectory()};
  StockTrackParts track_;  // Frees the trains too.
};

TEST_F(StockTrainsTest, LoadWholeAndKeepTheirOutlineAtADistance) {
  ASSERT_GE(Trains().Plugins().size(), 3u);
  for (const auto& listed : Trains().Plugins()) {
    SCOPED_TRACE(listed->GetName());
    // One log for each train, opened before Find, so that a failure is reported under the right
    // name.
    const LogCapture log;
    CTrainPlugin* train = Trains().Find(listed->GetName());
    ASSERT_TRUE(train);
    const TestInstance car(*train);  // Loads the sounds.
    EXPECT_NE(listed->GetIcon().texture, nullptr);
    EXPECT_THAT(log.Text(), HasSubstr(".wav) ... ok."));
    EXPECT_THAT(log.Text(), Not(HasSubstr("failed")));
    EXPECT_THAT(log.Text(), Not(HasSubstr("error")));

    const float near = SideArea(*train, 25);
    // A far model whose outline is much larger or smaller than the near one would move this ratio
    // away from 1.
    EXPECT_NEAR(SideArea(*train, 120) / near, 1, 0.2);
  }
}

TEST_F(StockTrainsTest, TheKestrelsPantographMeetsTheWire) {
  CTrainPlugin& kestrel = *Trains().Find("Kestrel01");
  TestInstance car(kestrel);
  Step(kestrel, car);
  EXPECT_NEAR(kestrel.FindObject("PantographHead")->PointToWorld({}).y, CurrentLinePlugin->Info().trolleyAlt,
              0.001);
}

TEST_F(StockTrainsTest, TheDippersValveGearHoldsTogetherThroughATurn) {
  // A joint between two parts: the point at along on the rod's own z axis and the point at
  // alongOther on the other part's must be the same place.
  struct Pin {
    const char* rod;
    float along;
    const char* other;
    float alongOther;
  };
  constexpr Pin kPins[] = {{"ConnectingRod", 1.9f, "Crosshead", 0},
                           {"EccentricRod", 1.15f, "ExpansionLink", 0.36f},
                           {"RadiusRod", 1.2f, "ValveSpindle", 0},
                           {"UnionLink", 0.42f, "CombinationLever", 0.68f}};
  CTrainPlugin& dipper = *Trains().Find("Dipper01");
  TestInstance car(dipper);
  for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
    Step(dipper, car, static_cast<float>(sixteenth) / 16);
    // The names in kPins lack the side, so each joint is checked twice, as LeftConnectingRod
    // against LeftCrosshead and again for Right.
    for (const std::string side : {"Left", "Right"}) {
      for (const Pin& pin : kPins) {
        const Vector3 gap = dipper.FindObject(side + pin.rod)->PointToWorld(kAxisZ * pin.along) -
                            dipper.FindObject(side + pin.other)->PointToWorld(kAxisZ * pin.alongOther);
        EXPECT_LT(Length(gap), 0.002) << side << pin.rod << " at " << sixteenth;
      }
    }
  }
}

}  // namespace
}  // namespace maravel
