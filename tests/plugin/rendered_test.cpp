/*
 * Draws small models into an offscreen device and compares single pixels with the colours that the
 * model text, the lights and the effects should give. A test loads text into the fixture, advances
 * it by whole steps, draws a frame and then reads the pixel onto which a world point projects.
 * Loading comes first, because stepping and drawing go through the plugin and instance it sets up.
 * View, light, settings, scene and particles are global state, which tests change for a while with
 * ScopedValue.
 */
#include <gtest/gtest.h>

#include "foundation/data/data_reader.h"
#include "foundation/draw/view.h"
#include "platform/formats/image_file.h"
#include "plugin/effects/headlight.h"
#include "plugin/effects/lens_flare.h"
#include "plugin/effects/particles.h"
#include "plugin/objects/deferred_draws.h"
#include "plugin/world.h"
#include "support/model_rig.h"
#include "support/offscreen_device.h"

namespace maravel {
namespace {

constexpr Color kSky = 0xFF203050, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Four units of colour distance are let through. std::hex stays in force for the rest of the
// message, so a number streamed after the macro also prints in hexadecimal.
#define EXPECT_COLOR(actual, expected) EXPECT_LE(ColorDistance(actual, expected), 4) << std::hex << actual

// White, and ever more transparent toward its rim.
Image Puff() {
  Image puff(32, 32);
  for (int y = 0; y < 32; ++y) {
    // Alpha falls by 16 for each pixel of distance from the centre: a middle pixel, 0.7 away, gets
    // 244 and the middle of an edge, 15.5 away, gets 7.
    for (int x = 0; x < 32; ++x)
      puff.At(x, y) = WithAlpha(kWhite, RoundToInt(255 - 16 * std::hypot(x - 15.5, y - 15.5)));
  }
  return puff;
}

// With Diffuse and Ambient black, only Emissive gives colour, so the expected pixel does not
// depend on the sun or on the angle of a face.
std::string Glow(std::string_view material, std::string_view rgb) {
  return Format("ChangeMaterial{ MaterialID = %s; Diffuse = 0, 0, 0, 1; Ambient = 0, 0, 0; Emissive = %s; }",
                material, rgb);
}

// One instance at the origin, seen from -z.
class Rendered : public testing::Test {
 protected:
  Rendered() {
    rig_.Write("Puff.png", EncodePng(Puff()));
    LookAt({0, 0, -5}, {}, kAxisY);
    SetSunLight({0.3f, -0.5f, 0.8f}, {0.5f, 0.5f, 0.5f, 1});
  }
  // Particles are kept outside the fixture, and would otherwise show up in the next test.
  ~Rendered() override { ClearParticles(); }

  // The switch put in front of the body gets index 0, which is why tests turn "On" with
  // SetSwitch(0, ...).
  void Load(const std::string& body) {
    plugin_ = &rig_.Load("DefineSwitch \"On\"{}" + body);
    instance_.emplace(*plugin_);
  }

  void Step(int steps) {
    while (steps-- > 0) {
      UpdateParticles();
      plugin_->Step(&*instance_);
    }
  }

  // Both queues are emptied before the model is drawn, so that what is flushed afterwards belongs
  // to this frame alone. A failed ASSERT_TRUE leaves only this method, and the test goes on.
  void Draw(std::string_view name = {}) {
    ASSERT_TRUE(BeginFrame(kSky));
    ClearDeferredDraws();
    ClearHeadlightBeams();
    plugin_->Draw(&*instance_);
    DrawDeferredDraws();
    DrawParticles();
    DrawHeadlightBeams();
    EndFrame();
    if (!name.empty()) SaveFrame(name);
  }

  // Projects with the view in force now but reads the frame drawn last, so a LookAt needs a new
  // Draw before this is called.
  static Color At(Vector3 point) {
    const ScreenPosition at = WorldToScreen(point);
    return ReadPixel(RoundToInt(at.x), RoundToInt(at.y));
  }

  // Members are destroyed from the bottom up: the instance goes before the rig that supplied its
  // plugin, and the device goes last.
  OffscreenDevice device_{{320, 240}};
  ModelRig rig_;
  TestModelPlugin* plugin_ = nullptr;
  std::optional<TestInstance> instance_;
};

TEST_F(Rendered, ADoorSlidesOpen) {
  Load(R"(Object3D "Room"{ ModelFileName = "Box.x"; ModelScale = 0.9;)" + Glow("1", "0, 1, 0") +
       R"(Joint3D "_LOCAL"{ AttachCoord = (0, 0, 0); } })" +
       BoxObject("Door", Glow("1", "1, 0, 0") +
                             R"(If "On"{ StaticMove{ Displacement = (1.2, 0, 0); AnimationTime = 1; } })"));
  // The door is one unit wide, so its left edge starts at -0.5. It uncovers the left point after
  // moving 0.25 and the right one after 0.75, and ends centred on the third. The room, at scale
  // 0.9, lies just behind its face.
  constexpr Vector3 kLeft{-0.25f, 0, -0.5f}, kRight{0.25f, 0, -0.5f}, kAside{1.2f, 0, -0.5f};
  const struct {
    const char* name;
    int steps;
    Color left, right, aside;
  } moments[] = {{"door_shut", 1, kRed, kRed, kSky},
                 {"door_ajar", 11, kGreen, kRed, kSky},
                 {"door_open", 30, kGreen, kGreen, kRed}};
  for (const auto& moment : moments) {
    Step(moment.steps);
    Draw(moment.name);
    EXPECT_COLOR(At(kLeft), moment.left) << moment.name;
    EXPECT_COLOR(At(kRight), moment.right) << moment.name;
    EXPECT_COLOR(At(kAside), moment.aside) << moment.name;
    // Set after the checks, so the first moment is seen with the switch off. Steps add up: the
    // pictures are taken after 1, 12 and 42.
    instance_->SetSwitch(0, 1);
  }
}

TEST_F(Rendered, ASwitchChangesAMaterialAndItsTexture) {
  rig_.Write("Yellow.png", EncodePng(Image(2, 2, 0xFFFFFF00)));
  // Yellow texture times cyan glow leaves only green, so the pixel is right only if both changes
  // took effect.
  Load(BoxObject("Lamp", R"(If "On"{ ChangeTexture = 1, "Yellow.png";)" + Glow("1", "0, 1, 1") +
                             "} Else{ ChangeAlpha = 1, 0; }"));
  LookAt({2, 1.5f, -4}, {}, kAxisY);
  for (const int on : {1, 0}) {
    instance_->SetSwitch(0, on);
    Step(1);
    Draw(on ? "material_changed" : "material_hidden");
    EXPECT_COLOR(At({0, 0, -0.5f}), (on ? kGreen : kSky));
  }
}

TEST_F(Rendered, AnAnimationWalksItsAtlas) {
  Image atlas(2, 2);
  atlas.pixels = {kRed, kGreen, kBlue, kWhite};
  rig_.Write("Atlas.png", EncodePng(atlas));
  Load(R"(DefineAnimation "Sign"{ TiledUVFrame = "Atlas.png", 0.5, 0.5, 0.5, 0.5, 4, 10; })" +
       BoxObject("Sign", Glow("1", "1, 1, 1") + R"(SetAnimation = 1, "Sign";)"));
  // Starts halfway through a cell that lasts ten steps, which keeps the draws, at steps 5, 15, 25,
  // 35 and 45, away from the moments of change. The fifth must be red again.
  Step(5);
  for (int frame = 0; frame < 5; ++frame) {
    Draw(Format("animation_%d", frame));
    EXPECT_COLOR(At({0, 0, -0.5f}), atlas.pixels[frame % 4]) << frame;
    Step(10);
  }
}

TEST_F(Rendered, SmokeBendsInTheWind) {
  Load(BoxObject("Stove") + R"(Particle{
      TextureFileName = "Puff.png"; AttachObject = "Stove"; SourceCoord = (0, 0.5, 0); MinQty = 40;
      Lifetime = 2.5, 3; Direction = (-0.2, 2.8, -0.2), (0.2, 3.2, 0.2); InitialRadius = 0.2;
      FinalRadius = 0.8, 1; Color = #FFFFFFFF, #FFC0C0C0; BlendMode = Alpha; AirResistance = 0.5;
      Turbulence = 1; })");
  LookAt({1, 2, -8}, {1, 2, 0}, kAxisY);
  constexpr Vector3 kAbove{0, 3.3f, 0}, kDownwind{2.2f, 3.3f, 0};
  // The wind vector is set during both passes, so the calm one shows that the setting alone can
  // switch it off.
  const ScopedValue wind(WindVector, {0.1f, 0, 0});
  for (const bool windy : {false, true}) {
    const ScopedValue setting(CurrentSettings.wind, windy);
    Step(100);
    Draw(windy ? "smoke_in_wind" : "smoke_in_calm");
    EXPECT_GT(RedOf(At(windy ? kDownwind : kAbove)), 150);
    EXPECT_COLOR(At(windy ? kAbove : kDownwind), kSky);
  }
  {
    // No step runs from here on, so the smoke is still alive and only the change of scene can hide
    // it.
    const ScopedValue elsewhere(CurrentScene, TestScene(1));
    Draw();
    EXPECT_COLOR(At(kDownwind), kSky);
  }
  const ScopedValue off(CurrentSettings.miscParticle, false);
  Draw();
  EXPECT_COLOR(At(kDownwind), kSky);
}

TEST_F(Rendered, ParticlesAreSortedAndOnlySmokeDarkensAtNight) {
  Load("");
  const auto add = [](Blend blend, Vector3 position, Color color, int age) {
    const auto style = std::make_shared<ParticleStyle>(ParticleStyle{.texture = {}, .blend = blend});
    AddParticle({style, CurrentScene, position, {}, 0.3f, 0.3f, 1, color, 10, age});
  };
  // The nearer red is added first. Drawn in that order, green would cover it; sorted from far to
  // near, red ends on top, and the ambient light dims it from FF to 40.
  add(Blend::Alpha, {0, 0, -1}, kRed, 0);
  add(Blend::Alpha, {0, 0, 1}, kGreen, 0);
  // At age 5 of 10 half the red is left, and 80 is added to the sky's 20. The dusk does not dim
  // it.
  add(Blend::Add, {1.5f, 0, 0}, kRed, 5);
  const ScopedValue dusk(LandscapeAmbient, 0xFF404040);
  Draw();
  EXPECT_COLOR(At({}), 0xFF400000);
  EXPECT_COLOR(At({1.5f, 0, 0}), kSky + 0x800000);
}

TEST_F(Rendered, AHeadlightFlaresOnlyTowardTheViewer) {
  Load(BoxObject("Car", Glow("0, 1", "0.1, 0.1, 0.1")) + R"(
      Headlight{
        AttachObject = "Car"; SourceCoord = (-0.3, -0.2, -0.65); Direction = (0, 0, -2); MaxDistance = 50;
        LensFlare{
          StartAngle = 60;
          Hexagon{ Distance = 0.3; Radius = 0.1; InnerColor = #10FFC080; OuterColor = #50FFC080; }
          Circle{ Distance = 0; Radius = 0.12; InnerColor = #FFFFFFFF; OuterColor = #00FFFF80; }
          Texture{ Distance = 0.02; Radius = 0.28; TexFileName = "Puff.png"; Color = #C0FFE0A0; }
        }
      }
      Headlight{
        AttachObject = "Car"; SourceCoord = (0.3, -0.2, -0.65); Direction = (0, 0, -1); MaxDistance = 50;
      })");
  constexpr Vector3 kLeftLamp{-0.3f, -0.2f, -0.65f}, kRightLamp{0.3f, -0.2f, -0.65f};
  Step(1);
  LookAt({0.8f, 0.5f, -3}, {}, kAxisY);
  Draw("headlight");
  EXPECT_GT(RedOf(At(kLeftLamp)), 200);
  EXPECT_GT(RedOf(At(kRightLamp)), 200);  // It has taken the first one's flare.

  // The car glows at 0.1, about 26 of 255, and the sky's red is 32, so a reading below 40 means
  // that no flare covers the lamp.
  const auto expectDark = [&](const char* why) {
    Draw();
    EXPECT_LT(RedOf(At(kLeftLamp)), 40) << why;
  };
  {
    const ScopedValue off(CurrentSettings.miscLensFlare, false);  // It is kept in Config.txt, and no more.
    Draw();
    EXPECT_GT(RedOf(At(kLeftLamp)), 200);
  }
  {
    const ScopedValue elsewhere(instance_->scene, TestScene(1));
    expectDark("in another scene");
  }
  // The viewer now stands about 73 degrees off the beam, beyond the StartAngle of 60; the earlier
  // view was about 29 degrees off.
  LookAt({4, 0, -2}, {}, kAxisY);
  expectDark("from the side");
}

TEST_F(Rendered, AFlareFadesWithAngleAndRange) {
  // Seen along the beam, the three discs lie on top of each other, 0, 2 and 4 metres from the light.
  const auto flareOf = [](float startAngle, FlareLight light) {
    const std::string text = Format(
        "LensFlare{ StartAngle = %f;"
        " Circle{ Distance = 0.8; Radius = 0.1; InnerColor = #FF0000C8; OuterColor = #FF0000C8; }"
        " Circle{ Distance = 0; Radius = 0.1; InnerColor = #FFC80000; OuterColor = #FFC80000; }"
        " Hexagon{ Distance = 0.4; Radius = 0.1; InnerColor = #FF00C800; OuterColor = #FF00C800; } }",
        startAngle);
    DataReader in(text.c_str());
    CLensFlare flare;
    EXPECT_TRUE(flare.Parse(in) && BeginFrame(kBlack));
    // Unlit, the discs keep their own colours; without depth writes, a near disc drawn early
    // cannot hide those behind it. Red, green and blue then add up, and each channel tells of one
    // disc.
    const ScopedState unlit(*Device, {.lighting = false, .depthWrite = false});
    flare.Draw(light);
    EndFrame();
    return At({});
  };
  // Strength 0.5 halves C8 to 64 in all three discs.
  EXPECT_COLOR(flareOf(10, {{}, -kAxisZ, kAxisZ, 0.5f}), 0xFF646464);
  // Sixty degrees off the axis with a StartAngle of 90 also gives half, since the fade follows the
  // cosine, 0.5, and not the angle.
  EXPECT_COLOR(flareOf(90, {{}, -kAxisZ, {std::sqrt(3.0f), 0, 1}}), 0xFF646464);
  // The fifth value limits by distance: 4 halves the blue disc, 4 metres out, 1.5 removes it, and
  // 0 removes all three.
  EXPECT_COLOR(flareOf(10, {{}, -kAxisZ, kAxisZ, 1, 4}), 0xFFC8C864);
  EXPECT_COLOR(flareOf(10, {{}, -kAxisZ, kAxisZ, 1, 1.5f}), 0xFFC8C800);
  EXPECT_COLOR(flareOf(10, {{}, -kAxisZ, kAxisZ, 1, 0}), kBlack);
  // A StartAngle of 0 or a direction of zero length gives no flare, even when seen straight along
  // the axis.
  EXPECT_COLOR(flareOf(0, {{}, -kAxisZ, kAxisZ}), kBlack);
  EXPECT_COLOR(flareOf(10, {{}, {}, kAxisZ}), kBlack);
}

TEST_F(Rendered, AWhiteoutVeilsTheWholeScreen) {
  DataReader in("Whiteout{ StartAngle = 90; Color = #C8FFFFFF; }");
  CWhiteout whiteout;
  ASSERT_TRUE(whiteout.Parse(in));
  // Alpha C8 is 200; strength 0.5 makes it 100, or 64 in hexadecimal, and 60 degrees off the axis
  // halves that to 32.
  const std::pair<Vector3, Color> cases[] = {
      {-kAxisZ, 0xFF646464}, {{std::sqrt(3.0f), 0, -1}, 0xFF323232}, {kAxisZ, kBlack}};
  for (const auto& [direction, expected] : cases) {
    ASSERT_TRUE(BeginFrame(kBlack));
    whiteout.Draw(direction, 0.5f);
    EndFrame();
    // Two opposite corners of the 320 by 240 frame stand for the whole screen.
    EXPECT_COLOR(ReadPixel(0, 0), expected);
    EXPECT_COLOR(ReadPixel(319, 239), expected);
  }
}

}  // namespace
}  // namespace maravel
