#include "ui/cursor.h"

#include <algorithm>

#include "foundation/data/data_reader.h"
#include "foundation/draw/texture_cache.h"
#include "ui/paint.h"

namespace maravel {
namespace {

// Far beyond any screen. It keeps a skin's numbers from overflowing a screen coordinate.
constexpr int kReach = 1 << 20;

Point WithinReach(Point p) { return {std::clamp(p.x, -kReach, kReach), std::clamp(p.y, -kReach, kReach)}; }

}  // namespace

void CCursor2D::Read(DataReader& in, std::string_view name) {
  *this = {};
  in.Begin(name);
  in.Read("TexFileName", fileName_);
  in.Read("ImageSize", imageSize_.x, imageSize_.y);
  frameSize_ = imageSize_;
  in.TryRead("Cursor2DSize", frameSize_.x, frameSize_.y);
  in.Read("Cursor2DHotSpot", hotSpot_.x, hotSpot_.y);
  frameCount_ = std::max(in.Optional("Cursor2DAnimNumber", 1), 1);
  const char* const durationsAt = in.Cursor();
  if (in.TryList("Cursor2DAnimFrame", durations_) && std::ssize(durations_) > frameCount_) {
    in.Seek(durationsAt);
    in.Fail();
  }
  in.End();

  frameSize_ = WithinReach(frameSize_);
  hotSpot_ = WithinReach(hotSpot_);
  drawsLeft_ = durations_.front();
}

void CCursor2D::LoadTexture(const Path& directory) { texture_ = CTextureCache::Get(directory, fileName_); }

void CCursor2D::Draw(Point position, float alpha) {
  if (std::min({imageSize_.x, imageSize_.y, frameSize_.x, frameSize_.y}) <= 0) return;
  const int framesInRow = std::max(imageSize_.x / frameSize_.x, 1);
  const float width = static_cast<float>(frameSize_.x) / imageSize_.x;
  const float height = static_cast<float>(frameSize_.y) / imageSize_.y;
  const float u = frame_ % framesInRow * width, v = frame_ / framesInRow * height;
  const Point corner = position - hotSpot_;
  PaintPicture(texture_.get(), {u, v, u + width, v + height},
               {corner.x, corner.y, frameSize_.x, frameSize_.y}, WithAlpha(kWhite, RoundToInt(alpha * 255)));
  Advance();
}

void CCursor2D::Advance() {
  if (drawsLeft_ > 1) {
    --drawsLeft_;
    return;
  }
  frame_ = (frame_ + 1) % frameCount_;
  drawsLeft_ = frame_ < std::ssize(durations_) ? durations_[frame_] : durations_.back();
}

}  // namespace maravel
