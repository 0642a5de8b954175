// Rigid parts that move through the keyframes of a small text file: the number of parts, their mesh files,
// the number of frames, and then frame by frame a line "x, y, z  qx, qy, qz, qw" for each part.
#pragma once

#include <vector>

#include "foundation/draw/frame.h"

namespace maravel {

class CKeyframeMotion {
 public:
  struct Key {
    Vector3 position;
    std::array<float, 4> rotation = {0, 0, 0, 1};  // A quaternion: x, y, z, w.
  };

  // Meshes lie beside the file. After a failure the motion is empty.
  bool Load(const Path& file);
  void Free();

  // Draws the pose and advances the time. True when a motion that does not loop has passed its end.
  bool Update(bool loop);

  static Matrix4 Interpolate(const Key& a, const Key& b, float t);

  // Relative to the root. Past the last frame a loop heads for the first; otherwise the pose holds.
  Matrix4 Pose(int part, bool loop) const;

  CFrame& Root() { return root_; }
  int PartCount() const { return static_cast<int>(parts_.size()); }
  int FrameCount() const { return frameCount_; }
  float Time() const { return time_; }
  void SetSpeed(float framesPerUpdate) { speed_ = framesPerUpdate; }

 private:
  bool Read(std::string_view text, const Path& directory);

  std::vector<CMesh> parts_;
  std::vector<Key> keys_;
  CFrame root_;
  int frameCount_ = 0;
  float time_ = 0;  // In frames.
  float speed_ = 0.05f;
};

}  // namespace maravel
