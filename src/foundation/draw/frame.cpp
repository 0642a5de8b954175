/*
 * A frame places a mesh it does not own: the world matrix comes from walking up the parents, and
 * the drawing methods hand that matrix to the mesh and do nothing without one. The hit tests run
 * from rough to exact: HitSphere and HitBox use only the mesh's bounds, while Pick carries the ray
 * into mesh coordinates, tests triangles there and carries the result back. DrawProjected differs
 * from the other passes in reading ProjectionMaterial, which all frames share and
 * SetProjectionColor changes.
 */
#include "foundation/draw/frame.h"

#include <algorithm>

#include "foundation/device/main_window.h"
#include "foundation/draw/triangle_tree.h"
#include "foundation/draw/view.h"

namespace maravel {
namespace {

Material ProjectionMaterial{.diffuse = {0, 0, 0, 0.5f}};

// The Möller-Trumbore test, which sees only a triangle that is wound clockwise.
std::optional<Vector3> HitFront(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, Vector3 c) {
  // u and v stay multiplied by the determinant until the return, so a miss costs no division. With
  // a determinant of 4, u = 1 and v = 2 pass because 1 + 2 <= 4, and the point is a + ab * 0.25 +
  // ac * 0.5.
  const Vector3 ab = b - a, ac = c - a, p = Cross(direction, ac);
  const float determinant = Dot(ab, p);
  // Written as a negation so that NaN is refused along with triangles seen from behind or edge-on.
  if (!(determinant > 0)) return {};
  const float u = Dot(origin - a, p);
  if (u < 0 || u > determinant) return {};
  const float v = Dot(direction, Cross(origin - a, ab));
  if (v < 0 || u + v > determinant) return {};
  return a + ab * (u / determinant) + ac * (v / determinant);
}

std::optional<PickHit> PickMesh(const CMesh& mesh, Vector3 origin, Vector3 direction, PickSides sides) {
  const auto positions = mesh.Positions();
  const auto indices = mesh.Indices();
  std::optional<PickHit> nearest;
  for (const std::size_t triangle : mesh.Tree().NearRay(origin, direction)) {
    const std::size_t i = 3 * triangle;
    const Vector3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
    std::optional<Vector3> point;
    if (sides != PickSides::Back) point = HitFront(origin, direction, a, b, c);
    // Swapping b and c reverses the winding, which lets the same test see the back. The hit still
    // reports the corners in the mesh's own order.
    if (!point && sides != PickSides::Front) point = HitFront(origin, direction, a, c, b);
    // HitFront tests the whole line, so a point behind the origin has to be dropped here.
    if (!point || !(Dot(*point - origin, direction) >= 0)) continue;
    if (!nearest || LengthSquared(*point - origin) < LengthSquared(nearest->point - origin)) {
      nearest = PickHit{*point, {a, b, c}};
    }
  }
  return nearest;
}

bool IsPointOnScreen(Vector3 point) {
  const ScreenPosition at = WorldToScreen(point);
  return !at.behind && at.x >= 0 && at.x <= static_cast<float>(ScreenWidth) && at.y >= 0 &&
         at.y <= static_cast<float>(ScreenHeight);
}

}  // namespace

BoxCorners CFrame::GetWorldBox() const {
  const auto [low, high] = mesh_ ? mesh_->Bounds() : Box{};
  const Matrix4 world = GetWorldMatrix();
  BoxCorners corners;
  // A set bit picks the low bound: corner 0 is high in x, y and z, and corner 5 (binary 101) is
  // low in x, high in y and low in z. PointsInBox and DrawWireBox3D rely on this order.
  for (int i = 0; i < 8; ++i) {
    corners[i] =
        TransformPoint({i & 4 ? low.x : high.x, i & 2 ? low.y : high.y, i & 1 ? low.z : high.z}, world);
  }
  return corners;
}

void CFrame::GetBoundingSphere(Vector3& center, float& radius) const {
  center = GetWorldPosition() + (mesh_ ? mesh_->Center() : Vector3{});
  radius = mesh_ ? mesh_->Radius() * scale_ : 0;
}

bool CFrame::HitSphere(Vector3 origin, Vector3 direction) const {
  Vector3 center;
  float radius = 0;
  GetBoundingSphere(center, radius);
  const Vector3 unit = Normalize(direction);
  // The distance is taken from the point of the ray nearest the centre. Clamping to 0 makes that
  // the origin itself when the centre lies behind, so a ray that starts inside the sphere still
  // hits.
  return mesh_ && Distance(origin + unit * std::max(Dot(center - origin, unit), 0.0f), center) <= radius;
}

bool CFrame::HitBox(Vector3 origin, Vector3 direction) const {
  if (!mesh_) return false;
  const Vector3 x = Normalize(GetWorldAxisX()), y = Normalize(GetWorldAxisY()),
                z = Normalize(GetWorldAxisZ());
  // Measuring along the frame's unit axes turns the tilted box into an upright one. Unit axes
  // carry no scale, which is why the box is multiplied by scale_ instead.
  const auto inAxes = [&](Vector3 v) { return Vector3{Dot(v, x), Dot(v, y), Dot(v, z)}; };
  const Box& box = mesh_->Bounds();
  return RayHitsBox(inAxes(origin - GetWorldPosition()), inAxes(direction),
                    {box.min * scale_, box.max * scale_});
}

bool CFrame::IsOnScreen() const {
  const BoxCorners corners = GetWorldBox();
  return IsPointOnScreen(GetWorldPosition()) || std::any_of(corners.begin(), corners.end(), IsPointOnScreen);
}

std::optional<PickHit> CFrame::Pick(Vector3 origin, Vector3 direction, PickSides sides) const {
  const Matrix4 world = GetWorldMatrix();
  // The triple product is the volume spanned by the axes; at 0 the matrix has no inverse.
  const bool flat = Dot(Cross(world.Row(0), world.Row(1)), world.Row(2)) == 0;
  if (!mesh_ || flat) return {};

  // Subtracting the position first keeps the precision of a model far from the world's origin.
  const Matrix4 inverse = Inverse(world);
  // The direction may change length on the way in, but distances along one ray keep their order,
  // so the nearest hit in mesh coordinates is also the nearest in the world.
  std::optional<PickHit> hit = PickMesh(*mesh_, TransformDirection(origin - world.Row(3), inverse),
                                        TransformDirection(direction, inverse), sides);
  if (!hit) return {};
  hit->point = TransformPoint(hit->point, world);
  for (Vector3& corner : hit->triangle) corner = TransformPoint(corner, world);
  return hit;
}

void CFrame::Draw(MeshAttributes* attributes) const {
  if (mesh_) mesh_->Draw(GetWorldMatrix(), attributes);
}

void CFrame::DrawPlain() const {
  if (mesh_) mesh_->DrawPlain(GetWorldMatrix());
}

void CFrame::DrawFaded(float factor) const {
  if (mesh_) mesh_->DrawFaded(GetWorldMatrix(), factor);
}

void CFrame::DrawAmbientOnly() const {
  if (mesh_) mesh_->DrawAmbientOnly(GetWorldMatrix());
}

void CFrame::DrawFlatAmbient(float factor) const {
  if (mesh_) mesh_->DrawFlatAmbient(GetWorldMatrix(), factor);
}

void CFrame::DrawWithTexture(const Texture* texture) const {
  if (mesh_) mesh_->DrawWithTexture(GetWorldMatrix(), texture);
}

void CFrame::DrawWithMaterial(const Material& material) const {
  if (mesh_) mesh_->DrawWithMaterial(GetWorldMatrix(), material);
}

void CFrame::DrawProjected(const Matrix4& projection) const {
  // The mesh is placed first and flattened second, so the projection works in world coordinates.
  if (mesh_) mesh_->DrawWithMaterial(GetWorldMatrix() * projection, ProjectionMaterial);
}

void SetProjectionColor(ColorF color) { ProjectionMaterial.diffuse = color; }

bool PointsInBox(const BoxCorners& box, const BoxCorners& points) {
  // Inside, a point lies between the two faces across each of the edges that meet in corner 0.
  const auto between = [&](Vector3 point, int across, int first, int second) {
    const Vector3 normal = Cross(box[first] - box[0], box[second] - box[0]);
    // Only the sign counts, so the normal needs no unit length. With faces at 0 and 4, a point at
    // 1 gives 1 * -3 and is between, one at 5 gives 5 * 1 and is not; a point on a face gives 0
    // and counts as inside.
    return Dot(point - box[0], normal) * Dot(point - box[across], normal) <= 0;
  };
  return std::any_of(points.begin(), points.end(), [&](Vector3 point) {
    // Corners 1, 2 and 4 each differ from corner 0 in one bit, so they are its neighbours along z,
    // y and x.
    return between(point, 1, 2, 4) && between(point, 2, 4, 1) && between(point, 4, 1, 2);
  });
}

}  // namespace maravel
