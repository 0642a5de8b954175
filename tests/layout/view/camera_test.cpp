/*
 * Drives the scene camera with scripted mouse and keys and checks where the eye, focus, angles and
 * zoom end up. Input goes through Frame, which runs the steps of a program frame in order, and
 * Drag and Follow are built on it. The pointer, the current camera and the view are global, so a
 * check sees what the last frame or UpdateView left there. The last test needs none of this and
 * checks the line geometry helper alone.
 */
#include "layout/view/camera.h"

#include <gmock/gmock.h>

#include "foundation/core/scoped_value.h"
#include "foundation/device/device.h"
#include "foundation/draw/render_target.h"
#include "foundation/draw/view.h"
#include "layout/view/helpers_3d.h"
#include "plugintypes/model/surface_plugin.h"
#include "support/layout_builder.h"
#include "support/offscreen_device.h"
#include "support/scripted_input.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

using enum CameraInput;

// Positions come out of float trigonometry, so they match within a hundredth of a unit.
MATCHER_P(IsAt, expected, "") {
  *result_listener << arg.x << ", " << arg.y << ", " << arg.z;
  return Distance(arg, expected) < 0.01f;
}

class CameraTest : public testing::Test {
 protected:
  CameraTest() { Pointer.Init(); }

  // Messages are pumped before the pointer and the keys are read, and the view is updated last, so
  // that GetViewEye and WorldToScreen show the result of this frame's input. It asks CurrentCamera
  // at each step because following a model can change the scene.
  CameraInput Frame(DragStyle style = DragStyle::GroundPlane) {
    PumpMessages();
    Pointer.Update(false);
    CurrentCamera->HandleKeys();
    const CameraInput input = CurrentCamera->ProcessInput(style);
    CurrentCamera->UpdateView(PreviewLight::No);
    BeginFrame(0);
    return input;
  }

  // Press, movement and release each get a frame of their own. The result is that of the release,
  // which tells a click from a drag.
  CameraInput Drag(MouseButton button, Point by, DragStyle style = DragStyle::GroundPlane) {
    script::ButtonDown(button);
    Frame(style);
    script::MoveMouse(by);
    Frame(style);
    script::ButtonUp(button);
    return Frame(style);
  }

  // The first Frame brings the view up to date, for the model's centre is projected with it to
  // find the pixel to pick at. The target is then taken from the global pick query.
  void Follow(const CStruct& model) {
    Frame();
    const ScreenPosition at = WorldToScreen(model.state.frames[0].GetWorldCenter());
    builder.Layout().PickPlacedModels(PickKind::Nearest, {at.x, at.y}, {});
    camera.SetTrackTarget(PickedModel::FromPickQuery());
  }

  OffscreenDevice device;
  LayoutBuilder builder;
  // Bound once the builder has made its layout, and it stays with this camera even when another
  // one becomes current.
  CCamera& camera = *CurrentCamera;
};

TEST_F(CameraTest, TellsClicksFromDrags) {
  // From 200 away at a pitch of 45 degrees the eye is 200 * sin(45) = 141.42 up and as far back,
  // which the heading of -45 degrees splits into 100 along x and 100 along z.
  EXPECT_THAT(GetViewEye(), IsAt(Vector3{-100, 141.42f, 100}));
  script::ButtonDown(MouseButton::Right);
  EXPECT_EQ(Frame(), RightPressed);
  // One pixel each way is still a click, and must not turn the view.
  script::MoveMouse({1, 1});
  EXPECT_EQ(Frame(), RightHeld);
  EXPECT_TRUE(Pointer.IsCaptured());
  script::ButtonUp(MouseButton::Right);
  EXPECT_EQ(Frame(), RightClicked);
  EXPECT_FALSE(Pointer.IsCaptured());
  EXPECT_EQ(camera.pitch, kPi / 4);

  EXPECT_EQ(Drag(MouseButton::Right, {100, -200}), None);
  // A pixel turns by 0.001 radians: 100 give 0.1 and 200 give 0.2.
  EXPECT_FLOAT_EQ(camera.head, -kPi / 4 - 0.1f);
  EXPECT_FLOAT_EQ(camera.pitch, kPi / 4 - 0.2f);
  // Nine drags would add 1.8 radians and tip the view over, but the pitch stops short of straight
  // down.
  for (int i = 0; i < 9; ++i) Drag(MouseButton::Right, {0, 200});
  EXPECT_NEAR(Degrees(camera.pitch), 88.2f, 1e-3);

  EXPECT_EQ(Drag(MouseButton::Left, {50, 50}, DragStyle::TurnOnly), LeftClicked);
  EXPECT_EQ(camera.focus, Vector3{});
}

TEST_F(CameraTest, PansByStyleAndStaysOverTheGround) {
  // Reset also clears the focus, so each result is the way panned by this one drag.
  const auto pan = [&](MouseButton button, DragStyle style, float distance = 100) {
    camera.Reset(kPi / 2, kPi / 6, distance);  // Facing north.
    Drag(button, {100, -200}, style);
    return camera.focus;
  };
  // At distance 100 a pixel pans by 0.1, so {100, -200} goes 10 east and 20 north along the
  // ground.
  EXPECT_THAT(pan(MouseButton::Left, DragStyle::GroundPlane), IsAt(Vector3{10, 0, 20}));
  // Here the focus goes against the pointer. Looking 30 degrees down, the view's up axis is {0,
  // 0.866, 0.5}, and -20 times that gives -17.32 and -10.
  EXPECT_THAT(pan(MouseButton::Left, DragStyle::ViewPlane), IsAt(Vector3{-10, -17.32f, -10}));
  EXPECT_THAT(pan(MouseButton::Middle, DragStyle::EdgePan), IsAt(Vector3{10, 0, 20}));
  // The first drag takes y from 240 to 40, short of the edge, so nothing pans.
  Pointer.position = {320, 240};
  EXPECT_THAT(pan(MouseButton::Left, DragStyle::EdgePan), IsAt(Vector3{}));
  EXPECT_THAT(pan(MouseButton::Left, DragStyle::EdgePan), IsAt(Vector3{0, 0, 2}));  // Now it reaches the top.

  script::KeyDown(Key::LeftCtrl);
  // The pan grows with the distance, so from 5000 away 200 pixels would go 1000 or more; the focus
  // stops at the edge of the ground, which is centred on the origin.
  EXPECT_EQ(pan(MouseButton::Left, DragStyle::GroundPlane, 5000).z,
            CurrentScene->SurfacePlugin()->SizeZ() / 2);
}

TEST_F(CameraTest, ZoomsWithinItsLimits) {
  script::TurnWheel(1);
  EXPECT_EQ(Frame(), Zoomed);
  EXPECT_FLOAT_EQ(camera.dist, 200 * (1 - 0.012f));

  camera.fieldOfView = Radians(47);
  script::KeyDown(Key::LeftShift);
  script::Tap(Key::LeftCtrl, Key::PageUp);
  Frame();
  EXPECT_NEAR(Degrees(camera.fieldOfView), 40, 1e-3);
  script::KeyUp(Key::LeftShift);

  camera.fieldOfView = Radians(22.5f);
  script::KeyDown(Key::PageUp);
  for (int frame = 0; frame < 1000; ++frame) Frame();
  // However long the key is held, the distance stops at about 4.16 for this field of view.
  EXPECT_NEAR(camera.dist, 2 / 0.4802f, 1e-2);
  script::KeyUp(Key::PageUp);
  // Idle frames let what is left of the zoom run out, so that a distance set directly then stays.
  for (int frame = 0; frame < 30; ++frame) Frame();
  camera.dist = 50;
  Frame();
  EXPECT_NEAR(camera.dist, 50, 1e-2);
}

TEST_F(CameraTest, FollowsAModelUntilItIsDeleted) {
  CStruct& church = builder.AddStruct("Church", {{20, 0, 0}});
  const auto moveTo = [&](Vector3 position, Vector3 direction) {
    church.SetPose(position, direction, kAxisY);
    builder.Layout().Step(1);
    Frame();
    return church.state.frames[0].GetWorldCenter();
  };
  Follow(church);
  ASSERT_EQ(camera.TrackTarget().Model(), &church);
  const Vector3 center = moveTo({20, 0, 0}, kAxisZ);
  EXPECT_THAT(camera.Eye() - center, IsAt(Vector3{-100, 141.42f, 100}));

  // Measured against the model, the view turns with it.
  script::Tap(Key::Home);
  Frame();
  const Vector3 turned = moveTo({20, 0, 0}, kAxisX);
  // The model turned from z to x, and the eye's offset went round with it, from {-100, 100} to
  // {100, 100} in x and z.
  EXPECT_THAT(camera.Eye() - turned, IsAt(Vector3{100, 141.42f, 100}));

  // From a fixed eye, AutoZoom keeps it the same size. Right below the eye there is no heading.
  script::Tap(Key::LeftCtrl, Key::Home);
  script::Tap(Key::End);
  Frame();
  const Vector3 eye = camera.Eye();
  // This puts the centre exactly below the eye and 41.42 higher, so 100 away instead of 200, which
  // makes the zoom ratio 2.
  moveTo(Vector3{20, 0, 0} + Vector3{eye.x - turned.x, 41.42f, eye.z - turned.z}, kAxisX);
  EXPECT_EQ(camera.Eye(), eye);
  EXPECT_NEAR(CameraZoomRatio, 2, 1e-3);
  EXPECT_TRUE(std::isfinite(camera.head + camera.pitch));

  CurrentScene->DeleteStruct(&church);
  Frame();
  EXPECT_FALSE(camera.TrackTarget());
  EXPECT_NEAR(CameraZoomRatio, 2, 1e-3);
}

TEST_F(CameraTest, FollowsIntoAnotherScene) {
  CScene& home = *CurrentScene;
  const CStruct& church = builder.AddStruct("Church", {});
  Follow(church);
  const PickedModel picked = camera.TrackTarget();
  // The target stands in the first scene, so the next frame has to go back there and take the
  // distance and the target along.
  builder.AddScene("Away").Camera().SetTrackTarget(picked);
  CurrentCamera->dist = 77;
  Frame();
  EXPECT_EQ(CurrentScene, &home);
  EXPECT_EQ(CurrentCamera, &camera);
  EXPECT_EQ(camera.dist, 77);
  EXPECT_EQ(camera.TrackTarget().Model(), &church);
}

TEST_F(CameraTest, ShiftsTheEyeAndProjectsCaptureTiles) {
  camera.Reset(kPi / 2, 0);
  const ScopedValue shift(StereoEyeShift, 3);
  camera.UpdateView(PreviewLight::No);
  EXPECT_THAT(GetViewEye(), IsAt(Vector3{3, 0, -200}));

  const ScopedValue topRightQuarter(HighQualityCaptureState,
                                    {.active = true, .left = 0, .bottom = 0, .tileCount = 2});
  camera.UpdateView(PreviewLight::No);
  const Vector3 ahead{0, 0, 100};
  // A point straight ahead is the middle of the whole picture, which is the lower left corner of
  // its top right quarter.
  EXPECT_THAT(ProjectPoint(ahead, ProjectionMatrix), IsAt(Vector3{-1, -1, 0.995f}));
  const auto& moved = HighQualityCaptureState.projections[0];
  EXPECT_NEAR(ProjectPoint(ahead, moved[0]).x - ProjectPoint(ahead, moved[1]).x, 2.0 / 512, 1e-5);
}

TEST(Helpers3DTest, FindsWhereTwoLinesPass) {
  Vector3 a{7, 7, 7}, b = a;
  // Parallel lines have no single closest pair: the result is true and both points stay as they
  // were.
  EXPECT_TRUE(ClosestPointsOfLines(a, b, {}, kAxisX, kAxisY, -kAxisX));
  EXPECT_EQ(a, (Vector3{7, 7, 7}));
  // The second line passes {3, 2, 0} five units before its start, 2 above the first line.
  EXPECT_FALSE(ClosestPointsOfLines(a, b, {-5, 0, 0}, kAxisX, {6, 2, 4}, {0.6f, 0, 0.8f}));
  EXPECT_THAT(a, IsAt(Vector3{3, 0, 0}));
  EXPECT_THAT(b, IsAt(Vector3{3, 2, 0}));
}

}  // namespace
}  // namespace maravel
