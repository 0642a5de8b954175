// What every scene mode has: the shortcuts, the display modes, stereoscopy, the compass, and the build point.

#include <gtest/gtest.h>

#include "foundation/core/settings.h"
#include "foundation/device/input.h"
#include "layout/layout.h"
#include "layout/scene/scene.h"
#include "layout/simulation_settings.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/struct_plugin.h"
#include "plugintypes/model/surface_plugin.h"
#include "shell/build_mode.h"
#include "shell/coord_option.h"
#include "support/program.h"
#include "ui/map_overlay.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

// Plays keys and mouse movements to the program and checks settings, step counts, the camera and
// the build point, or compares pictures pixel by pixel. The comparison counts pixels whose colours
// clearly differ within an area, and can read the second picture some pixels further right, which
// sets one half of a stereo pair against the other. Tests that compare pictures pause the
// simulation first, so that only the change under test can alter them.
int DifferingPixels(const Image& a, const Image& b, Rect area, int shift = 0) {
  int count = 0;
  for (int y = area.y; y < area.Bottom(); ++y) {
    for (int x = area.x; x < area.Right(); ++x) count += ColorDistance(a.At(x, y), b.At(x + shift, y)) > 8;
  }
  return count;
}

class SceneModeTest : public testing::Test, public ProgramRig {
 protected:
  SceneModeTest() {
    Start();
    CurrentSimulation.dayAndNight = 1;
  }

  void Pause() { Tap(Key::Numpad0); }
};

TEST_F(SceneModeTest, CtrlKeysFlipSettingsAndGoRoundTheScenes) {
  // The pairs hold references, so each check reads the setting as it is after the keys and not as
  // it was when the table was made.
  const std::pair<Key, const bool&> toggles[] = {{Key::S, CurrentSettings.shadow},
                                                 {Key::D, CurrentSettings.stereoscopy},
                                                 {Key::M, CurrentSettings.showMap},
                                                 {Key::N, MapOverlayState.rotate}};
  for (const auto& [key, setting] : toggles) {
    Tap(Key::RightCtrl, key);
    // The key alone must leave the setting on, as the right Ctrl key has just set it; the left one
    // then turns it off.
    Tap(key);
    EXPECT_TRUE(setting);
    Tap(Key::LeftCtrl, key);
    EXPECT_FALSE(setting);
  }

  CurrentLayout->AddScene(DefaultSurfacePlugin);
  CurrentLayout->AddScene(DefaultSurfacePlugin);
  // Each added scene becomes current, so this starts from scene 2 of 0 to 2. Down goes on past the
  // end to 0, and Up twice goes back through 2 to 1.
  Tap(Key::LeftCtrl, Key::Down);
  EXPECT_EQ(CurrentScene->index, 0);
  Tap(Key::LeftCtrl, Key::Up);
  Tap(Key::LeftCtrl, Key::Up);
  EXPECT_EQ(CurrentScene->index, 1);
  EXPECT_EQ(CurrentCamera, &CurrentScene->Camera());
}

TEST_F(SceneModeTest, SpeedKeysSetTheStepsOfAFrame) {
  const auto steps = [this] {
    const int before = CurrentLayout->FrameCounter();
    Frame();
    return CurrentLayout->FrameCounter() - before;
  };
  Tap(Key::LeftCtrl, Key::Digit3);
  EXPECT_EQ(steps(), 10);
  EXPECT_EQ(SpeedFactor, 10);
  Tap(Key::Numpad4);
  EXPECT_EQ(steps(), 100);
  Tap(Key::LeftCtrl, Key::Digit0);
  EXPECT_EQ(steps(), 0);
}

TEST_F(SceneModeTest, TheSlashKeyLendsTheMouseToTheMap) {
  // A copy, since a reference would compare the camera with itself at the end.
  const CCamera before = *GetCamera();
  Tap(Key::LeftCtrl, Key::M);
  script::KeyDown(Key::Slash);
  Drag({300, 200}, {340, 170});
  EXPECT_EQ(MapOverlayState.pan, (Point{40, -30}));
  script::TurnWheel(5);
  Frame();
  EXPECT_FLOAT_EQ(MapOverlayState.scale, 0.5f * 1.12f);
  script::KeyDown(Key::LeftCtrl);
  Hold(Key::PageDown, 30);
  // Holding the key runs the scale into its lower limit, where it stops exactly.
  EXPECT_EQ(MapOverlayState.scale, 0.05f);
  EXPECT_EQ(GetCamera()->focus, before.focus);
  EXPECT_EQ(GetCamera()->dist, before.dist);
}

TEST_F(SceneModeTest, F11TakesAwayTheButtonsAndThenEverything) {
  constexpr Rect kHeader{0, 0, 600, 16}, kColumn{608, 40, 32, 400}, kPointer{320, 240, 12, 12};
  constexpr Rect kCompass{290, 390, 60, 60}, kWindSpeed{200, 464, 88, 14};
  Pause();
  const Image full = Picture("display_full");
  // With Shift, the first press leaves the bare picture, and the second brings back the header and
  // the instruments without the column of buttons.
  Tap(Key::LeftShift, Key::F11);
  const Image bare = Picture("display_picture");
  Tap(Key::LeftShift, Key::F11);
  const Image header = Picture("display_header");

  for (const Rect area : {kHeader, kPointer, kCompass, kWindSpeed}) {
    EXPECT_GT(DifferingPixels(full, bare, area), 20);
    EXPECT_GT(DifferingPixels(header, bare, area), 20);
  }
  EXPECT_GT(DifferingPixels(full, bare, kColumn), 5000);
  // Not one pixel may differ, so nothing at all is drawn in the button column at this level.
  EXPECT_EQ(DifferingPixels(header, bare, kColumn), 0);

  // The display is still at the header level, where the instruments show. Each one switched off
  // must leave its area just like the bare picture, and the compass must not go with the wind
  // meter.
  CurrentSettings.windMeter = false;
  EXPECT_EQ(DifferingPixels(Picture(), bare, kWindSpeed), 0);
  EXPECT_GT(DifferingPixels(Picture(), bare, kCompass), 20);
  CurrentSettings.compass = false;
  EXPECT_EQ(DifferingPixels(Picture(), bare, kCompass), 0);
}

TEST_F(SceneModeTest, CrossedEyesSwapTheHalvesOfAStereoPair) {
  constexpr Rect kLeftHalf{0, 0, 320, 480};
  CurrentScene->AddStruct(*PluginsOf<CStructPlugin>().Find("Church"), {});
  CurrentSettings.stereoInterval = 8;
  Pause();
  Tap(Key::LeftCtrl, Key::D);
  Picture("stereo");
  // Takes away the overlays, which would otherwise count as differences between the halves.
  DisplayMode = DisplayLevel::PictureOnly;
  const Image parallel = Picture();
  CurrentSettings.stereoMethod = StereoMethod::CrossEyed;
  const Image crossed = Picture();

  // With a shift of 320 the left half is compared with the right half. The two eyes must see
  // clearly different pictures, or the two checks below would pass even if nothing were swapped.
  EXPECT_GT(DifferingPixels(parallel, parallel, kLeftHalf, 320), 1000);
  EXPECT_LT(DifferingPixels(parallel, crossed, kLeftHalf, 320), 50);
  EXPECT_LT(DifferingPixels(crossed, parallel, kLeftHalf, 320), 50);
}

// The least that a build mode can be: Space takes hold of the point, and lets go of it.
class PointDragger final : public CBuildMode {
  void OnActivate() override { root_.AddChild(&CoordOption->window); }
  void HandleInput() override {
    // The widgets come first, so a press that one of them uses does not also take hold of the
    // point.
    if (!ProcessWidgets() && IsKeyPressed(Key::Space)) dragging_ = !dragging_;
  }
  void DrawStatus() override { DrawGridAtPoint(); }
};

TEST_F(SceneModeTest, TheBuildPointFollowsTheMouseInStepsAndStaysOverTheGround) {
  CCamera& camera = *GetCamera();
  camera.Reset(kPi / 2, kPi / 4, 100);  // Looking along z: a pixel is 0.1 m.
  camera.focus = {1.234f, 0, 0};
  PointDragger mode;
  mode.MakeCurrent();
  const auto pointAfter = [&](Point movement) {
    script::MoveMouse(movement);
    Frame();
    return mode.BuildPoint();
  };
  EXPECT_FLOAT_EQ(pointAfter({}).x, 1.23f);
  Click("1");
  // Takes the keyboard from any control that has it, so that Space reaches the mode.
  KeyboardFocus = nullptr;
  Picture("build_mode");
  const Point pointer = Pointer.position;

  Tap(Key::Space);
  // 50 pixels are 5 m, so x goes from 1.234 to 6.234 and rounds to 6. Up the screen is along z,
  // where 3.4 rounds to 3. The exact value is kept, so 2 more pixels make 3.6, which rounds to 4.
  EXPECT_EQ(pointAfter({50, -34}), (Vector3{6, 0, 3}));
  EXPECT_EQ(pointAfter({0, -2}), (Vector3{6, 0, 4})) << "What the step swallows adds up.";
  EXPECT_EQ(Pointer.position, pointer);
  Frame(20);
  EXPECT_LT(Distance(camera.focus, mode.BuildPoint()), 0.01f);

  script::KeyDown(Key::LeftAlt);
  // Alt lifts the rounding, and the exact x that was kept all along shows.
  EXPECT_NEAR(pointAfter({}).x, 6.234f, 0.001f);
  EXPECT_FALSE(GetAltOptionMask().raise);
  script::KeyUp(Key::LeftAlt);
  script::KeyDown(Key::LeftShift);
  // With Shift the 20 pixels upward raise the point by 2 m, and the 90 to the side do nothing.
  EXPECT_EQ(pointAfter({90, -20}), (Vector3{6, 2, 4}));
  script::KeyUp(Key::LeftShift);
  script::KeyDown(Key::LeftCtrl);
  // Ctrl makes the movement ten times as large: 20 pixels are 20 m instead of 2, which takes x
  // from 6 to -14.
  EXPECT_EQ(pointAfter({-20, 0}).x, -14);
  // A movement far past the edge stops at half the ground's width, as the ground is centred on the
  // origin.
  EXPECT_EQ(pointAfter({30000, 0}).x, DefaultSurfacePlugin->SizeX() / 2);
  script::KeyUp(Key::LeftCtrl);

  // Lets go of the point, so that the mouse moves the pointer again and can click.
  Tap(Key::Space);
  Click(LanguageTexts.Elev);
  EXPECT_TRUE(GetAltOptionMask().raise);
  EXPECT_FALSE(GetAltOptionMask().lower);
}

}  // namespace
}  // namespace maravel
