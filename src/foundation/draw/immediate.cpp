/*
 * Each shape is worked out as a small array of vertices on the stack and passed to Device->Draw in
 * a single call, except the rectangle outline, which is four lines. The type of the vertices tells
 * the device which format it gets. Four-cornered shapes mostly go through DrawFan, which asks a
 * callback for corners 0 to 3, so position, colour and texture coordinates must follow the same
 * clockwise order. Textured shapes read TextureWindow at the time of the call, so it must be set
 * beforehand.
 */
#include "foundation/draw/immediate.h"

#include "foundation/device/device.h"
#include "foundation/device/texture_window.h"

namespace maravel {
namespace {

constexpr int kCircleSides = 36;

// Four of anything, clockwise from the top left.
template <class T>
using Corners = std::array<T, 4>;

Vector2 PixelCenter(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

Corners<Vector2> CornersOf(float left, float top, float right, float bottom) {
  return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
}

// Pixel centres lie on integers, so edges lie half a pixel before them.
Corners<Vector2> PixelEdges(int x1, int y1, int x2, int y2) {
  // A rectangle from 0 to 4 gets edges at -0.5 and 3.5 and so covers the centres 0, 1, 2 and 3.
  // Two rectangles that share a coordinate meet without a gap or an overlap.
  return CornersOf(x1 - 0.5f, y1 - 0.5f, x2 - 0.5f, y2 - 0.5f);
}

Corners<Vector2> WindowCorners() {
  return CornersOf(TextureWindow.u0, TextureWindow.v0, TextureWindow.u1, TextureWindow.v1);
}

template <class MakeVertex>
void DrawFan(MakeVertex corner) {
  Device->Draw(Primitive::TriangleFan, std::array{corner(0), corner(1), corner(2), corner(3)});
}

Vector3 RimPoint(Vector3 center, float radius, int step, int sides) {
  // The remainder brings the last step back to angle 0, so the closing point equals the first
  // exactly; step 36 of 36 computed as a full turn would be slightly off.
  const float angle = static_cast<float>(step % sides) * (kTwoPi / static_cast<float>(sides));
  return center + Vector3{std::cos(angle), std::sin(angle), 0} * radius;
}

template <int kSides>
void FillPolygon(Vector3 center, float radius, Color centerColor, Color rimColor) {
  // The centre, one point for each side and the first rim point again: 8 vertices for a hexagon.
  std::array<WorldVertex, kSides + 2> fan{{{center, centerColor}}};
  // Counting down runs the rim clockwise as seen from -z, which makes the shape face that way.
  for (int i = 0; i <= kSides; ++i) fan[i + 1] = {RimPoint(center, radius, kSides - i, kSides), rimColor};
  Device->Draw(Primitive::TriangleFan, fan);
}

}  // namespace

void DrawLine2D(int x1, int y1, int x2, int y2, Color color1, Color color2) {
  const ScreenVertex ends[] = {{PixelCenter(x1, y1), color1},
                               {PixelCenter(x2, y2), color2 ? color2 : color1}};
  Device->Draw(Primitive::Lines, ends);
}

void DrawRect2D(int x1, int y1, int x2, int y2, Color color) {
  // The far edges are exclusive, so the last column and row lie one before them. Each line leaves
  // out its last pixel and the next one starts on it, so the corners are drawn once, which matters
  // when the colour is blended.
  const int right = x2 - 1, bottom = y2 - 1;
  DrawLine2D(x1, y1, x1, bottom, color);
  DrawLine2D(x1, bottom, right, bottom, color);
  DrawLine2D(right, bottom, right, y1, color);
  DrawLine2D(right, y1, x1, y1, color);
}

void FillRect2D(int x1, int y1, int x2, int y2, Color color) {
  const auto edges = PixelEdges(x1, y1, x2, y2);
  DrawFan([&](int i) { return ScreenVertex{edges[i], color}; });
}

void FillGradientRect2D(int x1, int y1, int x2, int y2, const std::array<Color, 4>& colors) {
  const auto edges = PixelEdges(x1, y1, x2, y2);
  // Every corner gets the same texture coordinates, so a texture that is still set contributes a
  // single spot and not an image.
  DrawFan([&](int i) { return TexturedScreenVertex{edges[i], colors[i], {}}; });
}

void DrawTexturedRect2D(int x1, int y1, int x2, int y2, Color color) {
  const auto edges = PixelEdges(x1, y1, x2, y2), uv = WindowCorners();
  DrawFan([&](int i) { return TexturedScreenVertex{edges[i], color, uv[i]}; });
}

void DrawTexturedRect2DAlt(int x1, int y1, int x2, int y2, Color color) {
  const auto edges = PixelEdges(x1, y1, x2, y2), uv = WindowCorners();
  // Corner 0, the top left, takes the window's bottom left, uv[3], and corner 1, the top right,
  // takes its top left, uv[0]: a quarter turn clockwise.
  DrawFan([&](int i) { return TexturedScreenVertex{edges[i], color, uv[(i + 3) % 4]}; });
}

void DrawLine3D(Vector3 from, Vector3 to, Color color1, Color color2) {
  const WorldVertex ends[] = {{from, color1}, {to, color2 ? color2 : color1}};
  Device->Draw(Primitive::Lines, ends);
}

void DrawWireBox3D(const BoxCorners& corners, Color color) {
  // Read in pairs, these are the 12 edges of the box. The two indices of a pair differ in one bit,
  // since an edge changes one coordinate: 0 and 4 differ in x, 1 and 3 in y, 0 and 1 in z.
  constexpr std::array kEnds = {0, 4, 1, 5, 3, 7, 2, 0, 0, 1, 1, 3, 3, 2, 2, 6, 6, 4, 4, 5, 5, 7, 7, 6};
  std::array<WorldVertex, kEnds.size()> lines;
  for (std::size_t i = 0; i < kEnds.size(); ++i) lines[i] = {corners[kEnds[i]], color};
  Device->Draw(Primitive::Lines, lines);
}

void DrawQuadOutline3D(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Color color) {
  // The first point comes again at the end because a strip does not close itself.
  const WorldVertex strip[] = {{p0, color}, {p1, color}, {p2, color}, {p3, color}, {p0, color}};
  Device->Draw(Primitive::LineStrip, strip);
}

void FillQuad3D(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Color color) {
  const Corners<Vector3> points{p0, p1, p2, p3};
  DrawFan([&](int i) { return WorldVertex{points[i], color}; });
}

void DrawTexturedQuad3D(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Color color) {
  const Corners<Vector3> points{p0, p1, p2, p3};
  const auto uv = WindowCorners();
  DrawFan([&](int i) { return TexturedWorldVertex{points[i], color, uv[i]}; });
}

void DrawTexturedQuad3D2(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Color color) {
  const Corners<Vector3> points{p0, p1, p2, p3};
  const auto uv = WindowCorners(), whole = CornersOf(0, 0, 1, 1);
  // The first set of coordinates follows TextureWindow, the second runs from 0 to 1 whatever the
  // window is.
  DrawFan([&](int i) { return TwoLayerWorldVertex{points[i], color, uv[i], whole[i]}; });
}

void FillHexagon3D(Vector3 center, float radius, Color centerColor, Color rimColor) {
  FillPolygon<6>(center, radius, centerColor, rimColor);
}

void DrawCircle3D(Vector3 center, float radius, Color color) {
  std::array<WorldVertex, kCircleSides + 1> strip;
  for (int i = 0; i <= kCircleSides; ++i) strip[i] = {RimPoint(center, radius, i, kCircleSides), color};
  Device->Draw(Primitive::LineStrip, strip);
}

void FillDisc3D(Vector3 center, float radius, Color centerColor, Color rimColor) {
  FillPolygon<kCircleSides>(center, radius, centerColor, rimColor);
}

void DrawLitLine(Vector3 from, Vector3 to, Color color1, Color color2) {
  // The normal points straight up at both ends. Unlike in DrawLine3D, a second colour of 0 is used
  // as it stands.
  const LitVertex ends[] = {{from, kAxisY, color1}, {to, kAxisY, color2}};
  Device->Draw(Primitive::Lines, ends);
}

void DrawQuad(const LitVertex& a, const LitVertex& b, const LitVertex& c, const LitVertex& d) {
  // Both triangles share the diagonal from a to c and keep the winding of the corners, so culling
  // treats them alike.
  Device->Draw(Primitive::Triangles, std::array{a, b, c, c, d, a});
}

void DrawTexQuad(const LitTexturedVertex& a, const LitTexturedVertex& b, const LitTexturedVertex& c,
                 const LitTexturedVertex& d) {
  Device->Draw(Primitive::Triangles, std::array{a, b, c, c, d, a});
}

std::array<TexturedWorldVertex, 6> FillTexturedRectVertices(int x1, int y1, int x2, int y2, int z,
                                                            Color color) {
  const auto at = [&](int x, int y, Vector2 uv) {
    return TexturedWorldVertex{
        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}, color, uv};
  };
  // v is 1 at y1 and 0 at y2, so the picture stands upright where y grows upward. With x1 < x2 and
  // y1 < y2 both triangles then run clockwise as seen from -z.
  return {at(x1, y1, {0, 1}), at(x1, y2, {0, 0}), at(x2, y1, {1, 1}),
          at(x2, y2, {1, 0}), at(x2, y1, {1, 1}), at(x1, y2, {0, 0})};
}

}  // namespace maravel
