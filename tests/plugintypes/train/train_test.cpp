#include <gmock/gmock.h>

#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "foundation/draw/view.h"
#include "plugin/switches/system_switches.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "support/definition_rig.h"
#include "support/offscreen_device.h"

namespace maravel {
namespace {

using testing::AllOf;
using testing::HasSubstr;

MATCHER_P3(IsAt, x, y, z, "") {
  *result_listener << "which is (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
  return Distance(arg, Vector3{float(x), float(y), float(z)}) < 1e-3f;
}

auto IsAt(Vector3 point) { return IsAt(point.x, point.y, point.z); }

std::string Train(const std::string& assembly) {
  return "TrainInfo{ FrontLimit = 10; TailLimit = -10; MaxVelocity = 120; MaxAcceleration = 3; "
         "MaxDeceleration = 4; } PrimaryAssembly{" +
         assembly + "}";
}

std::string Axle(const char* name, float z, const char* keys = "Diameter = 1; Symmetric = 4;") {
  return Format(R"(Axle "%s"{ ModelFileName = "Box.x"; %s Coord = %f, 0.5; })", name, keys, z);
}

// Its origin is on the rails, half way between the two parents' points.
std::string Body(const char* name, const char* front, const char* tail, float z, float y,
                 const char* tilt = "") {
  return Format(R"(Body "%s"{ ModelFileName = "Box.x"; ModelScale = 3;
    JointZY "%s"{ AttachCoord = 0, %f; LocalCoord = %f, 0.5; }
    JointZY "%s"{ AttachCoord = 0, %f; LocalCoord = %f, 0.5; } %s })",
                name, front, y, z, tail, y, -z, tilt);
}

std::string Link(const char* name, float z, float length) {
  return Format(R"(Link "%s"{ ModelFileName = "Rod.x";
    JointZYX "_LOCAL"{ AttachCoord = %f, 1; LocalCoord = 0, 0; } LinkCoord = %f, 0; })",
                name, z, length);
}

std::string Slide(float y, const char* direction) {
  return Format(R"(Slide "S"{ ModelFileName = "Box.x";
    JointZYX "_LOCAL"{ AttachCoord = 7, %f; LocalCoord = 0, 0; } Direction = %s; })",
                y, direction);
}

class TrainTest : public testing::Test {
 protected:
  CTrainPlugin& Load(const std::string& assembly) {
    return *(train = &rig.Load<CTrainPlugin>(Train(assembly)));
  }
  Vector3 PointOf(const char* part, Vector3 local = {}) {
    return train->FindObject(part)->PointToWorld(local);
  }

  DefinitionRig rig;
  CTrainPlugin* train = nullptr;
};

TEST_F(TrainTest, BringsItsFiguresIntoRangeAndSortsItsAxles) {
  train = &rig.Load<CTrainPlugin>(
      "TrainInfo{ FrontLimit = 9.5; TailLimit = -10; MaxVelocity = 120; MaxAcceleration = -3; "
      "MaxDeceleration = 4.5; TiltSpeed = 7; DoorClosingTime = -1; } PrimaryAssembly{" +
      Axle("A", 5) + Axle("B", -5) + Axle("C", 0) + "}");
  const TrainInfo& info = train->Info();
  EXPECT_EQ(info.maxAcceleration, 0);
  EXPECT_FLOAT_EQ(info.maxDeceleration, 0.15f);
  EXPECT_EQ(info.tiltSpeed, 1);
  EXPECT_EQ(info.doorClosingTime, 0);

  std::string order;
  for (std::size_t i = 0; i < 3; ++i) order += train->Axles()[i]->Name() + (train->IsEndAxle(i) ? "!" : "");
  EXPECT_EQ(order, "B!CA!");

  std::string shown;
  const ScopedValue listener(OnPluginSelected,
                             [&](const CPlugin&, const std::string& text) { shown = text; });
  const ScopedValue current(CurrentTrainPlugin, nullptr);
  train->Select();
  EXPECT_THAT(shown, AllOf(HasSubstr(": 19.500 [m]\n"), HasSubstr(": 120.0 [km/h]\n")));
  EXPECT_FALSE(Load(Axle("Only", 0)).IsEndAxle(0));
}

TEST_F(TrainTest, ReportsFaultsWithTheirLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"TrainInfo{ FrontLimit = 1;\nTailLimit = 2; }", LanguageTexts.InvalidTrainLength},
      {Train("FrontCabin{\n}"), LanguageTexts.SyntaxError},
      {Train(Axle("A", 0) + "\n" + Axle("A", 1)), LanguageTexts.OverlappedObjectName},
      {Train(Axle("A", 0) + Body("B", "Later", "A", 1, 0)), LanguageTexts.UndefinedObject + ": \"Later\""},
      {Train("PistonZY{" + Link("L", 0, 1) + Link("L", 1, 1) + "}"), LanguageTexts.OverlappedObjectName},
      {Train("CrankZY{" + Link("L", 0, 1) + Link("M", 1, 1) + "}"), LanguageTexts.SyntaxError},
  };
  for (const auto& [body, message] : cases) {
    EXPECT_THAT(rig.ErrorOf<CTrainPlugin>(body),
                AllOf(HasSubstr("Train <Test>"), HasSubstr("Line 2\n"), HasSubstr(message)));
  }
}

TEST_F(TrainTest, WheelsTurnTrulyWhenSlowAndLevelOffWhenFast) {
  const auto& axles = Load(Axle("A", 0) + Axle("B", 1, "Diameter = -1; Symmetric = 0;") +
                           Axle("C", 2, "Diameter = 0; Symmetric = 1;"))
                          .Axles();
  EXPECT_NEAR(axles[0]->WheelTurn(-0.001f), -0.001f / kPi, 1e-6);
  EXPECT_NEAR(axles[0]->WheelTurn(0.1125f * kPi), 0.1125f * (1 - std::exp(-1.0f)), 1e-6);
  EXPECT_FLOAT_EQ(axles[0]->WheelTurn(1000), 0.1125f);
  EXPECT_FLOAT_EQ(axles[1]->WheelTurn(1000), -0.45f);
  EXPECT_EQ(axles[2]->WheelTurn(1), 0);

  TestCar car(*train);
  car.revolutions = 0.25f;  // Rolling forwards takes the top of a wheel to its front.
  car.Step();
  EXPECT_THAT(PointOf("A", {0, 0.5f, 0}), IsAt(0, 0.5, 0.5));
  EXPECT_THAT(PointOf("C", {0, 0.5f, 0}), IsAt(0, 1, 2));
}

TEST_F(TrainTest, ABodyOnTwoBogiesIsAChordOfTheCurve) {
  TestCar car(Load(Axle("A", 8) + Axle("B", 6) + Axle("C", -6) +
                   Axle("D", -8, "Turn = yes; Diameter = 1; Symmetric = 4;") + Body("Front", "A", "B", 1, 0) +
                   Body("Tail", "C", "D", 1, 0) + Body("Car", "Front", "Tail", 7, 0.5f)));
  car.radius = 50;
  car.revolutions = 0.3f;
  car.acceleration = kAxisX;
  car.Step();

  const float pivotRadius = 50 * std::cos(1 / 50.0f), angle = 7 / 50.0f;
  const float inset = 50 - pivotRadius * std::cos(angle);
  EXPECT_THAT(PointOf("Front"), IsAt(inset, 0, pivotRadius * std::sin(angle)));
  EXPECT_THAT(PointOf("Tail", kAxisZ) - PointOf("Tail"), IsAt(-std::sin(angle), 0, std::cos(angle)));
  EXPECT_THAT(PointOf("Car", {1, 2, 10}), IsAt(inset + 1, 2, 10));
}

TEST_F(TrainTest, ABodyLeansAboutItsAxisUpToItsLimit) {
  for (const char* tilt : {"Tilt{ TiltRatio = 2; MaxAngle = 30; BaseAlt = 2; }",
                           "Tilt{ TiltRatio = 2; MaxAngle = -30; BaseAlt = 2; }"}) {
    TestCar car(Load(Axle("A", 5) + Axle("B", -5) + Body("Car", "A", "B", 5, 0, tilt)));
    for (const auto& [sideways, angle] : {std::pair(0.001f, 0.002f), std::pair(-100.0f, -kPi / 6)}) {
      car.acceleration = {sideways, 5, 5};
      car.Step();
      EXPECT_THAT(PointOf("Car", {0, 2, 0}), IsAt(0, 2, 0));
      EXPECT_THAT(PointOf("Car"), IsAt(2 * std::sin(angle), 2 - 2 * std::cos(angle), 0));
    }
  }
}

TEST_F(TrainTest, RodsStayOnTheirPinsThroughAWholeTurn) {
  TestCar car(*(train = &rig.LoadLocomotive()));
  for (car.revolutions = 0; car.revolutions < 1; car.revolutions += 1 / 32.0f) {
    SCOPED_TRACE(car.revolutions);
    car.Step();
    const float y = 0.8f - 0.4f * std::sin(car.revolutions * kTwoPi),
                z = 0.4f * std::cos(car.revolutions * kTwoPi);
    EXPECT_THAT(PointOf("SideRod"), IsAt(0.8, y, z - 1));
    EXPECT_THAT(PointOf("SideRod", {0, 1, 2}), IsAt(0.8, y + 1, z + 1));

    EXPECT_THAT(PointOf("MainRod"), IsAt(0.9, y, z - 1));
    EXPECT_THAT(PointOf("Crosshead"), IsAt(0.9, 1, z - 1 + std::sqrt(16 - (1 - y) * (1 - y))));
    EXPECT_THAT(PointOf("MainRod", {0, 0, 4}), IsAt(PointOf("Crosshead")));

    const Vector3 apex = PointOf("EccentricRod", {0, 0, 2});
    EXPECT_THAT(PointOf("EccentricRod"), IsAt(PointOf("Driver", {1, 0.2f, 0})));
    EXPECT_THAT(PointOf("Lever", {0, 0.05f, 0.1f}), IsAt(1, 2.4, 1));
    EXPECT_THAT(PointOf("Lever", {0, -0.05f, 1}), IsAt(apex));
    EXPECT_LT(apex.y, 2);  // Of the two places where the rods could meet, the lower.

    const float gap = Distance(PointOf("Pump"), PointOf("Plunger"));
    EXPECT_THAT(PointOf("Pump", {0, 0, gap}), IsAt(PointOf("Driver", {0.7f, 0, -0.3f})));
    EXPECT_THAT(PointOf("Plunger", {0, 0, gap}), IsAt(0.7, 1.8, -3));
  }
}

TEST_F(TrainTest, RodsThatCannotReachStillHaveAPose) {
  TestCar car(Load("TriangleZY{" + Link("A", 0, 1) + Link("B", 4, 1) + "} CrankZY{" + Link("C", 2, 1) +
                   Slide(4, "1, 0") + "}"));
  car.Step();
  EXPECT_THAT(PointOf("A", {0, 0, std::sqrt(8.0f)}), IsAt(0, 3, 2));
  EXPECT_THAT(PointOf("S"), IsAt(0, 4, 2));
}

TEST_F(TrainTest, APartThatNothingDecidesKeepsItsPoseAndItsRecord) {
  TestCar car(Load(Axle("A", 1) + Body("Car", "A", "A", 1, 0) + "TriangleZY{" + Link("T", 1, 1) +
                   Link("U", 1, 1) + "} PistonZY{" + Link("P", 1, 1) + Link("Q", 1, 1) + "} CrankZY{" +
                   Link("C", 0, 1) + Slide(1, "0, 0") + "}" + BoxObject("Last")));
  for (CFrame& frame : car.state.frames) frame.SetMesh(nullptr, {1, 2, 3}, 5).RotateY(kPi / 2);
  car.Step();
  for (const char* part : {"Car", "T", "U", "P", "Q", "C", "S"}) {
    EXPECT_THAT(PointOf(part, kAxisZ), IsAt(2, 2, 3)) << part;
  }
  EXPECT_EQ(&train->FindObject("Last")->CurrentFrame(), &car.state.frames.back());
}

TEST_F(TrainTest, ACabLooksOutOfItsOwnCar) {
  train = &rig.LoadLocomotive();
  TestCar car(*train), other(*train);
  car.Step();
  other.radius = 3;
  other.Step();
  const CabinView cab = train->GetCabinView(car, Cabin::Front).value();
  EXPECT_THAT(cab.eye, IsAt(0.5, 2.5, -2));
  EXPECT_THAT(cab.forward, IsAt(0, 0, 1));
  EXPECT_FALSE(train->GetCabinView(car, Cabin::Tail));
}

TEST_F(TrainTest, AFirstEditionCarFacesBackwardsOnTwoUnseenAxles) {
  train = rig.Open<CTrainPlugin>("Coach Somebody 4 28 40 12", Edition::First);
  ASSERT_TRUE(train);
  EXPECT_FLOAT_EQ(train->Info().EntireLength(), 20.6f);
  EXPECT_EQ(train->Info().maxVelocity, 120);
  TestCar car(*train);
  car.Step();
  EXPECT_THAT(PointOf("MainBody", {1, 2, 3}), IsAt(-1, 2, -3));
  const CabinView cab = train->GetCabinView(car, Cabin::Front).value();
  EXPECT_THAT(cab.eye, IsAt(0, 2.5, 10.3));
  EXPECT_THAT(cab.forward, IsAt(0, 0, 1));
  EXPECT_THAT(train->GetCabinView(car, Cabin::Tail)->eye, IsAt(0, 2.5, -10.3));

  for (const char* text : {"A B 0 28 40 12", "A B 4 28 -40 12", "A B 4 28 40"}) {
    EXPECT_THAT(
        FatalMessageOf([&] { rig.Open<CTrainPlugin>(text, Edition::First); }),
        AllOf(HasSubstr("Train <Test>\nLine 1\n"), testing::EndsWith(LanguageTexts.OldNumberUnusable)))
        << text;
  }
}

TEST_F(TrainTest, DrawsItsMotionWhileHeldAndInAPreview) {
  const OffscreenDevice device;
  const ScopedValue held(SpeedFactor, 0);
  TestCar car(*(train = &rig.LoadLocomotive()));
  LookAt({12, 1.5f, 0}, {0, 1.5f, 0}, kAxisY);
  SetSunLight({-1, -2, 1}, {0.5f, 0.5f, 0.5f, 1});
  const auto shows = [](Vector3 point) {
    const ScreenPosition at = WorldToScreen(point);
    return ReadPixel(RoundToInt(at.x), RoundToInt(at.y)) != kBlack;
  };

  for (int quarter = 0; quarter < 4; ++quarter) {
    car.revolutions = quarter / 4.0f;
    BeginFrame(kBlack);
    car.Draw();
    EXPECT_EQ(shows({0.9f, 1, 3.4f}), quarter == 0);  // The crosshead at the end of its stroke.
    SaveFrame("locomotive_" + std::to_string(quarter));
  }

  BeginFrame(kBlack);
  train->PoseForPreview(1, true);
  EXPECT_TRUE(shows({-0.9f, 1, -2.4f}));
  EXPECT_THAT(PointOf("Leading"), IsAt(0, 0.8, 0));
}

}  // namespace
}  // namespace maravel
