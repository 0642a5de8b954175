// A track frame: a point of the centre line, with axes that lean by the cant. Connectors have one each, and a
// rail way is a row of them.
#pragma once

#include <optional>

#include "platform/math/matrix.h"

namespace maravel {

class DataReader;
class DataWriter;

struct CSplitter {
  // The axes are orthonormal: right = up x dir.
  Vector3 pos, right = kAxisX, up = kAxisY, dir = kAxisZ;
  unsigned flags = 0;  // In a rail way, kMarked and kSelected of the span that ends here.

  // `dir` keeps its direction, and `up` is only a hint.
  static CSplitter FromAxes(Vector3 pos, Vector3 dir, Vector3 up);

  void BuildAxes(float cant);

  // These give frames without flags. `from` is the frame at t = 0, and this one that at t = 1.
  CSplitter Interpolate(const CSplitter& from, float t) const;
  CSplitter Oriented(bool reverse) const { return {pos, reverse ? -right : right, up, reverse ? -dir : dir}; }
  CSplitter Transformed(const Matrix4& matrix) const;

  // Nothing when no Splitter block stands at the cursor.
  static std::optional<CSplitter> Read(DataReader& in);
  void Write(DataWriter& out) const;
};

// `cant` is the tangent of the angle by which the frame leans to its right.
CSplitter MakeTrackFrame(Vector3 pos, Vector3 dir, float cant = 0);

// The level unit vector to the right of a direction.
inline Vector3 LevelRight(Vector3 dir) { return Normalize(Cross(kAxisY, dir)); }

}  // namespace maravel
