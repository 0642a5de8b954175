/*
 * Feeds model statements to the plugin and checks what they leave on a mesh subset, in an
 * animation's state or in an error text. Apply takes statements through parsing, preparing and
 * applying, and returns material 1 of the box. Animation and FrameAt do the like for a
 * DefineAnimation block at a chosen time. Global settings are changed through ScopedValue, so a
 * change lasts for one scope only.
 */
#include <gtest/gtest.h>

#include <climits>

#include "foundation/data/language.h"
#include "foundation/draw/shadow_volume.h"
#include "platform/formats/image_file.h"
#include "plugin/attributes/tex_animation.h"
#include "plugin/model_reader.h"
#include "plugin/switches/attribute_case.h"
#include "plugin/world.h"
#include "support/model_rig.h"

namespace maravel {
namespace {

class Attributes : public testing::Test {
 protected:
  Attributes() {
    // Writes 001%.png to 005%.png, each as many pixels wide as its number, so that a texture's
    // width tells which file was loaded. The percent sign in the names makes patterns use the %%
    // escape.
    for (int i = 1; i <= 5; ++i) rig_.Write(Format("%03d%%.png", i), EncodePng(Image(i, 1)));
  }

  // Material 1 of the box, as the statements leave it.
  MeshSubset Apply(const std::string& statements, DrawPhase phase = DrawPhase::Main) {
    TestModelPlugin& plugin = rig_.Load("");
    ModelReader in(DataReader(statements.c_str()), plugin);
    CAttributeCase attributes;
    attributes.ParseBody(in);
    // Statements that the parser left unread would otherwise pass unnoticed.
    EXPECT_TRUE(in.AtEnd()) << in.Cursor();
    attributes.Prepare(plugin);
    const MeshHandle box = plugin.GetMesh("Box.x");
    // Starting from zero means that the flags read back below come from ApplyMaterial alone.
    box->SetSubsetFlags(0);
    // The pass stays in the fixture because applying also reports in it which later phases have
    // parts to draw. Each call replaces it.
    pass_ = {phase};
    attributes.ApplyMaterial(*box, pass_);
    // No test addresses material 0, so it must come out untouched.
    EXPECT_EQ(box->Subsets()[0].flags, 0u);
    return box->Subsets()[1];
  }

  CTexAnimation& Animation(const std::string& frames) {
    return *rig_.Load("DefineAnimation \"A\"{" + frames + "}").FindAnimation("A");
  }

  // Starts from a fresh state in frame 0 with `time` already elapsed, and lets Advance walk to the
  // frame due. Calls therefore do not depend on each other.
  static MeshSubset FrameAt(CTexAnimation& animation, int time) {
    TexAnimState state{0, time};
    animation.Advance(&state);
    MeshSubset subset;
    animation.Apply(subset);
    return subset;
  }

  // The transform is two rows of three: the first gives u = t0 * x + t1 * y + t2, the second v in
  // the same way.
  static void ExpectMapping(const MeshSubset& subset, Vector2 from, Vector2 to) {
    const auto& t = subset.textureTransform;
    EXPECT_EQ(subset.flags, SubsetTexTransform);
    EXPECT_NEAR(t[0] * from.x + t[1] * from.y + t[2], to.x, 1e-5);
    EXPECT_NEAR(t[3] * from.x + t[4] * from.y + t[5], to.y, 1e-5);
  }

  ModelRig rig_;
  MaterialPass pass_;
};

TEST_F(Attributes, ShadowOptionsMoveMaterialsBetweenPhases) {
  constexpr SubsetFlags kBoth = SubsetNoShadow | SubsetHidden;
  // Flags expected on material 1 in each phase. A nonzero flag in either of the last two columns
  // also means that the main pass must announce parts for that phase.
  const struct {
    std::string key;
    bool shadows;
    SubsetFlags main, afterShadows, transparent;
  } cases[] = {
      {"NoCastShadow", true, SubsetNoShadow, 0, 0},  {"NoReceiveShadow", true, SubsetHidden, SubsetShown, 0},
      {"NoShadow", true, kBoth, SubsetShown, 0},     {"Transparent", true, kBoth, 0, SubsetShown},
      {"Transparent", false, kBoth, 0, SubsetShown},
  };
  for (const auto& [key, shadows, main, afterShadows, transparent] : cases) {
    SCOPED_TRACE(key);
    const ScopedValue shadowPass(ShadowPassActive, shadows);
    // The list names several materials. With -1 in it, Apply's check of material 0 shows that a
    // negative number does not mean all of them.
    const std::string statement = key + " = -1, 1, 2;";
    EXPECT_EQ(Apply(statement).flags, main);
    // These two must be read before the next Apply, which replaces pass_.
    EXPECT_EQ(pass_.hasAfterShadowParts, afterShadows != 0);
    EXPECT_EQ(pass_.hasTransparentParts, transparent != 0);
    EXPECT_EQ(Apply(statement, DrawPhase::AfterShadows).flags, afterShadows);
    EXPECT_EQ(Apply(statement, DrawPhase::Transparent).flags, transparent);
  }
  // The scope has ended and ShadowPassActive has its former value again; NoShadow now changes
  // nothing.
  EXPECT_EQ(Apply("NoShadow = 1;").flags, 0u);
}

TEST_F(Attributes, EnvMapHeedsItsSetting) {
  EXPECT_EQ(Apply("EnvMap = 1; AlphaZeroTest = 1;").flags, SubsetEnvMap | SubsetAlphaTest);
  // Only the environment map depends on the setting; the alpha test in the same body stays.
  const ScopedValue plain(CurrentSettings.envMap, false);
  EXPECT_EQ(Apply("EnvMap = 1; AlphaZeroTest = 1;").flags, SubsetAlphaTest);
}

TEST_F(Attributes, TextureTransformsMapCoordinates) {
  // The results for (1, 0.5) tell the conventions apart. Scaling multiplies first and then adds
  // the offset: 1 * 2 + 0.25 = 2.25 and 0.5 * 4 + 1 = 3. Rotation turns about the given center:
  // (0.5, 0.25) away from it becomes (-0.25, 0.5), giving (0.25, 0.75). TransformTexture takes its
  // six numbers row by row: 1 + 2 * 0.5 + 3 = 5.
  ExpectMapping(Apply("ShiftTexture = 1, 0.25, -1;"), {1, 0.5f}, {1.25f, -0.5f});
  ExpectMapping(Apply("ScaleTexture = 1, 2, 4, 0.25, 1;"), {1, 0.5f}, {2.25f, 3});
  ExpectMapping(Apply("RotateTexture = 1, 90, 0.5, 0.25;"), {1, 0.5f}, {0.25f, 0.75f});
  ExpectMapping(Apply("TransformTexture = 1, 1, 2, 3, 4, 5, 6;"), {1, 0.5f}, {5, 12.5f});
}

TEST_F(Attributes, EachChangeStartsFromTheLoadedMaterial) {
  const std::string change =
      "ChangeMaterial{ MaterialID = 1; Diffuse = 0, 0, 0, -1; Ambient = 0, 0.5, 0; Emissive = 1, 0, 0;"
      " Power = 8; }";
  const MeshSubset changed = Apply("ChangeAlpha = 1, 0.5;" + change);
  // Diffuse stays as loaded: the earlier ChangeAlpha is dropped when ChangeMaterial starts over,
  // and the Diffuse given with alpha -1 has no effect.
  Material expected = changed.material;
  expected.ambient = {0, 0.5f, 0, 1};
  expected.emissive = {1, 0, 0, 1};
  expected.power = 8;
  EXPECT_EQ(changed.workingMaterial, expected);

  const ScopedValue day(DaylightFactor, 0.25f), night(NightFactor, 0.75f);
  for (const auto& [value, alpha] :
       {std::pair{"1.5", 1.5f}, {"-1", 0.0f}, {"DayAlpha", 0.25f}, {"NightAlpha", 0.75f}}) {
    // Now ChangeAlpha comes last, so ambient, emissive and power are back at their loaded values.
    // Alpha is cut off at 0 below but not at 1 above.
    expected = changed.material;
    expected.diffuse.a = alpha;
    EXPECT_EQ(Apply(change + "ChangeAlpha = 1, " + value + ";").workingMaterial, expected) << value;
  }
}

TEST_F(Attributes, TheFirstChangeModelWins) {
  TestModelPlugin& plugin =
      rig_.Load(BoxObject("A", R"(ChangeModel = "Missing.x", 2; ChangeModel = "Box.x", 3;)") +
                BoxObject("B", R"(ChangeModel = "Box.x", -2;)"));
  TestInstance instance(plugin);
  plugin.Step(&instance);
  // The missing mesh still counts as the first change, so "Box.x" with scale 3 does not step in
  // for it.
  EXPECT_EQ(instance.state.frames[0].GetMesh(), nullptr);
  EXPECT_EQ(instance.state.frames[0].GetScale(), 2);
  EXPECT_NE(instance.state.frames[1].GetMesh(), nullptr);
  // A negative scale ends up at about zero, not mirrored.
  EXPECT_NEAR(instance.state.frames[1].GetScale(), 0, 1e-4);
}

TEST_F(Attributes, AnAnimationCatchesUpWithAnySavedState) {
  CTexAnimation& animation = Animation(R"(Frame = "a", 2; Frame = "b", 3; Frame = "c", -4;)");
  // The frames last 2, 3 and 1, as a length of -4 counts as 1, so a round takes 6 and time 7 in
  // frame 0 ends at time 1 of frame 0. From frame 2, INT_MAX leaves 2147483646 after that frame, a
  // multiple of 6, hence {0, 0}. A frame number out of range starts over.
  const std::pair<TexAnimState, TexAnimState> cases[] = {
      {{0, 7}, {0, 1}}, {{1, 3}, {2, 0}}, {{2, INT_MAX}, {0, 0}}, {{3, 4}, {0, 0}}, {{-1, 4}, {0, 0}}};
  for (auto [state, expected] : cases) {
    animation.Advance(&state);
    EXPECT_EQ(state, expected);
  }
}

TEST_F(Attributes, FrameStatementsExpandInOrder) {
  CTexAnimation& animation = Animation(R"(
      NumberedFrame = "%03d%%.png", 5, 3, 1;
      Frame = "001%.png", 1; ShiftTexture = 0.5, 0;
      SlideUVFrame = "002%.png", 0.1, 0.2, 0.5, 1, 2, 1;
      SlideUVFrame = "none", 0, 0, 0, 0, -1, 1;
      TiledUVFrame = "002%.png", 0.25, 0.5, 0.25, 0.5, 6, 1;
      TiledUVFrame = "002%.png", 1, 0.5, 0, 0.5, 2, 1;
      RotationUVFrame = "missing", 90, 90, 0.5, 0.5, 2, 1;)");
  // NumberedFrame counts down from 5 to 3 here, at times 0 to 2; time 3 shows image 1 and time 4
  // the first slide.
  const int widths[] = {5, 4, 3, 1, 2};
  for (int time = 0; time < 5; ++time)
    EXPECT_EQ(FrameAt(animation, time).workingTexture->Width(), widths[time]);
  // ShiftTexture belongs to the Frame before it, so the numbered frames have no transform.
  EXPECT_EQ(FrameAt(animation, 2).flags, 0u);
  ExpectMapping(FrameAt(animation, 3), {0, 0}, {0.5f, 0});
  // The second slide frame: 0.1 + 0.5 and 0.2 + 1. The slide with count -1 adds no frame, so the
  // tiles start at time 6.
  ExpectMapping(FrameAt(animation, 5), {0, 0}, {0.6f, 1.2f});
  // Tile 3 is the last of four in the top row, and tile 5, at time 11, is the second in the next
  // row.
  ExpectMapping(FrameAt(animation, 9), {1, 1}, {1, 0.5f});
  ExpectMapping(FrameAt(animation, 11), {0, 0}, {0.25f, 0.5f});
  ExpectMapping(FrameAt(animation, 13), {0, 0}, {0, 0.5f});
  // The second rotation frame is at 90 + 90 degrees, which takes (1, 0.5) to (0, 0.5) about the
  // middle. Its missing image leaves no texture but keeps the transform.
  ExpectMapping(FrameAt(animation, 15), {1, 0.5f}, {0, 0.5f});
  EXPECT_EQ(FrameAt(animation, 15).workingTexture, nullptr);
  EXPECT_EQ(FrameAt(Animation(""), 3).workingTexture, nullptr);
}

TEST_F(Attributes, APreviewAnimatesOnlyWhileAnimationsAreLive) {
  CTexAnimation& animation = Animation(R"(NumberedFrame = "%03d%%.png", 1, 5, 1;)");
  for (const bool live : {true, false, true}) {
    const ScopedValue setting(AnimationsLive, live);
    // Without a state the animation keeps its own time. Two of the three calls count, which leads
    // from image 1 to image 3.
    animation.Advance(nullptr);
  }
  MeshSubset subset;
  animation.Apply(subset);
  EXPECT_EQ(subset.workingTexture->Width(), 3);
}

TEST_F(Attributes, FaultsAreReportedWhereTheyStand) {
  const std::string& syntax = LanguageTexts.SyntaxError;
  const auto frames = [](std::string text) { return "DefineAnimation \"A\"{" + text + "}"; };
  // `at` is the text where the report must point, and `message` is how it must end. The range
  // messages show a limit of 100000 frames for a whole animation: counting up from -2147483647 may
  // go 99999 further, counting down from 5 may reach -99994, and one frame already there leaves
  // 99999 for a slide.
  const struct {
    std::string body, at, message;
  } cases[] = {
      {BoxObject("A", "ChangeAlpha = 0, Dusk;"), "Dusk;", LanguageTexts.InvalidAlphaValue + ": \"Dusk\""},
      {BoxObject("A", "SetAnimation = 0, \"B\";"), "\"B\";", LanguageTexts.UndefinedAnimation + ": \"B\""},
      {BoxObject("A", "AnalogClock = Day;"), "AnalogClock", LanguageTexts.InvalidHandType + ": \"Day\""},
      {BoxObject("A", "ShiftTexture = 0, 1;"), ";", syntax},
      {BoxObject("A", "ChangeMaterial{ Power = 1; }"), "ChangeMaterial", syntax},
      {BoxObject("A", "ChangeMaterial{ MaterialID = 0; Power = 1; Ambient = 1, 1, 1; }"), "Ambient",
       syntax + ": } is expected here; Ambient stands in its place"},
      {BoxObject("A", "Windmill{ RotationSpeed = 1; }"), "}",
       syntax + ": Symmetric is expected here; } stands in its place"},
      {frames("") + frames(""), "DefineAnimation", LanguageTexts.OverlappedAnimation + ": \"A\""},
      {frames(R"(NumberedFrame = "%s", 1, 2, 1;)"), "NumberedFrame", syntax},
      {frames(R"(NumberedFrame = "%d%d", 1, 2, 1;)"), "NumberedFrame", syntax},
      {frames(R"(NumberedFrame = "%99999d", 1, 2, 1;)"), "NumberedFrame", syntax},
      {frames(R"(NumberedFrame = "%d", -2147483647, 2147483647, 1;)"), "NumberedFrame",
       syntax + ": 2147483647 is out of range, which runs from -2147483647 to -2147383648"},
      {frames(R"(NumberedFrame = "%d", 5, -2147483647, 1;)"), "NumberedFrame",
       syntax + ": -2147483647 is out of range, which runs from -99994 to 5"},
      {frames(R"(Frame = "a", 1; SlideUVFrame = "a", 0, 0, 0, 0, 2000000000, 1;)"), "SlideUVFrame",
       syntax + ": 2000000000 is out of range, which runs from 0 to 99999"},
  };
  for (const auto& [body, at, message] : cases) {
    const std::string error = rig_.ErrorOf(body);
    // The report has a dash at the end of a line and the faulty text at the start of the next, so
    // this checks the position and not just that the word occurs.
    EXPECT_NE(error.find("-\n" + at), std::string::npos) << body << '\n' << error;
    EXPECT_TRUE(error.ends_with(message)) << body << '\n' << error;
  }
}

}  // namespace
}  // namespace maravel
