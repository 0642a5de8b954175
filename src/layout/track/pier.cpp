/*
 * Stands a pier between a track joint and the surface below it. Place derives the three part
 * models and the shaft from the joint, the surface height and the plugin's measures, and picking,
 * building and drawing then use these stored results. Place must therefore run again whenever one
 * of its inputs changes. Without a plugin nothing is built or drawn, and the pier is picked at its
 * joint.
 */
#include "layout/track/pier.h"

#include "foundation/draw/shadow_volume.h"
#include "layout/scene/scene.h"
#include "layout/track/picking.h"
#include "plugintypes/track/pier_plugin.h"

namespace maravel {
namespace {

// A pier's offsets count x to the left, unlike a track's.
Vector3 Offset(Vector3 local, Vector3 up, Vector3 dir) {
  return TransformByAxes(local, Cross(dir, up), up, dir);
}

Vector3 Level(Vector3 dir) { return Normalize(Vector3{dir.x, 0, dir.z}); }

Vector3 HeadPos(const PierInfo& info, const CSplitter& joint) {
  // Uses the joint's own axes, so the head's place follows a leaning track.
  return joint.pos + Offset(info.jointToHeadLocal, joint.up, joint.dir);
}

Vector3 ShaftTop(const PierInfo& info, const CSplitter& joint) {
  // From the head down, the offset uses the level direction and the vertical, so the lean does not
  // carry on into the shaft.
  return HeadPos(info, joint) + Offset(info.headToPierLocal, kAxisY, Level(joint.dir));
}

}  // namespace

CPier::CPier(CPierPlugin& plugin, const CSplitter& joint, float surfaceAlt)
    : plugin_(&plugin), joint_(joint), surfaceAlt_(surfaceAlt) {
  Place();
}

CPier::~CPier() {
  if (PierPick.found == this) PierPick.Clear();
}

std::optional<float> CPier::FindGround(CScene& scene, const CPierPlugin& plugin, const CSplitter& joint,
                                       float startAlt) {
  const Vector3 top = ShaftTop(plugin.Info(), joint);
  // The ray falls from startAlt, not from the shaft's top, so the ground found may lie above the
  // top. The height below is then negative.
  const std::optional<PickHit> ground =
      scene.IntersectSurface({top.x, startAlt, top.z}, -kAxisY, PickSides::Front);
  // With the top at 10, the ground at 7 and a least height of 4, the shaft would be 3 high, and no
  // ground is returned.
  if (!ground || top.y - ground->point.y < plugin.Info().buildMinAlt) return std::nullopt;
  return ground->point.y;
}

void CPier::Place() {
  if (!plugin_) return;
  const PierInfo& info = plugin_->Info();
  const Vector3 forward = Level(joint_.dir);
  const Vector3 top = ShaftTop(info, joint_);
  const Vector3 ground{top.x, surfaceAlt_, top.z};
  // The height is left out here, so that the base stands on the surface. It shortens the shaft
  // instead: a top at 10, a surface at 2 and a base height of 1 leave a shaft of 7.
  const Vector3 baseOffset = Offset({info.baseToPierLocal.x, 0, info.baseToPierLocal.z}, kAxisY, forward);
  models_ = {info.joint.Stand(joint_.pos, joint_.dir, joint_.up),
             info.head.Stand(HeadPos(info, joint_), forward), info.base.Stand(ground + baseOffset, forward)};
  shaft_ = plugin_->MakeShaft(top, top.y - (surfaceAlt_ + info.baseToPierLocal.y), forward);
}

void CPier::TestPick(const TrackQuery& query) {
  // Without a plugin Place returns early and the shaft has no position, so the joint stands in for
  // its middle.
  const Vector3 middle =
      plugin_ ? (shaft_.start.canted.position + shaft_.end.canted.position) / 2 : joint_.pos;
  const std::optional<float> distance = query.DistanceTo(middle);
  if (!distance) return;
  query.UpdateFlags(flags, middle);
  if (query.kind == PickKind::Point) PierPick.Offer(distance, PickRadius(middle, shaft_.length / 2), this);
}

void CPier::RebuildModels() const {
  if (plugin_) plugin_->SweepShaft(shaft_, SweepMode::Build);
}

void CPier::Draw() const {
  if (!plugin_) return;
  const Material* const highlight = HighlightOfFlags(EditRailFlags.piers, flags);
  for (const CFrame& model : models_) DrawPartModel(model, highlight);
  if (highlight) {
    PrepareHighlightSweep(flags);
    plugin_->SweepShaft(shaft_, SweepMode::Highlight);
  }
  if (ShadowPassActive || plugin_->HasIntervalModels()) plugin_->DrawShaftModels(shaft_, highlight);
  SceneShadowVolume.CloseOutlines();
}

}  // namespace maravel
