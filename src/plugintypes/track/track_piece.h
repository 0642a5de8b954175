// A short stretch of track, wire or pier shaft, given by the planes of its cross-section at both ends.
// Everything that a track part draws is laid out piece by piece.
#pragma once

#include "platform/math/vector.h"

namespace maravel {

// The axes of a tapered pier are longer than 1.
struct SectionFrame {
  Vector3 position, right = kAxisX, up = kAxisY;

  bool operator==(const SectionFrame&) const = default;
  Vector3 Direction(Vector2 v) const { return v.x * right + v.y * up; }
  Vector3 Point(Vector2 p) const { return position + Direction(p); }
};

inline SectionFrame Between(const SectionFrame& a, const SectionFrame& b, float t) {
  return {Lerp(a.position, b.position, t), Lerp(a.right, b.right, t), Lerp(a.up, b.up, t)};
}

struct PieceEnd {
  SectionFrame canted;
  SectionFrame level;  // As it would lie without cant.
  Vector3 direction = kAxisZ;

  // For wires, shafts and previews.
  static PieceEnd Uncanted(const SectionFrame& frame, Vector3 direction) { return {frame, frame, direction}; }
  // For track: the level frame follows from the direction.
  static PieceEnd Canted(const SectionFrame& frame, Vector3 direction) {
    const Vector3 right = Normalize(Cross(kAxisY, direction));
    return {frame, {frame.position, right, Normalize(Cross(direction, right))}, direction};
  }

  bool operator==(const PieceEnd&) const = default;
  const SectionFrame& Frame(bool ignoreCant) const { return ignoreCant ? level : canted; }
};

struct TrackPiece {
  PieceEnd start, end;
  float length = 0;

  // Along the z axis, as the previews lie.
  static TrackPiece Straight(Vector3 from, float length) {
    return {PieceEnd::Uncanted({from}, kAxisZ), PieceEnd::Uncanted({from + kAxisZ * length}, kAxisZ), length};
  }

  bool operator==(const TrackPiece&) const = default;
};

// Whether a piece begins or ends a run, where its shadow must be closed. By default it stands
// alone.
struct RunEnds {
  bool first = true, last = true;
};

enum class SweepMode {
  Build,      // Into the plugin's buffers. Needs no device.
  Draw,       // At once, looking as the buffers do.
  Highlight,  // At once, with the caller's material, texture and world matrix.
};

}  // namespace maravel
