// Small geometric and drawing helpers that the track and the editors share: markers in the world, and lines
// and boxes on the screen at projected points.
#pragma once

#include <string_view>

#include "foundation/draw/batch.h"
#include "platform/math/matrix.h"

namespace maravel {

class CTextCache;

inline constexpr Color kCursorColor = 0xFFFF8000;

void NormalizeAxes(Matrix4& matrix);

// The directions have unit length. True when the lines are parallel, and then nothing is written.
bool ClosestPointsOfLines(Vector3& onA, Vector3& onB, Vector3 pointA, Vector3 directionA, Vector3 pointB,
                          Vector3 directionB);

// For lines that lie over everything: no texture, depth or lighting, the default material, and `world`.
// It stays so: whoever draws next sets what it needs.
void BeginOverlayLines(const Matrix4& world = IdentityMatrix);

// A fading cross at right angles to the direction. Drawn at once unless there is a batch to add it to.
void DrawMarker(Vector3 position, Vector3 direction, Color color, CLineBatch* batch = nullptr);
// A level orange cross, with BeginOverlayLines.
void DrawMarkerOverlay(Vector3 position);

// These two have a drop shadow. A second colour of 0 repeats the first.
void DrawProjectedSegment(Vector3 from, Vector3 to, Color fromColor, Color toColor = 0);
void DrawScreenBox(Vector3 position, Color color, int halfSize);

// Centred on the position, `size` units a pixel.
void DrawText3D(CTextCache& cache, Vector3 position, Vector3 along, Vector3 up, Color color,
                Color shadowColor, std::string_view text, float size);

}  // namespace maravel
