/*
 * Poses, draws and picks the cars that share one plugin. The parts hold no car of their own, so a
 * pass first binds the car whose records they are to use. Control runs from axles to bodies to
 * link parts, since each joint reads its parent's current record. The preview follows the same
 * path without a car.
 */
#include "plugintypes/train/train_plugin.h"

#include "foundation/core/format.h"
#include "foundation/core/scoped_value.h"
#include "foundation/data/language.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/model_preview.h"

namespace maravel {

void CTrainPlugin::Select() {
  CurrentTrainPlugin = this;
  AnnounceSelection(*this, Format("\n%s: %.3f [m]\n%s: %.1f [km/h]", LanguageTexts.EntireLength,
                                  info_.EntireLength(), LanguageTexts.MaxVelocity, info_.maxVelocity));
}

CModelObject* CTrainPlugin::FindObject(std::string_view name) { return FindNamedObject(name); }

bool CTrainPlugin::SoundEnabled() const { return CurrentSettings.trainSound; }

void CTrainPlugin::SolveBodies() {
  // Bodies are solved in the order they were read, so one that rests on another must come after
  // it.
  for (const auto& body : bodies_) body->SolvePose();
  for (const auto& part : linkParts_) part->Update();
}

// Nothing is solved here. The parts take their records in the same order as when they were posed,
// so that each finds its own again.
void CTrainPlugin::RebindParts(ModelInstance& car) {
  Bind(car);
  for (const auto& axle : axles_) axle->AcquireTransform();
  for (const auto& body : bodies_) body->AcquireTransform();
  for (const auto& part : linkParts_) part->AcquireTransforms();
}

std::optional<CabinView> CTrainPlugin::GetCabinView(ModelInstance& car, Cabin cabin) {
  const std::optional<CJoint3D>& joint = cabin == Cabin::Front ? frontCabin_ : tailCabin_;
  // Tested before binding, so asking for a cab that does not exist leaves the current binding
  // alone.
  if (!joint) return std::nullopt;
  RebindParts(car);
  car.SetWorldMatrix();
  return CabinView{joint->parent->PointToWorld(joint->attachCoord),
                   joint->dirLink->DirectionToWorld(joint->attachDir),
                   joint->upLink->DirectionToWorld(joint->attachUp)};
}

void CTrainPlugin::BeginPass(ModelInstance& car) {
  Bind(car);
  car.SetWorldMatrix();
  ComputeCameraDistanceSwitch(car.pos);
}

void CTrainPlugin::PoseOnAxles(ModelInstance& car) {
  BeginPass(car);
  // The axles were placed earlier, so they only take up their records again; SolveBodies then
  // builds on those.
  for (const auto& axle : axles_) axle->AcquireTransform();
  SolveBodies();
}

// The car is null in the preview, which has no instance to draw for.
void CTrainPlugin::DrawParts(ModelInstance* car) {
  BindAnimationStates(car);
  BindTransformPool(car);
  for (const auto& axle : axles_) axle->Draw();
  for (const auto& body : bodies_) body->Draw();
  for (const auto& part : linkParts_) part->Draw();
  UpdateInstanceEffects(car, EffectPhase::Draw);
}

void CTrainPlugin::TestPickInstance(ModelInstance& car) {
  BeginPass(car);
  for (const auto& axle : axles_) axle->TestPick();
  for (const auto& body : bodies_) body->TestPick();
  for (const auto& part : linkParts_) part->TestPick();
}

void CTrainPlugin::RenderInstance(ModelInstance& car, const std::function<void()>& placeAxles) {
  BeginPass(car);
  if (SpeedFactor == 0) {
    // Posing again while the simulation is held must not move animations on. The flag returns to
    // its earlier value at the end of the block, before drawing.
    const ScopedValue held(AnimationAdvance, false);
    placeAxles();
    // This binds the car once more, so the pose does not depend on what placeAxles left bound.
    PoseOnAxles(car);
  }
  DrawParts(&car);
}

void CTrainPlugin::AnimateInstance(ModelInstance& car) {
  PoseOnAxles(car);
  UpdateInstanceEffects(&car, EffectPhase::Update);
}

void CTrainPlugin::PoseForPreview(float offset, bool reversed) {
  // A binding to this plugin is kept, and with it the switch values that the caller has bound.
  if (Bound.plugin != this) Bound = {};
  BindTransformPool(nullptr);
  BindObjectStates(nullptr);
  // The value is shared by all cars; one left over from a running car would make the preview lean.
  CarTiltAcceleration = {};
  for (const auto& axle : axles_) axle->Pose(offset, reversed);

  // Before the bodies are solved, for the parts that hang on the car itself.
  const auto positionOf = [](const auto& axle) { return axle->CurrentFrame().GetTranslation(); };
  const Vector3 middle =
      axles_.empty() ? Vector3{} : (positionOf(axles_.front()) + positionOf(axles_.back())) / 2;
  // Follows the axles' placing, which gives the midpoint, and precedes SolveBodies, where joints
  // may read this frame.
  ModelRoot.SetPosition(middle, kAxisZ, kAxisY);
  ComputeCameraDistanceSwitch(middle);

  SolveBodies();
  DrawParts(nullptr);
}

void DrawTrainPreview() {
  if (BeginModelPreview(CurrentTrainPlugin)) CurrentTrainPlugin->PoseForPreview(0, false);
}

}  // namespace maravel
