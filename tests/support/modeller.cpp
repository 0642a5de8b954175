/*
 * Turns positions in metres into mouse movements in pixels, worked out from the camera's distance
 * and heading, and plays them to the running program. BeginBuilding enters a mode and clicks on
 * open ground, SteerTo moves the build point by its distance from the scene's cursorPoint, and
 * ClickAtPoint clicks where it ends up. Lay and Place chain these and finish through Leave. The
 * camera and the cursor point are read afresh for each movement, so a frame has to run between one
 * movement and the next.
 */
#include "support/modeller.h"

#include <cstdlib>

#include "editor/track/build_rail_mode.h"
#include "foundation/core/scoped_value.h"
#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/device/frame_timer.h"
#include "layout/layout.h"
#include "layout/scene/scene.h"
#include "layout/track/link_check.h"
#include "plugin/world.h"
#include "support/ignored_drawing.h"
#include "support/scripted_input.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

// No screen has a window there.
Point OpenGround() { return {ScreenWidth / 3, ScreenHeight / 4}; }

// At a camera distance of 200 a pixel is 0.2 metres, so steering gets finer as the camera comes
// closer.
float MetresPerPixel() { return GetCamera()->dist / 1000; }

// The movement of the mouse that takes a point so far over the ground.
Point MouseWay(Vector3 way) {
  // Both axes are level, so any height in the way drops out. With head 0, ahead is +x: at 0.1
  // metres to the pixel, 10 metres along +x is 100 pixels up the screen, a negative y.
  const Vector3 ahead{std::cos(GetCamera()->head), 0, std::sin(GetCamera()->head)};
  return {RoundToInt(Dot(way, Cross(kAxisY, ahead)) / MetresPerPixel()),
          RoundToInt(-Dot(way, ahead) / MetresPerPixel())};
}

}  // namespace

Modeller::Modeller() { IgnoreDrawing(); }

Modeller::~Modeller() { IgnoreDrawing(false); }

void Modeller::Look(std::string_view name) {
  if (!std::getenv("MARAVEL_FRAMES")) return Frame();
  IgnoreDrawing(false);
  {
    // A second at the program's own pace: the rate is measured over half a second, and the first frames
    // after unpaced ones catch up on the clock. The top panel then reads as a user's would.
    const ScopedValue paced(PaceFrames, true);
    Frame(30);
  }
  Picture(name);
  IgnoreDrawing();
}

void Modeller::PanTo(Vector3 focus) {
  const Point way = MouseWay(focus - GetCamera()->focus);
  // A way of {3, 2} adds up to 5 and leaves the camera where it is, so the focus may stay a few
  // pixels off.
  if (std::abs(way.x) + std::abs(way.y) < 6) return;  // It would be a click.
  MoveTo(OpenGround());
  PressAt(OpenGround());
  script::MoveMouse(way);
  Frame();
  ReleaseAt(Pointer.position);
}

void Modeller::ZoomTo(float distance) {
  constexpr int kMostNotches = 500;
  MoveTo(OpenGround());
  // For a distance of 100 this stops between about 90 and 110. The notch limit ends the loop when
  // the camera cannot get there. The distance must be above zero, for it divides.
  for (int i = 0; i < kMostNotches && std::abs(GetCamera()->dist / distance - 1) > 0.1f; ++i) {
    script::TurnWheel(GetCamera()->dist > distance ? 3 : -3);
    Frame(2);
  }
  Frame(10);
}

void Modeller::BeginBuilding(ModeId mode) {
  Enter(mode);
  MoveTo(OpenGround());
  ClickAt(OpenGround());
}

void Modeller::SteerTo(Vector3 point) {
  // MouseWay ignores height, so the rise is made first, with Shift held through the frame that
  // takes the movement. The way over the ground is then measured from where that frame left the
  // cursor point.
  if (const int rise = RoundToInt((point.y - CurrentScene->cursorPoint.y) / MetresPerPixel()); rise != 0) {
    script::KeyDown(Key::LeftShift);
    script::MoveMouse({0, -rise});
    Frame();
    script::KeyUp(Key::LeftShift);
  }
  script::MoveMouse(MouseWay(point - CurrentScene->cursorPoint));
  Frame(2);
}

void Modeller::ClickAtPoint(Vector3 point) {
  SteerTo(point);
  // The pointer's own position is clicked, so that the click does not move the build point again.
  ClickAt(Pointer.position);
}

void Modeller::Leave() {
  // Stops at the neutral mode, so that no spare Escape reaches it.
  for (int i = 0; i < 2 && !IsCurrentMode(ModeId::Neutral); ++i) Tap(Key::Escape);
}

void Modeller::Lay(std::initializer_list<Vector3> clicks) {
  BeginBuilding(ModeId::BuildRail);
  for (const Vector3 point : clicks) ClickAtPoint(point);
  // A chain that still holds more than one entry has not been built yet.
  if (FindMode<CBuildRailMode>(ModeId::BuildRail)->Chain().Size() > 1) ClickAt(Pointer.position);
  Tap(Key::Delete);
  Leave();
}

void Modeller::Place(ModeId buildMode, Vector3 point) {
  BeginBuilding(buildMode);
  ClickAtPoint(point);
  Leave();
}

void Modeller::FormTrain(int cars) {
  Enter(ModeId::EditTrain);
  for (int i = 0; i < cars; ++i) Click(LanguageTexts.Add);
  Leave();
}

void Modeller::SetTrain(Vector3 point) {
  Enter(ModeId::SetTrain);
  // Brings the point into view first, since ClickWorld throws for one that is off the screen.
  PanTo(point);
  Frame();
  script::KeyDown(Key::LeftCtrl);
  ClickWorld(point);
  script::KeyUp(Key::LeftCtrl);
  Leave();
}

void Modeller::Fill(const CControl& edit, std::string_view ascii) {
  Click(edit);
  Type(ascii);
}

TrackNetwork& Modeller::Track() { return CurrentScene->Track(); }

std::string_view FindLinkFault() {
  std::vector<const TrackNetwork*> networks;
  for (const auto& scene : CurrentLayout->Scenes()) networks.push_back(&scene->Track());
  return CheckTrackLinks(networks, CurrentLayout->Warps());
}

}  // namespace maravel
