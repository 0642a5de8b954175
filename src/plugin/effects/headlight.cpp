/*
 * Turns headlights into world-space beams while instances are drawn, and draws their flares
 * together in a later pass. Beams joins the two halves: Apply fills it, DrawHeadlightBeams draws
 * and empties it, and ClearHeadlightBeams discards leftovers.
 */
#include "plugin/effects/headlight.h"

#include "foundation/device/device.h"
#include "foundation/draw/view.h"
#include "plugin/effects/lens_flare.h"
#include "plugin/model_plugin.h"
#include "plugin/model_reader.h"
#include "plugin/objects/model_object.h"
#include "plugin/world.h"

namespace maravel {
namespace {

struct Beam {
  Vector3 source, direction;
  float range;
  // Borrowed from the headlight, so the queue must be drawn or cleared before the last owner of
  // the flare goes.
  const CLensFlare* flare;
};

std::vector<Beam> Beams;

}  // namespace

std::unique_ptr<CEffectCmd> CHeadlight::Parse(ModelReader& in) {
  if (!in.TryBegin("Headlight")) return nullptr;
  auto light = std::make_unique<CHeadlight>();
  light->object_ = &in.RequireObject("AttachObject");
  light->source_ = in.Require<Vector3>("SourceCoord");
  light->direction_ = in.Require<Vector3>("Direction");
  light->maxDistance_ = in.Require<float>("MaxDistance");
  // A flare read here also becomes the one that later headlights without a LensFlare block share.
  if (CLensFlare flare; flare.Parse(in)) in.lastLensFlare = std::make_shared<CLensFlare>(std::move(flare));
  light->flare_ = in.lastLensFlare;
  in.End();
  return light;
}

void CHeadlight::Prepare(const CModelPlugin& plugin) {
  if (flare_) flare_->LoadTextures(plugin);
}

void CHeadlight::Apply(const EffectContext& context) {
  // Without a scene the beam is queued too; an instance of a scene other than the current one adds
  // none.
  if (!flare_ || (context.scene && context.scene != CurrentScene)) return;
  Beams.push_back(
      {object_->PointToWorld(source_), object_->DirectionToWorld(direction_), maxDistance_, flare_.get()});
}

void ClearHeadlightBeams() { Beams.clear(); }

void DrawHeadlightBeams() {
  Device->SetTexture(nullptr);
  Device->Change({.lighting = false, .depthWrite = false});
  const Vector3 eye = GetViewEye();
  for (const Beam& beam : Beams) {
    beam.flare->Draw({.position = beam.source,
                      .direction = beam.direction,
                      .reference = beam.source - eye,
                      .range = beam.range});
  }
  Beams.clear();
  Device->Change({.lighting = true, .depthWrite = true});
}

}  // namespace maravel
