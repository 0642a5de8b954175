/*
 * Builds track frames and stores them. Frames that are blended, transformed, canted or read all
 * pass through FromAxes, which makes their axes orthonormal again.
 */
#include "layout/track/splitter.h"

#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"

namespace maravel {

CSplitter CSplitter::FromAxes(Vector3 pos, Vector3 dir, Vector3 up) {
  // No direction, or one along `up`, still has to give a frame.
  dir = Normalize(dir);
  if (dir == Vector3{}) dir = kAxisZ;
  Vector3 right = Normalize(Cross(up, dir));
  // `up` was empty or along `dir`, so the level right is used. For a vertical `dir` that is empty
  // too, and the x axis steps in.
  if (right == Vector3{}) right = LevelRight(dir);
  if (right == Vector3{}) right = kAxisX;
  return {pos, right, Normalize(Cross(dir, right)), dir};
}

void CSplitter::BuildAxes(float cant) {
  const CSplitter leaning = MakeTrackFrame(pos, dir, cant);
  right = leaning.right;
  up = leaning.up;
}

CSplitter CSplitter::Interpolate(const CSplitter& from, float t) const {
  return FromAxes(Lerp(from.pos, pos, t), Lerp(from.dir, dir, t), Lerp(from.up, up, t));
}

CSplitter CSplitter::Transformed(const Matrix4& matrix) const {
  return FromAxes(TransformPoint(pos, matrix), TransformDirection(dir, matrix),
                  TransformDirection(up, matrix));
}

std::optional<CSplitter> CSplitter::Read(DataReader& in) {
  if (!in.TryBegin("Splitter")) return std::nullopt;
  const auto pos = in.Require<Vector3>("Pos");
  const auto dir = in.Require<Vector3>("Dir");
  const auto up = in.Require<Vector3>("Up");
  in.End();
  return FromAxes(pos, dir, up);
}

// The right axis and the flags are not stored: Read derives the axis again and gives a frame
// without flags.
void CSplitter::Write(DataWriter& out) const {
  out.Begin("Splitter");
  out.Write("Pos", pos);
  out.Write("Dir", dir);
  out.Write("Up", up);
  out.End();
}

CSplitter MakeTrackFrame(Vector3 pos, Vector3 dir, float cant) {
  const CSplitter level = CSplitter::FromAxes(pos, dir, kAxisY);
  // The level axes are unit vectors at right angles, which makes `cant` a true tangent: 0.1 leans
  // by about 5.7 degrees.
  return CSplitter::FromAxes(pos, level.dir, level.up + cant * level.right);
}

}  // namespace maravel
