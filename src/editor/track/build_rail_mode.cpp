/*
 * Lays a chain of track points and builds it. While dragging_ is set, each frame moves the chain's
 * last point to the build point or a nearby track end, and then a click or key extends, shortens,
 * finishes or restarts the chain. Stopping with Escape keeps the chain, so the next starting click
 * resumes it. The chain can also be emptied from outside, by a scene change or by watch_, so
 * HandleInput checks it before laying.
 */
#include "editor/track/build_rail_mode.h"

#include "editor/browser/railway_option.h"
#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "foundation/device/input.h"
#include "layout/editing.h"
#include "layout/frame_state.h"
#include "layout/lockstep.h"
#include "layout/scene/scene.h"
#include "layout/track/picking.h"
#include "layout/track/track_laying.h"
#include "plugin/world.h"
#include "plugintypes/track/layer_plugins.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/pole_plugin.h"
#include "shell/coord_option.h"
#include "shell/mode_bar.h"
#include "ui/overlay_areas.h"
#include "ui/paint.h"
#include "ui/pointer.h"
#include "ui/text_edit.h"

namespace maravel {
namespace {

constexpr Color kFadedWindow = 0x80FFFFFF;
constexpr Color kWarningColor = 0xFFFFFF00;

template <class Plugin>
void WarnOfMismatch(const Plugin* plugin, const TrackBundle& laid, const std::string& caution, int y) {
  // With no plugin chosen there is nothing to compare. The interval matters only when the counts
  // agree and there is more than one track, so a plugin gets at most one warning.
  if (!plugin) return;
  const TrackBundle& made = plugin->Tracks();
  const bool sameCount = made.trackNum == laid.trackNum;
  if (sameCount && (!laid.IsMultiple() || made.trackInterval == laid.trackInterval)) return;
  const std::string& mismatch =
      sameCount ? LanguageTexts.MismatchedTrackInterval : LanguageTexts.MismatchedTrackNum;
  PaintOverlayText(Format("%s %s", caution, mismatch), {4, y}, kWarningColor, {.shadow = kBlack});
}

void DrawMismatchWarnings(const TrackOptions& options) {
  WarnOfMismatch(options.plugins.girder, options.tracks, LanguageTexts.Caution_Girder, 84);
  WarnOfMismatch(options.plugins.pier, options.tracks, LanguageTexts.Caution_Pier, 100);
  WarnOfMismatch(options.plugins.pole, options.tracks, LanguageTexts.Caution_Pole, 116);
}

}  // namespace

CBuildRailMode::CBuildRailMode() {
  // The handler captures this object, so the destructor has to take it away again.
  OnSceneMadeCurrent = [this] { chain_.Clear(); };
}

CBuildRailMode::~CBuildRailMode() { OnSceneMadeCurrent = nullptr; }

void CBuildRailMode::ReadSettings(DataReader* in) {
  if (in) ReadRailwayMode(*in);
}

void CBuildRailMode::WriteSettings(DataWriter& out) { WriteRailwayMode(out); }

void CBuildRailMode::OnActivate() {
  RailwayOption->SwitchContext(RailwayOptionContext::Building, root_);
  root_.AddChild(&CoordOption->window);
  RailWorldPick.Clear();
}

// Only the tracks are fixed when laying starts. The plugins and the other two options are read on
// each call, so a change made later still affects the preview and the build.
TrackOptions CBuildRailMode::Options() const {
  return {.plugins = GetRailwayOption(),
          .tracks = tracks_,
          .liftRailSurface = CurrentRailwayOptions.liftRailSurface,
          .enableCant = CurrentRailwayOptions.enableCant};
}

void CBuildRailMode::HandleInput() {
  if (!dragging_) return WaitForStart();
  // Lay and Click rely on at least one point: Click computes Size() - 1, which would wrap around
  // on an empty chain.
  dragging_ = !chain_.IsEmpty();
  if (dragging_) Lay();
}

void CBuildRailMode::WaitForStart() {
  RailWorldPick.Clear();
  if (ProcessWidgets()) return;
  const CameraInput input = GetCamera()->ProcessInput(DragStyle::GroundPlane);
  if (input == CameraInput::LeftClicked && !ActiveSession) {
    dragging_ = true;
    Pointer.Center();
    // A chain kept since Escape goes on from its last point. Only an empty one needs a first
    // point.
    if (chain_.IsEmpty()) chain_.Add(buildPoint_);
    tracks_ = ValidateRailwayOption();
  } else if (input == CameraInput::None && IsEscapeForScreen()) {
    ReturnToNeutral();
  }
}

void CBuildRailMode::Lay() {
  FollowBuildPoint();
  switch (GetCamera()->ProcessInput(DragStyle::TurnOnly)) {
    case CameraInput::LeftPressed: return Click();
    // This may remove the only point. The next frame then finds the chain empty and stops laying.
    case CameraInput::RightClicked: return chain_.RemoveLast();
    case CameraInput::None: return HandleLayingKeys();
    default: return;
  }
}

// Track within reach draws the last point to itself, unless Space is held.
void CBuildRailMode::FollowBuildPoint() {
  CurrentScene->SnapToSurface(buildPoint_, GetAltOptionMask());
  RailWorldPick.Clear();
  if (!IsKeyDown(Key::Space)) CurrentScene->Track().SelectNear(buildPoint_);

  const CTrackNode node = RailWorldPick ? RailWorldPick.found : CTrackNode{};
  if (chain_.AttachTrackEnd(node, tracks_.trackNum) && node.IsAttached()) return;
  // Reached when no track is near or the chain has refused the end. Clearing the pick leaves only
  // an end that the point is attached to.
  RailWorldPick.Clear();
  chain_.Current().SetPosition(buildPoint_, {});
}

void CBuildRailMode::HandleLayingKeys() {
  if (IsKeyPressed(Key::Escape)) {
    dragging_ = false;
  } else if (IsEnterPressed()) {
    Click();
  } else if (IsKeyPressed(Key::Backspace)) {
    chain_.RemoveLast();
  } else if (IsKeyPressed(Key::Delete)) {
    // With several points this starts over from a single one at the build point. With one point it
    // empties the chain, which ends the laying in the next frame.
    chain_.Size() > 1 ? RestartChain() : chain_.Clear();
  }
}

// The chain is finished when its last point has all its tracks attached, or when it lies close to
// the point before it, as on a second click in the same place. A single point never finishes it,
// so the first click always goes to AddStep.
void CBuildRailMode::Click() {
  const std::size_t last = chain_.Size() - 1;
  const bool finished = last > 0 && (chain_.Current().IsFullyAttached(tracks_.trackNum) ||
                                     chain_.IsNearNext(last - 1, tracks_.trackNum));
  if (!finished) return AddStep();
  if (chain_.EndIndex(tracks_.trackNum) == 0) return;  // It has not left its head yet.
  BuildChain(chain_, Options());
  // Building edits the track, which can make watch_ empty the chain. Restarting leaves exactly one
  // point either way, so laying goes on.
  RestartChain();
}

// Once one track is attached at a point, each of the others must be before the chain goes on.
void CBuildRailMode::AddStep() {
  CTrackCursor& point = chain_.Current();
  if (!point.IsAttaching() || point.IsFullyAttached(tracks_.trackNum)) {
    chain_.Add(buildPoint_);
  } else if (std::ssize(point.ends) < tracks_.trackNum) {
    // Opens a slot for the next track. With two tracks, the click on the first end adds a second
    // slot, and the chain goes on once that one is attached too. With all slots open but not all
    // attached, a click does nothing.
    point.ends.emplace_back();
  }
}

void CBuildRailMode::RestartChain() {
  chain_.Clear();
  chain_.Add(buildPoint_);
}

void CBuildRailMode::DrawStatus() {
  if (DisplayMode != DisplayLevel::Full) return;
  RailwayOption->frameColor = dragging_ ? kFadedWindow : kWhite;
  if (dragging_) DrawPickedWarpEnds();
  DrawGridAtPoint();
  const TrackOptions options = Options();
  // Drawn even when not laying, since a chain kept after Escape can still be resumed.
  chain_.Draw(options);
  if (dragging_) DrawMismatchWarnings(options);
}

}  // namespace maravel
