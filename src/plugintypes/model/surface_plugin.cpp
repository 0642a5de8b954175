/*
 * Adds to a structure the rectangle it covers, centred on the origin, and the tests of a ray or a
 * point against it. Both loaders fill in the size along with the surface's own mipmap setting.
 */
#include "plugintypes/model/surface_plugin.h"

#include "foundation/core/settings.h"
#include "foundation/data/language.h"
#include "plugin/model_reader.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/first_edition.h"
#include "plugintypes/model/model_preview.h"

namespace maravel {

void CSurfacePlugin::ReadTypeInfo(ModelReader& in) {
  // LoadBody has already put the structures' setting here, and this replaces it. The shadow
  // default must also be set now, before the objects are parsed.
  mipMap_ = CurrentSettings.surfaceMipMap;
  in.castShadowByDefault = false;
  in.Begin("SurfaceInfo");
  in.Read("SizeX", sizeX_);
  in.Read("SizeZ", sizeZ_);
  in.End();
}

bool CSurfacePlugin::LoadOldBody(OldFileReader& in) {
  const std::optional<float> scale = ReadOldScale(in);
  float width = 0, depth = 0;
  if (!scale || !in.ReadAll(width, depth)) return false;
  sizeX_ = *scale * width;
  sizeZ_ = *scale * depth;
  mipMap_ = CurrentSettings.surfaceMipMap;
  LoadMainObject(*scale, false);
  return true;
}

void CSurfacePlugin::Select() {
  CurrentSurfacePlugin = this;
  AnnounceSelection(*this,
                    Format("\n%s: %.1f%s%.1f [m]", LanguageTexts.Size, sizeX_, LanguageTexts.MulOp, sizeZ_));
}

bool CSurfacePlugin::SoundEnabled() const { return CurrentSettings.surfaceSound; }

std::optional<PickHit> CSurfacePlugin::HitTest(Vector3 origin, Vector3 direction, PickSides sides) {
  // The bound instance counts only when it is one of this plugin; otherwise the pool is bound to
  // none.
  BindTransformPool(Bound.plugin == this ? Bound.instance : nullptr);
  std::optional<PickHit> nearest;
  for (const auto& object : Objects()) {
    const std::optional<PickHit> hit = object->AcquireTransform().Pick(origin, direction, sides);
    // At equal distances the earlier object's hit stays.
    if (hit && (!nearest || Distance(origin, hit->point) < Distance(origin, nearest->point))) nearest = hit;
  }
  return nearest;
}

bool CSurfacePlugin::Contains(Vector3& point) const {
  const Vector3 given = point;
  // With a SizeX of 100, an x of 60 becomes 50 and the result is false, while an x of 50 stays and
  // gives true. The height is left alone.
  ClampFloat(point.x, -sizeX_ / 2, sizeX_ / 2);
  ClampFloat(point.z, -sizeZ_ / 2, sizeZ_ / 2);
  return point.x == given.x && point.z == given.z;
}

void DrawSurfacePreview() {
  if (BeginModelPreview(CurrentSurfacePlugin)) CurrentSurfacePlugin->DrawPreview({}, kAxisZ, kAxisY);
}

}  // namespace maravel
