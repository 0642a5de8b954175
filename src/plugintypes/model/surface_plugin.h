// The ground of a scene: a structure that covers a known rectangle about the origin, and can tell where a
// ray meets it.
#pragma once

#include "plugintypes/model/struct_plugin.h"

namespace maravel {

class CSurfacePlugin final : public CStructPlugin {
 public:
  static constexpr PluginType kType{"Surface", "Surface2.txt", "Default", "Surface.txt"};

  explicit CSurfacePlugin(std::string directoryName) : CStructPlugin(std::move(directoryName), kType) {}

  void Select() override;
  bool SoundEnabled() const override;

  float SizeX() const { return sizeX_; }
  float SizeZ() const { return sizeZ_; }

  // The nearest hit on the bound instance, as it was last posed.
  std::optional<PickHit> HitTest(Vector3 origin, Vector3 direction, PickSides sides = PickSides::Front);

  // Pulls x and z back into the rectangle. True when the point was inside or on the border.
  bool Contains(Vector3& point) const;

 private:
  void ReadTypeInfo(ModelReader& in) override;
  bool LoadOldBody(OldFileReader& in) override;

  float sizeX_ = 0, sizeZ_ = 0;
};

// The current surface plugin, unless a folder is chosen in its place.
void DrawSurfacePreview();

}  // namespace maravel
