// How a car's parts follow the track: its wheels, its tilting body, its cab, and track that moves under it.
#include <gtest/gtest.h>

#include "foundation/draw/view.h"
#include "layout/scene/station.h"
#include "plugintypes/model/station_plugin.h"
#include "plugintypes/train/train_plugin.h"
#include "support/interface.h"
#include "support/track_parts.h"
#include "support/train_rig.h"

namespace maravel {
namespace {

// Its wheels are a metre round. It has no cab.
constexpr std::string_view kTiltingCar = R"(
  TrainInfo{ FrontLimit = 5; TailLimit = -5; MaxVelocity = 200; MaxAcceleration = 3; MaxDeceleration = 4; }
  PrimaryAssembly{
    Axle "Fore"{ ModelFileName = "Box.x"; Diameter = 0.31831; Symmetric = 1; Coord = 3, 0; }
    Axle "Aft"{ ModelFileName = "Box.x"; Diameter = 0.31831; Symmetric = 1; Coord = -3, 0; }
    Body "Body"{
      ModelFileName = "Box.x";
      JointZY "Fore"{ AttachCoord = 0, 0; LocalCoord = 3, 0; }
      JointZY "Aft"{ AttachCoord = 0, 0; LocalCoord = -3, 0; }
      Tilt{ TiltRatio = 4; MaxAngle = 8; BaseAlt = 2; }
    }
  })";

// A turntable of 40 m. At rest it joins the track in the south, and turned by a quarter that in the east.
constexpr std::string_view kTurntable = R"(
  StationInfo{}
  Platform{ Stoppable = no; Coord = 0, 0, -80; Coord = 0, 0, -20; }
  Platform{ Stoppable = no; Coord = 20, 0, 0; Coord = 80, 0, 0; }
  Platform{ Stoppable = no; ParentObject = "Table"; Coord = 0, 0, -20; Coord = 0, 0, 20; }
  DefineSwitch "Turned"{ Entry = "no"; Entry = "yes"; }
  PrimaryAssembly{
    Object3D "Table"{
      ModelFileName = "Box.x";
      If "Turned"{ StaticRotation{ RotationAxis = (0, 1, 0); RotationAngle = 90; AnimationTime = 2; } }
      Joint3D "_LOCAL"{ AttachCoord = (0, 0, 0); }
    }
    If "Turned"{ DisconnectRail = 4; ConnectRail = 2, 5; } Else{ ConnectRail = 1, 4; }
  })";

class TrainPoseTest : public testing::Test, public TrackPartRig, public TrainRig {
 protected:
  TrainPoseTest() {
    CurrentSimulation.manualControl = CurrentSimulation.ignoreAcceleration = true;
    train.AddCar(plugin, false);
    train.AddCar(plugin, true);
  }

  Matrix4 PartOf(int car, std::string_view name) const {
    plugin.RebindParts(*train.Cars()[car]);
    return plugin.FindObject(name)->CurrentFrame().GetMatrix();
  }

  CTrainPlugin& plugin = LoadPart<CTrainPlugin>(kTiltingCar);
  CTrainGroup& train = CurrentLayout->AddTrainGroup();
};

TEST_F(TrainPoseTest, WheelsRollTheWayThatTheTrainRuns) {
  Lay({{0, 0}, {0, 200}});
  ASSERT_TRUE(Put(train, {0, 100}, {0, 1}));
  // A millimetre a step: an eighth of a turn north, and then a quarter south.
  for (const auto& [steps, sign] : {std::pair{125, 1.0f}, {250, -1.0f}}) {
    train.targetSpeed = sign * 0.108f;
    Step(steps);
    train.targetSpeed = 0;
    Step(1);
    for (const int car : {0, 1}) {
      EXPECT_LT(Distance(PartOf(car, "Fore").Row(1), Normalize(Vector3{0, 1, sign})), 0.01) << car << sign;
    }
  }
}

TEST_F(TrainPoseTest, BodiesLeanIntoACurveAboutTheirAxisAndRightThemselvesAtRest) {
  constexpr Vector3 kCentre{200, 0, -200};
  Lay({{0, -200}, {0, 0}, {200, 0}});
  ASSERT_TRUE(Put(train, {14, -126}, {0, 1}));
  for (const float speed : {108.0f, -108.0f, 0.0f}) {
    train.targetSpeed = speed;
    Step(100);
    // At a metre a step, the last two places lie 0.5 / 200 and 2 / 200 m inside the tangent.
    const float limit = Radians(8.0f),
                angle = speed == 0 ? 0 : limit * (1 - std::exp(-4 * 3.5f / 200 / limit));
    for (const int index : {0, 1}) {
      const CTrain& car = *train.Cars()[index];
      const Matrix4 body = PartOf(index, "Body");
      const Vector3 inward = Dot(car.right, car.pos - kCentre) < 0 ? car.right : -car.right;
      EXPECT_NEAR(Dot(body.Row(1), inward), std::sin(angle), 0.005) << speed << ' ' << index;
      EXPECT_LT(Distance(body.Row(3) + 2 * body.Row(1), car.pos + 2 * car.up), 0.001);
    }
  }
}

TEST_F(TrainPoseTest, WithoutACabTheEyeIsAtTheLeadingEnd) {
  InterfaceRig screen;
  Lay({{0, 0}, {0, 200}});
  ASSERT_TRUE(Put(train, {0, 100}, {0, 1}));
  for (const float sign : {1.0f, -1.0f}) {
    train.targetSpeed = sign * 0.001f;
    Step(1);
    ASSERT_TRUE(train.HandleCabCamera());
    EXPECT_NEAR(GetViewEye().z, 90 + sign * 10, 0.01);
    EXPECT_NEAR(GetViewForward().z, sign, 0.001);
  }
}

// A file without an Axle block: two unseen axles at its ends carry the car where it stands in the train.
TEST_F(TrainPoseTest, ACarWithoutAxlesStandsInItsPlaceInTheTrain) {
  CTrainPlugin& bare = LoadPart<CTrainPlugin>(R"(
    TrainInfo{ FrontLimit = 4; TailLimit = -6; MaxVelocity = 100; MaxAcceleration = 3; MaxDeceleration = 4; }
    PrimaryAssembly{
      Body "Shell"{
        ModelFileName = "Box.x";
        JointZY "_LOCAL"{ AttachCoord = 4, 0; LocalCoord = 4, 0; }
        JointZY "_LOCAL"{ AttachCoord = -6, 0; LocalCoord = -6, 0; }
      }
    })");
  train.AddCar(bare, false);
  Lay({{0, 0}, {0, 300}});
  ASSERT_TRUE(Put(train, {0, 200}, {0, 1}));
  train.targetSpeed = 0.5f;
  Step(30);
  CTrain& car = *train.Cars()[2];
  const float front = FrontOf(train).z;
  EXPECT_GT(front, 200);
  // Behind two cars of 10 m, its origin is 4 m behind its front.
  EXPECT_NEAR(car.pos.z, front - 20 - 4, 0.05);
  EXPECT_NEAR(car.pos.x, 0, 0.01);
  bare.RebindParts(car);
  EXPECT_NEAR(bare.FindObject("Shell")->CurrentFrame().GetTranslation().z, front - 24, 0.05);
  EXPECT_EQ(FindTrainFault(), "");
}

TEST_F(TrainPoseTest, RidesATurntableAndLeavesByAnotherTrack) {
  CurrentScene->AddStation(LoadPart<CStationPlugin>(kTurntable), {});
  Step(1);
  ASSERT_TRUE(Put(train, {0, -40}, {0, 1}));
  const auto loaded = []() -> CTrainGroup& { return *CurrentLayout->GetTrainGroupByIndex(0); };
  const auto run = [&](int metres) {
    loaded().targetSpeed = 108;
    Step(metres);
    loaded().targetSpeed = 0;
    Step(1);
  };
  const auto expectFrontAt = [&](float x, float z) {
    ASSERT_TRUE(loaded().IsEnabled());
    EXPECT_NEAR(FrontOf(loaded()).x, x, 0.02);
    EXPECT_NEAR(FrontOf(loaded()).z, z, 0.02);
    EXPECT_EQ(FindTrainFault(), "");
  };
  run(50);
  expectFrontAt(0, 10);

  CurrentScene->Stations()[0]->SetSwitch(0, 1);
  Step(29);
  Reload();
  expectFrontAt(7.07f, 7.07f);
  Step(40);
  expectFrontAt(10, 0);
  run(50);
  expectFrontAt(60, 0);
}

}  // namespace
}  // namespace maravel
