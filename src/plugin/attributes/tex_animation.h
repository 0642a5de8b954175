// The DefineAnimation block: a named loop of frames, each a texture and perhaps a transform of it. The
// plugin owns the animation; every instance has its own place in it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/draw/texture_cache.h"
#include "plugin/attributes/tex_anim_state.h"
#include "plugin/attributes/texture_transform.h"

namespace maravel {

class CPlugin;
class ModelReader;

struct CTexAnimFrame {
  int duration;       // Steps, at least 1.
  std::size_t image;  // Thousands of frames may share one.
  std::optional<TextureTransform> transform;
};

class CTexAnimation {
 public:
  explicit CTexAnimation(std::string name) : name_(std::move(name)) {}

  // Null when no DefineAnimation block stands at the cursor.
  static std::unique_ptr<CTexAnimation> Parse(ModelReader& in);
  void LoadTextures(const CPlugin& plugin);

  const std::string& Name() const { return name_; }

  // Lets a state catch up with its time, and makes its frame the current one. Without a state, a preview's
  // own moves on by one step.
  void Advance(TexAnimState* instanceState);

  // Shows the current frame on a material.
  void Apply(MeshSubset& subset) const;

 private:
  struct ImageFile {
    std::string name;
    TextureHandle texture{};
  };

  // One statement, which may stand for many frames. False when there is none.
  bool ReadFrames(DataReader& in);

  std::string name_;
  std::vector<ImageFile> images_;
  std::vector<CTexAnimFrame> frames_;
  std::int64_t totalDuration_ = 0;
  int currentFrame_ = 0;
  TexAnimState ownState_;
};

}  // namespace maravel
