// The ways of drawing a CMesh.
#include "foundation/device/device.h"
#include "foundation/draw/mesh.h"
#include "foundation/draw/model_opacity.h"

namespace maravel {
namespace {

// Modellers give a material exactly this alpha to have it stand out in previews.
constexpr float kHighlightAlpha = 0.5f;

// The offset lies in the third row, so it is scaled by the normal's z. Models are painted to suit that.
constexpr Matrix4 kEnvMapMatrix = Matrix4::FromAxes({0.5f, 0, 0}, {0, -0.5f, 0}, {0.5f, 0.5f, 1});

float Fade() { return FadeEnabled ? FadeFactor : 1; }

bool IsHidden(const MeshSubset& subset) {
  // With both flags set the masked value is 6 and not 2, so the subset shows. A working alpha of 0
  // hides it whatever the flags say.
  return (subset.flags & (SubsetHidden | SubsetShown)) == SubsetHidden ||
         subset.workingMaterial.diffuse.a == 0;
}

Matrix4 TextureMatrix(const std::array<float, 6>& t) {
  // Coordinates are multiplied as the row (u, v, 1), so t2 and t5 go into the third row as the
  // shift: {1, 0, 0.5, 0, 1, 0} takes u from 0.25 to 0.75.
  return Matrix4::FromAxes({t[0], t[3], 0}, {t[1], t[4], 0}, {t[2], t[5], 1});
}

}  // namespace

// False when there is nothing to see.
bool CMesh::Place(const Matrix4& world) const {
  if (!geometry_) return false;
  Device->SetWorld(world);
  // The bounds are in the mesh's own space, so this test relies on the world matrix set just
  // before.
  return Device->MayBeVisible(bounds_);
}

void CMesh::DrawSubset(const MeshSubset& subset, const Material& material, const Texture* texture) const {
  if (subset.indexCount == 0) return;
  Device->SetMaterial(material);
  Device->SetTexture(texture);
  Device->Draw(Primitive::Triangles, *geometry_, subset.firstIndex, subset.indexCount);
}

void CMesh::DrawWithEffects(const MeshSubset& subset) const {
  const SubsetFlags flags = subset.flags;
  if (flags & SubsetEnvMap) {
    Device->SetStage(1, {EnvironmentTexture.get(), TextureCoordinates::CameraSpaceNormal, kEnvMapMatrix});
  }
  // No texture is given here, as DrawSubset sets it afterwards.
  if (flags & SubsetTexTransform) Device->SetStage(0, {.transform = TextureMatrix(subset.textureTransform)});
  if (flags & SubsetAlphaTest) Device->Change({.alphaTest = true, .filter = Filter::Point});

  Material material = subset.workingMaterial;
  // Fading goes into a copy, so the working material keeps the alpha that the attributes gave it.
  material.diffuse.a *= Fade();
  DrawSubset(subset, material, subset.workingTexture);

  // The next subset may lack these flags, so what they changed on the device is undone at once.
  if (flags & SubsetEnvMap) Device->SetStage(1, {});
  if (flags & SubsetTexTransform) Device->SetStage(0, {subset.workingTexture});
  if (flags & SubsetAlphaTest) {
    Device->Change({.alphaTest = false});
    ApplyTextureFilter();
  }
}

void CMesh::Draw(const Matrix4& world, MeshAttributes* attributes) {
  if (!geometry_) return;
  // Without this reset, changes from the last draw of a shared mesh would pile up: a ModelOpacity
  // of 0.5 would give alpha 0.5, then 0.25, then 0.125. The flags are not reset here.
  for (MeshSubset& subset : subsets_) {
    subset.workingMaterial = subset.material;
    subset.workingTexture = subset.texture.get();
  }
  if (attributes) attributes->ApplyAttributes(*this);
  // Comes after the attributes, which may replace the alpha. At an opacity of 0 the subsets all
  // end up hidden.
  if (ModelOpacity < 1) {
    for (MeshSubset& subset : subsets_) subset.workingMaterial.diffuse.a *= ModelOpacity;
  }

  if (!Place(world)) return;
  for (const int index : drawOrder_) {
    const MeshSubset& subset = subsets_[index];
    if (IsHidden(subset)) continue;
    // A hidden subset stays hidden under an override, and the override's alpha is not faded.
    if (OverrideMaterial) {
      DrawSubset(subset, *OverrideMaterial, nullptr);
    } else {
      DrawWithEffects(subset);
    }
  }
}

void CMesh::DrawPlain(const Matrix4& world) const {
  if (OverrideMaterial) {
    // Unlike DrawFaded, this path draws subsets of alpha 0 as well and applies no fading.
    DrawWithMaterial(world, *OverrideMaterial);
  } else {
    DrawFaded(world, 1);
  }
}

void CMesh::DrawFaded(const Matrix4& world, float factor) const {
  if (!Place(world)) return;
  for (const int index : drawOrder_) {
    const MeshSubset& subset = subsets_[index];
    Material material = subset.material;
    // Goes by the loaded alpha. When transparent subsets are shown, 0 becomes 1 and 0.5 becomes
    // the highlight's 0.7, which a factor of 0.5 with no other fading then lowers to 0.5 and 0.35.
    if (material.diffuse.a == 0) {
      if (!ShowTransparentSubsets) continue;
      material.diffuse.a = 1;
    } else if (material.diffuse.a == kHighlightAlpha && ShowTransparentSubsets) {
      material = kHighlightMaterial;
    }
    material.diffuse.a *= factor * Fade();
    DrawSubset(subset, material, subset.texture.get());
  }
}

void CMesh::DrawAmbientOnly(const Matrix4& world) const {
  if (!Place(world)) return;
  for (const int index : drawOrder_) {
    const MeshSubset& subset = subsets_[index];
    Material material = subset.material;
    // Keeps the alpha, so that the subset stays as transparent as it was loaded.
    material.diffuse = {.a = material.diffuse.a};
    DrawSubset(subset, material, subset.texture.get());
  }
}

void CMesh::DrawFlatAmbient(const Matrix4& world, float factor) const {
  if (!Place(world)) return;
  for (const int index : drawOrder_) {
    const MeshSubset& subset = subsets_[index];
    Material material = subset.material;
    material.ambient.a *= factor;
    ClampFloat(material.ambient.a, -1, 1);
    // The scaled alpha has to reach the diffuse colour too. Fade() plays no part in this pass, and
    // subsets of alpha 0 are not skipped.
    material.diffuse = material.ambient;
    DrawSubset(subset, material, subset.texture.get());
  }
}

void CMesh::DrawWithTexture(const Matrix4& world, const Texture* texture) const {
  if (!Place(world)) return;
  for (const int index : drawOrder_) DrawSubset(subsets_[index], subsets_[index].material, texture);
}

void CMesh::DrawWithMaterial(const Matrix4& world, const Material& material) const {
  if (!Place(world)) return;
  for (const int index : drawOrder_) DrawSubset(subsets_[index], material, nullptr);
}

}  // namespace maravel
