/*
 * Checks how a model's objects are posed through their joints, how faults in them are reported,
 * and how they are drawn, shadowed and picked. The drawing tests use an offscreen device: Render
 * sets up a frame with its shadow pass, runs the callback that steps and draws the instances, and
 * then draws the deferred transparent parts. Single pixels are compared afterwards through the
 * same camera. Picking works on the poses that the last step stored in the instances.
 */
#include <gmock/gmock.h>

#include "foundation/core/format.h"
#include "foundation/core/scoped_value.h"
#include "foundation/core/settings.h"
#include "foundation/data/language.h"
#include "foundation/draw/view.h"
#include "plugin/objects/deferred_draws.h"
#include "plugin/objects/pick_query.h"
#include "plugin/objects/shadow_pass.h"
#include "plugin/switches/system_switches.h"
#include "plugin/world.h"
#include "support/model_rig.h"
#include "support/offscreen_device.h"

namespace maravel {
namespace {

// Takes whole numbers as well as fractions and prints the actual vector when it fails.
MATCHER_P3(IsAt, x, y, z, "") {
  *result_listener << arg.x << ", " << arg.y << ", " << arg.z;
  return Distance(arg, Vector3{float(x), float(y), float(z)}) < 1e-4f;
}

std::string Object(std::string_view name, std::string_view keys, std::string_view parent,
                   std::string_view joint) {
  // The object's own keys go before its joint, whose name is that of the parent.
  return Format(R"(Object3D "%s"{ ModelFileName = "Box.x"; %s Joint3D "%s"{ %s } })", name, keys, parent,
                joint);
}

TEST(ObjectTree, JointsPoseObjectsInMetresWhateverTheScales) {
  // Zero and negative scales both end up as a scale of 0, yet the offsets of the children must
  // stay the same.
  for (const std::string scale : {"ModelScale = 4;", "ModelScale = 0;", "ModelScale = -2;"}) {
    ModelRig rig;
    TestModelPlugin& plugin = rig.Load(
        Object("Arm", scale, "_LOCAL",
               "AttachCoord = (0, 1, 2); AttachDir = (5, 0, 0); AttachUp = (3, 1, 0);") +
        Object("Hand", "ModelScale = 2;", "Arm", "AttachCoord = (0, 0, 5); LocalCoord = (0, 0, 1);") +
        Object("Vane", "", "Hand", R"(AttachCoord = (1, 0, 0); DirLink = "_WORLD"; UpLink = "_LOCAL";)"));
    // The instance looks along world X, so its own X axis is world -Z. Arm stands at (0, 1, 2),
    // thus (102, 1, 0), and its AttachDir turns it to face -Z. Hand is attached 5 m ahead and held
    // by a point 1 m ahead of its origin, so it ends 4 m on, at z = -4.
    TestInstance east(plugin), north(plugin);
    east.SetPose({100, 0, 0}, kAxisX, kAxisY);
    plugin.Step(&east);
    // Stepped before anything is checked, so that a pose shared between instances would show up in
    // the results of the first.
    plugin.Step(&north);

    const std::vector<CFrame>& frames = east.state.frames;
    EXPECT_THAT(frames[0].GetTranslation(), IsAt(102, 1, 0));
    EXPECT_NEAR(frames[0].GetScale(), scale == "ModelScale = 4;" ? 4 : 0, 1e-6);
    // Neither the scale of Arm nor that of Hand itself stretches the 4 m.
    EXPECT_THAT(frames[1].GetTranslation(), IsAt(102, 1, -4));
    EXPECT_THAT(frames[1].GetAxisZ(), IsAt(0, 0, -2));
    EXPECT_THAT(frames[1].GetAxisY(), IsAt(0, 2, 0));
    EXPECT_THAT(frames[2].GetTranslation(), IsAt(101, 1, -4));
    // DirLink takes the direction from the world, while the position still follows Hand.
    EXPECT_THAT(frames[2].GetAxisZ(), IsAt(0, 0, 1));
    EXPECT_THAT(north.state.frames[1].GetTranslation(), IsAt(4, 1, 2));
  }
}

TEST(ObjectTree, DegenerateJointsStayFinite) {
  ModelRig rig;
  // A has a direction of length zero, and B an up vector parallel to its direction. The pose of B
  // builds on that of A, so checking B covers both.
  TestModelPlugin& plugin =
      rig.Load(Object("A", "", "_LOCAL", "AttachCoord = (1, 0, 0); AttachDir = (0, 0, 0);") +
               Object("B", "", "A", "AttachCoord = (0, 1, 0); AttachUp = (0, 0, 1);"));
  TestInstance instance(plugin);
  plugin.Step(&instance);
  for (int row = 0; row < 4; ++row) EXPECT_TRUE(IsFinite(instance.state.frames[1].GetMatrix().Row(row)));
}

TEST(ObjectTree, FaultsAreReportedWhereTheyStand) {
  // "at" is the text with which the quoted source begins, right below the dashed rule. An object
  // counts as undefined in its own joint, and an empty file name is noticed only at the brace
  // behind it.
  const struct {
    std::string body, at, message;
  } cases[] = {
      {BoxObject("_CAMERA"), "Object3D", LanguageTexts.ReservedObjectName + ": \"_CAMERA\""},
      {BoxObject("A") + BoxObject("A"), "Object3D", LanguageTexts.OverlappedObjectName + ": \"A\""},
      {Object("A", "", "A", ""), "Joint3D", LanguageTexts.UndefinedObject + ": \"A\""},
      {Object("A", "", "_LIGHT", R"(AttachCoord = (0, 0, 0); UpLink = "b";)"), "UpLink",
       LanguageTexts.UndefinedObject + ": \"b\""},
      {Object("A", "", "_LOCAL", "LocalCoord = (0, 0, 0);"), "LocalCoord",
       LanguageTexts.SyntaxError + ": AttachCoord is expected here; LocalCoord stands in its place"},
      {R"(Object3D "A"{ Turn = no; })", "Turn",
       LanguageTexts.SyntaxError + ": ModelFileName is expected here; Turn stands in its place"},
      {R"(Object3D "A"{ ModelFileName = ""; })", "}", LanguageTexts.SyntaxError},
  };
  ModelRig rig;
  for (const auto& [body, at, message] : cases) {
    EXPECT_THAT(rig.ErrorOf(body),
                testing::AllOf(testing::HasSubstr("-\n" + at), testing::EndsWith(message)));
  }
}

// Step compares each list of the record with what the model needs. The empty movers and the three
// surplus particle states are replaced, while the switch value 5 and the frames stay, the latter
// even at the same address.
TEST(ObjectTree, BindingReplacesOnlyTheListThatDoesNotMatch) {
  ModelRig rig;
  TestModelPlugin& plugin =
      rig.Load(R"(DefineSwitch "S"{})" + BoxObject("A", "StaticMove{ Displacement = (1, 0, 0); }"));
  TestInstance instance(plugin);
  const CFrame* const record = instance.state.frames.data();
  instance.state.switchValues = {5};
  instance.state.movers.clear();
  instance.state.particles.resize(3);
  plugin.Step(&instance);

  EXPECT_EQ(instance.state.movers.size(), 1u);
  EXPECT_TRUE(instance.state.particles.empty());
  EXPECT_EQ(instance.state.switchValues[0], 5);
  EXPECT_EQ(instance.state.frames.data(), record);
  // The mover stands outside any condition and has no timings, so it is at its end after one step.
  EXPECT_THAT(record->GetTranslation(), IsAt(1, 0, 0));
}

struct ObjectDrawing : testing::Test {
  static constexpr Color kSky = 0xFF0000FF;

  // Seen from z = -10, a smaller z is nearer to the viewer.
  ObjectDrawing() { LookAt({0, 0, -10}, {}, kAxisY); }

  // Lit by the ambient light alone, so that a white box is white.
  void Render(const std::function<void()>& drawModels) {
    BeginFrame(kSky);
    Device->Change({.ambient = kWhite});
    // The sun gives no light but keeps its direction, along which the shadows fall.
    SetSunLight(Normalize({1, 0, 1}), {});
    // Black at half strength, which turns a white surface into middle grey.
    BeginShadowPass(0x80000000);
    ClearDeferredDraws();
    drawModels();
    EndShadowPass();
    // Transparent parts are blended over what is in the frame already, so they follow the opaque
    // models and their shadows.
    DrawDeferredDraws();
    EndFrame();
  }

  static void Show(TestModelPlugin& plugin, TestInstance& instance, Vector3 position) {
    instance.pos = position;
    // The pose is worked out from pos here, so drawing without this step would use the old place.
    plugin.Step(&instance);
    plugin.Draw(&instance);
  }

  static Vector2 OnScreen(Vector3 point) { return {WorldToScreen(point).x, WorldToScreen(point).y}; }
  static bool Shows(Vector3 point, Color color) {
    // Allows for rounding in blending.
    return ColorDistance(ReadPixel(ToInt(OnScreen(point).x), ToInt(OnScreen(point).y)), color) <= 2;
  }

  // Comes before the rig, so the device exists before any model is loaded and outlives them all.
  OffscreenDevice device;
  ModelRig rig;
};

TEST_F(ObjectDrawing, TransparentPartsComeLastAndLookAsTheirInstanceDid) {
  // The glass is black at half opacity, or red if both the switch and the door signal are on.
  TestModelPlugin& glass = rig.Load(R"(DefineSwitch "Red"{})" + BoxObject("A", R"(
      Transparent = 0, 1;
      ChangeMaterial{ MaterialID = 0, 1; Diffuse = 0, 0, 0, 0.5; Ambient = 0, 0, 0; }
      If "Red" && "_DOOR1" { ChangeMaterial{ MaterialID = 0, 1; Diffuse = 0, 0, 0, 0.5; Ambient = 1, 0, 0; } })"));
  TestModelPlugin& solid = rig.Load(BoxObject("A", "ModelScale = 2;"));
  TestInstance red(glass), smoked(glass), selected(glass), wall(solid);
  red.SetSwitch(0, 1);
  selected.flags = 2;
  Render([&] {
    // Set back before the deferred parts are drawn, so the red box keeps its colour only if the
    // material is settled when it is shown.
    SystemSwitches[SystemSwitch::Door1] = 1;
    Show(glass, red, {0, 0, -2});
    Show(glass, smoked, {2, 0, -2});
    Show(glass, selected, {-2, 0, -2});
    SystemSwitches[SystemSwitch::Door1] = 0;
    // The second preview overwrites the frame of the first, so both appear only if a deferred draw
    // keeps its own copy.
    for (const float y : {2, -2}) {  // Previews share the object's own record.
      ModelRoot.SetPosition({0, y, -2}, kAxisZ, kAxisY);
      glass.Step(nullptr);
      glass.Draw(nullptr);
    }
    // Drawn after the glass though it lies behind it: without deferring, the glass could not be
    // blended with it.
    Show(solid, wall, {});
  });
  SaveFrame("deferred_draws");
  // Half red over the white wall, which reaches from -1 to 1. The boxes beside it are half black
  // over the blue sky, and the selected one is plain green.
  EXPECT_TRUE(Shows({0, 0, -2.5f}, 0xFFFF8080));
  EXPECT_TRUE(Shows({2, 0, -2.5f}, 0xFF000080));
  EXPECT_TRUE(Shows({-2, 0, -2.5f}, 0xFF00FF00));
  EXPECT_TRUE(Shows({0, 2, -2.5f}, 0xFF000080));
  EXPECT_TRUE(Shows({0, -2, -2.5f}, 0xFF000080));
}

TEST_F(ObjectDrawing, ShadowsFallByDayOnWhatReceivesThem) {
  const struct {
    const char *casterKeys, *wallKeys;
    bool setting, night;
    float daylight;
    Color expected;
  } cases[] = {
      {"", "", true, false, 1, 0xFF7F7F7F},
      {"", "", true, false, 0.5f, 0xFFBFBFBF},
      {"", "", true, true, 1, kWhite},
      {"", "NoReceiveShadow = 1;", false, false, 1, kWhite},
      {"", "NoReceiveShadow = 1;", true, false, 1, kWhite},
      {"CastShadow = no;", "", true, false, 1, kWhite},
  };
  for (const auto& each : cases) {
    const ScopedValue setting(CurrentSettings.shadow, each.setting), night(NightFlag, each.night);
    const ScopedValue daylight(DaylightFactor, each.daylight);
    TestModelPlugin& casterModel = rig.Load(BoxObject("A", each.casterKeys));
    // The wall casts no shadow, so the caster's is the only one in the picture. Scaled by 6 and
    // centred at z = 3, its front face lies at z = 0.
    TestModelPlugin& wallModel =
        rig.Load(BoxObject("A", std::string("ModelScale = 6; CastShadow = no;") + each.wallKeys));
    TestInstance caster(casterModel), wall(wallModel);
    Render([&] {
      // The light moves as far in x as in z, so the shadow of a box at (-1, 0, -2) falls on the
      // wall around x = 1. A point 2 m higher stays lit.
      Show(casterModel, caster, {-1, 0, -2});
      Show(wallModel, wall, {0, 0, 3});
    });
    if (&each == cases) SaveFrame("object_shadow");
    EXPECT_TRUE(Shows({1, 0, 0}, each.expected)) << &each - cases;
    EXPECT_TRUE(Shows({1, 2, 0}, kWhite)) << &each - cases;
  }
}

TEST_F(ObjectDrawing, PickingFindsTheNearestInFrontOrAllInABox) {
  TestModelPlugin& plugin = rig.Load(BoxObject("A"));
  TestInstance left(plugin), right(plugin), behind(plugin), distant(plugin);
  Render([&] {
    Show(plugin, left, {-0.2f, 0, 0});
    Show(plugin, right, {0.4f, 0, 0});
    Show(plugin, behind, {0, 0, -20});
    Show(plugin, distant, {0, 1000, 5000});
  });
  const auto pick = [&](PickKind kind, Vector2 a, Vector2 b = {}) {
    SetPickRegion(kind, a, b);
    std::string hits;
    for (TestInstance* instance : {&left, &right, &behind, &distant}) {
      // Cleared for each instance, so that a hit of the one before cannot count for this one.
      PickQuery.hit = false;
      plugin.Pick(*instance);
      hits += PickQuery.hit ? 'x' : '-';
    }
    return hits;
  };

  EXPECT_EQ(pick(PickKind::Nearest, OnScreen({})), "x---");
  // A hit means better than the best so far. Here left is hit first, and right then beats it
  // because its centre is closer to the point. At the middle of the screen left is closer, so
  // right scores nothing.
  EXPECT_EQ(pick(PickKind::Point, OnScreen({0.3f, 0, 0})), "xx--");
  EXPECT_EQ(PickQuery.bestInstance, &right);
  EXPECT_EQ(PickQuery.bestFrame, right.state.frames.data());
  // The box is far too small to be met exactly, so the pointer may miss it by a few pixels: 4 are
  // near enough, 6 are not.
  EXPECT_EQ(pick(PickKind::Nearest, OnScreen(distant.pos) + Vector2{4, 0}), "---x");
  EXPECT_EQ(pick(PickKind::Nearest, OnScreen(distant.pos) + Vector2{6, 0}), "----");
  // The corners may come in any order. What counts is where an object's position lies: left is out
  // although its box reaches into the region.
  EXPECT_EQ(pick(PickKind::Box, {640, 0}, {310, 480}), "-x-x");
  EXPECT_EQ(pick(PickKind::Spot, OnScreen({})), "----");
}

}  // namespace
}  // namespace maravel
