/*
 * Reads, loads, poses and draws one object of a plugin. The mesh's file name comes from the
 * constructor or from Parse, and Load must follow before the mesh can be drawn. The main draw
 * learns from the attributes which parts have to wait, and queues the object with the same frame;
 * DrawPass later draws those parts without taking another record.
 */
#include "plugin/objects/model_object.h"

#include <algorithm>

#include "foundation/draw/shadow_volume.h"
#include "plugin/model_plugin.h"
#include "plugin/model_reader.h"
#include "plugin/objects/deferred_draws.h"
#include "plugin/objects/pick_query.h"

namespace maravel {
namespace {

// Stands in for a scale of 0. Nothing of such a model can be seen, yet its axes keep their directions for
// whatever hangs on it, and the square of a product of two is still a normal float.
constexpr float kCollapsedScale = 1e-9f;

// Carries the attributes into the mesh's drawing. What they report gathers in `pass`, which is
// read once the draw is over.
struct AttributesInPass final : MeshAttributes {
  AttributesInPass(const CAttributeCase& list, DrawPhase phase) : attributes(list), pass{phase} {}

  void ApplyAttributes(CMesh& mesh) override { attributes.ApplyMaterial(mesh, pass); }

  const CAttributeCase& attributes;
  MaterialPass pass;
};

}  // namespace

CModelObject WorldObject("_WORLD");
CModelObject ModelRoot("_LOCAL");
CModelObject CameraObject("_CAMERA");
CModelObject SunObject("_LIGHT");

CModelObject* FindPredefinedFrame(std::string_view name) {
  for (CModelObject* frame : {&WorldObject, &ModelRoot, &CameraObject, &SunObject}) {
    if (frame->Name() == name) return frame;
  }
  return nullptr;
}

CModelObject* FindObject3D(CModelPlugin& plugin, std::string_view name) {
  // The plugin's own objects come first, so one that is named "_WORLD" hides the predefined frame.
  CModelObject* const own = plugin.FindObject(name);
  return own ? own : FindPredefinedFrame(name);
}

CModelObject::CModelObject(std::string name, std::string modelFileName, float scale)
    : name_(std::move(name)), modelFileName_(std::move(modelFileName)), model_{nullptr, scale} {}

void CModelObject::Parse(ModelReader& in) {
  in.Read("ModelFileName", modelFileName_);
  model_.scale = std::max(0.0f, in.Optional("ModelScale", 1.0f));
  turn = in.Optional("Turn", false);
  castShadow = in.Optional("CastShadow", in.castShadowByDefault);
  attributes_.ParseBody(in);
  in.plugin.AddObjectSlot();
}

void CModelObject::Load(const CModelPlugin& plugin) {
  model_.mesh = plugin.GetMesh(modelFileName_);
  drawsAttributes_ = plugin.GetEdition() == Edition::Second;
  attributes_.Prepare(plugin);
  // Reversible movers add themselves to movers_ here, so Load must run once for each object. A
  // mover listed twice would finish twice: the first call clears its forward mark, and the second
  // would then move it backwards.
  attributes_.Register(*this);
}

void CModelObject::SetFrameMesh(CFrame& frame) const {
  const ScaledMesh* const replacement = attributes_.GetModel();
  const ScaledMesh& model = replacement ? *replacement : model_;
  // A ModelScale of -2 has already become 0 in Parse, and 0 becomes 1e-9 here, which
  // DirectionToWorld can divide by. Only the size is tested, so a replacement's negative scale
  // keeps its sign.
  frame.SetMesh(model.mesh.get(), {},
                std::abs(model.scale) < kCollapsedScale ? kCollapsedScale : model.scale);
}

void CModelObject::SetPosition(Vector3 position, Vector3 direction, Vector3 up) {
  own_.SetMesh(own_.GetMesh(), position);
  own_.SetDirection(direction, up);
}

void CModelObject::TestPick() { TestPickModel(*this, AcquireTransform()); }

void CModelObject::Draw() {
  const CFrame& frame = AcquireTransform();
  frame.SetSubsetFlags(0);
  if (drawsAttributes_) {
    const MaterialPass pass = DrawWithAttributes(frame, DrawPhase::Main);
    if (pass.hasAfterShadowParts && ShadowPassActive)
      QueueDeferredDraw(DrawPhase::AfterShadows, *this, frame);
    if (pass.hasTransparentParts) QueueDeferredDraw(DrawPhase::Transparent, *this, frame);
  } else {
    frame.DrawPlain();
  }
  if (castShadow) AddShadowCaster(frame);
}

void CModelObject::DrawPass(const CFrame& frame, DrawPhase phase) const {
  // Draw starts with the flags at 0, but here all starts hidden, so that what the main pass has
  // drawn is not drawn again.
  frame.SetSubsetFlags(SubsetHidden);
  DrawWithAttributes(frame, phase);
}

MaterialPass CModelObject::DrawWithAttributes(const CFrame& frame, DrawPhase phase) const {
  AttributesInPass attributes(attributes_, phase);
  frame.Draw(&attributes);
  return attributes.pass;
}

}  // namespace maravel
