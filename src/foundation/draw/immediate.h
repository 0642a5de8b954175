// Small shapes drawn at once. The caller prepares texture, render state and world matrix; nothing here
// changes them. Screen rectangles cover x1 <= x < x2, y1 <= y < y2, and textured shapes show `TextureWindow`.
#pragma once

#include <array>

#include "platform/graphics/vertex.h"

namespace maravel {

// Bits 2, 1 and 0 of an index choose the least x, y and z.
using BoxCorners = std::array<Vector3, 8>;

// A second colour of 0 repeats the first. The last pixel is left out.
void DrawLine2D(int x1, int y1, int x2, int y2, Color color1, Color color2 = 0);
void DrawRect2D(int x1, int y1, int x2, int y2, Color color);
void FillRect2D(int x1, int y1, int x2, int y2, Color color);
// The colours go clockwise from the top left corner.
void FillGradientRect2D(int x1, int y1, int x2, int y2, const std::array<Color, 4>& colors);
void DrawTexturedRect2D(int x1, int y1, int x2, int y2, Color color = kWhite);
// With the texture turned a quarter clockwise.
void DrawTexturedRect2DAlt(int x1, int y1, int x2, int y2, Color color = kWhite);

void DrawLine3D(Vector3 from, Vector3 to, Color color1, Color color2 = 0);
void DrawWireBox3D(const BoxCorners& corners, Color color);

// Corners go clockwise from the texture's top left.
void DrawQuadOutline3D(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Color color);
void FillQuad3D(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Color color);
void DrawTexturedQuad3D(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Color color);
// The second layer spans its whole texture.
void DrawTexturedQuad3D2(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Color color);

// These lie in the plane of constant z and face -z.
void FillHexagon3D(Vector3 center, float radius, Color centerColor, Color rimColor);
void DrawCircle3D(Vector3 center, float radius, Color color);
void FillDisc3D(Vector3 center, float radius, Color centerColor, Color rimColor);

// Single elements of the batches. A lit line takes the light as level ground does.
void DrawLitLine(Vector3 from, Vector3 to, Color color1, Color color2);
void DrawQuad(const LitVertex& a, const LitVertex& b, const LitVertex& c, const LitVertex& d);
void DrawTexQuad(const LitTexturedVertex& a, const LitTexturedVertex& b, const LitTexturedVertex& c,
                 const LitTexturedVertex& d);

inline Vector3 TriangleNormal(Vector3 p0, Vector3 p1, Vector3 p2) {
  return Normalize(Cross(p1 - p0, p2 - p0));
}

// Two triangles in the plane of constant z that show a whole texture upright.
std::array<TexturedWorldVertex, 6> FillTexturedRectVertices(int x1, int y1, int x2, int y2, int z,
                                                            Color color);

}  // namespace maravel
