#include "plugintypes/track/profile_plugin.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/core/settings.h"
#include "foundation/data/data_reader.h"
#include "foundation/device/device.h"
#include "foundation/draw/shadow_volume.h"
#include "plugintypes/plugin_lists.h"
#include "plugintypes/track/profile_shadow.h"
#include "plugintypes/track/sweep.h"
#include "plugintypes/track/swept_track.h"

namespace maravel {
namespace {

// Of one model on one piece. A mistyped interval could ask for millions, every frame.
constexpr int kMaxPlacements = 50000;

// The first placement at or after 0 of those that fall every interval from `at`.
float FirstPlacementAhead(float at, float interval) {
  if (at < 0) at = std::fmod(at, interval);
  return at < 0 ? at + interval : at;
}

// A placement behind the piece goes on to the piece in closed form: a far negative Offset with a small
// Interval would otherwise take millions of steps, for every pier, every frame. Each step is `growth` times
// the one before, and `stretch` scales the next. Equal steps go straight to the first placement on the
// piece. Growing or shrinking ones go to the last placement behind it, and the loop takes the step from
// there as it always has; shrinking ones that never reach the piece stop where they would, with no stretch.
void SkipToThePiece(float& at, float& stretch, float interval, float growth) {
  if (!(at < 0)) return;
  const double step = static_cast<double>(stretch) * interval;
  if (!(step > 0)) return;  // The loop ends at once.
  if (growth == 1) {
    at = FirstPlacementAhead(at, static_cast<float>(step));
    return;
  }
  // Steps that turn back end the loop after the first, which it takes itself.
  if (!(growth > 0)) return;
  constexpr float kBehind = -std::numeric_limits<float>::denorm_min();
  const double ratio = growth, behind = -static_cast<double>(at);
  if (const double reach = step / (1 - ratio); ratio < 1 && behind >= reach) {
    at = std::min(static_cast<float>(at + reach), kBehind);
    stretch = 0;
    return;
  }
  const double steps = std::ceil(std::log1p(behind * (ratio - 1) / step) / std::log(ratio));
  if (!(steps > 1)) return;
  const double skipped = std::pow(ratio, steps - 1);
  at = std::min(static_cast<float>(at + step * (skipped - 1) / (ratio - 1)), kBehind);
  stretch = static_cast<float>(stretch * skipped);
}

// Where placing the models along that length would leave the counter.
void AdvanceCounter(CIntervalModel& entry, float length) {
  if (!(entry.interval > 0)) return;
  entry.counter = FirstPlacementAhead(entry.counter - length, entry.interval);
}

// Models stand on the piece's chord.
Vector3 PointAlong(const TrackPiece& piece, bool ignoreCant, float distance) {
  const Vector3 start = piece.start.Frame(ignoreCant).position;
  return start + distance * Normalize(piece.end.Frame(ignoreCant).position - start);
}

Box ModelOrigins(const TrackPiece& piece) {
  Box box = Box::Around(piece.start.canted.position);
  box.Include(piece.start.level.position);
  for (const bool ignoreCant : {false, true}) box.Include(PointAlong(piece, ignoreCant, piece.length));
  return box;
}

CFrame StandAlong(const TrackPiece& piece, const CIntervalModel& entry, float distance) {
  const auto forward = [&](const PieceEnd& end) {
    return entry.ignoreCant ? end.direction : Normalize(Cross(end.canted.right, end.canted.up));
  };
  const float t = distance / piece.length;
  return entry.model.Stand(
      PointAlong(piece, entry.ignoreCant, distance), Lerp(forward(piece.start), forward(piece.end), t),
      Lerp(piece.start.Frame(entry.ignoreCant).up, piece.end.Frame(entry.ignoreCant).up, t));
}

Vector3 ShaftScale(const TrackPiece& shaft, float distance, float stretch) {
  const SectionFrame &start = shaft.start.canted, &end = shaft.end.canted;
  const float t = distance / shaft.length;
  return {Lerp(Length(start.right), Length(end.right), t), Lerp(Length(start.up), Length(end.up), t),
          stretch};
}

void ForEachProfilePlugin(void (CProfilePlugin::*action)()) {
  using enum PluginKind;
  for (const PluginKind kind : {Rail, Tie, Girder, Pier, Line}) {
    for (const auto& plugin : PluginsOf(kind).Plugins()) (static_cast<CProfilePlugin&>(*plugin).*action)();
  }
}

}  // namespace

CProfilePlugin::CProfilePlugin(const PluginType& type, std::string directoryName)
    : CPlugin(type, std::move(directoryName)) {}

CProfilePlugin::~CProfilePlugin() = default;

bool CProfilePlugin::LoadBody(DataReader& in) {
  ReadInfo(in);
  content_.Read(in);
  in.RequireEndOfText();

  mipMap_ = CurrentSettings.railMipMap;
  LoadContent();
  LoadFiles();
  return true;
}

void CProfilePlugin::LoadContent() {
  for (CProfile& profile : content_.profiles) {
    if (!profile.texFileName.empty()) profile.texture = GetTexture(profile.texFileName);
  }
  for (CIntervalModel& entry : content_.intervalModels) {
    const MeshHandle& mesh = entry.model.mesh = GetMesh(entry.model.fileName);
    if (!mesh) continue;
    modelReach_ =
        std::max(modelReach_, (Length(mesh->Center()) + mesh->Radius()) * std::abs(entry.model.scale));
  }
  if (!content_.profiles.empty() || !content_.wireframes.empty())
    swept_ = std::make_unique<SweptTrack>(content_);
}

void CProfilePlugin::ResetPhases() { RestorePhases({}); }

void CProfilePlugin::SavePhases(std::vector<float>& phases) const {
  if (content_.profiles.empty() && content_.intervalModels.empty()) return;
  phases.clear();
  for (const CProfile& profile : content_.profiles) phases.push_back(profile.phase);
  for (const CIntervalModel& entry : content_.intervalModels) phases.push_back(entry.counter);
}

void CProfilePlugin::RestorePhases(std::span<const float> phases) {
  auto next = phases.begin();
  const auto take = [&](float fallback) { return next != phases.end() ? *next++ : fallback; };
  for (CProfile& profile : content_.profiles) profile.phase = take(0);
  for (CIntervalModel& entry : content_.intervalModels) entry.counter = take(entry.offset);
}

void CProfilePlugin::AdvancePhases(float length) {
  AdvanceProfiles(length);
  for (CIntervalModel& entry : content_.intervalModels) AdvanceCounter(entry, length);
}

void CProfilePlugin::AdvanceProfiles(float length) {
  for (CProfile& profile : content_.profiles) {
    const float v = profile.phase + length * profile.texVPerMeter;
    profile.phase = v - std::trunc(v);
  }
}

void CProfilePlugin::SweepPiece(TrackPiece& piece, SweepMode mode) {
  ApplyCantLift(piece);
  if (swept_) {
    switch (mode) {
      case SweepMode::Build: swept_->Add(piece); break;
      case SweepMode::Draw: DrawPiece(content_, piece); break;
      case SweepMode::Highlight: DrawPieceAsSet(content_, piece); break;
    }
  }
  // A highlighted piece shows no texture, but the next one of its track may.
  AdvanceProfiles(piece.length);
  LowerFrames(piece);
}

void CProfilePlugin::DrawIntervalModels(TrackPiece& piece, RunEnds ends, const Material* material) {
  ApplyCantLift(piece);
  if (ShadowPassActive) CastProfileShadows(content_.profiles, piece, ends);

  std::vector<CIntervalModel>& models = content_.intervalModels;
  const auto isDue = [&](const CIntervalModel& entry) { return entry.counter < piece.length; };
  if (std::any_of(models.begin(), models.end(), isDue) && ModelsMayShow(ModelOrigins(piece))) {
    PlaceModels(piece, material);
  } else {
    for (CIntervalModel& entry : models) AdvanceCounter(entry, piece.length);
  }
  LowerFrames(piece);
}

void CProfilePlugin::PlaceModels(const TrackPiece& piece, const Material* material) {
  const float taper = PierTaper();
  // One model goes on where the one before has left this. Piers are designed around that.
  float stretch = taper < 0 ? 1 - taper * piece.length : 1;
  for (CIntervalModel& entry : content_.intervalModels) {
    if (!(entry.interval > 0)) continue;
    float at = entry.counter;
    const float growth = taper * entry.interval + 1;
    SkipToThePiece(at, stretch, entry.interval, growth);
    for (int placed = 0; at < piece.length && placed < kMaxPlacements;) {
      if (at >= 0) {
        CFrame frame = StandAlong(piece, entry, at);
        if (IsPier()) frame.SetScale3(ShaftScale(piece, at, stretch));
        DrawPartModel(frame, material);
        ++placed;
      }
      const float next = at + stretch * entry.interval;
      if (!(next > at)) break;
      at = next;
      stretch *= growth;
    }
    entry.counter = at - piece.length;
  }
}

bool CProfilePlugin::MayShowAlong(const Box& box) const {
  return (ShadowPassActive && !content_.profiles.empty()) || (HasIntervalModels() && ModelsMayShow(box));
}

// A shadow may fall into view from anywhere, and a pier's models grow without a bound that we know.
bool CProfilePlugin::ModelsMayShow(const Box& origins) const {
  if (ShadowPassActive || IsPier()) return true;
  const Vector3 reach{modelReach_, modelReach_, modelReach_};
  if (Device->World() != IdentityMatrix) Device->SetWorld(IdentityMatrix);
  return Device->MayBeVisible({origins.min - reach, origins.max + reach});
}

void CProfilePlugin::ReleaseBuffers() {
  if (swept_) swept_->Begin();
}

void CProfilePlugin::RestoreBuffers() {
  if (swept_) swept_->Finish();
}

void CProfilePlugin::DrawBuffers() {
  if (!swept_) return;
  Device->Change({.lighting = true});
  Device->SetWorld(IdentityMatrix);
  swept_->Draw();
}

void ReleaseProfileBuffers() { ForEachProfilePlugin(&CProfilePlugin::ReleaseBuffers); }
void RestoreProfileBuffers() { ForEachProfilePlugin(&CProfilePlugin::RestoreBuffers); }
void DrawProfileBuffers() { ForEachProfilePlugin(&CProfilePlugin::DrawBuffers); }

}  // namespace maravel
