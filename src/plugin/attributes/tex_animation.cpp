/*
 * Parses an animation of a texture into a list of frames and picks the one to show. Parse calls
 * ReadFrames until no frame statement is left; a frame has a duration, an index into images_ and
 * perhaps a transform. LoadTextures then fills in the images. Advance brings a state up to date
 * and stores its frame in currentFrame_, which Apply uses, so Advance has to run for an instance
 * before Apply does.
 */
#include "plugin/attributes/tex_animation.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/data/language.h"
#include "foundation/draw/mesh.h"
#include "plugin/model_plugin.h"
#include "plugin/model_reader.h"
#include "plugin/world.h"

namespace maravel {
namespace {

// Nearly an hour at one frame a step. A single statement can ask for two thousand million.
constexpr std::size_t kMaxFrames = 100'000;

// Whether the text holds no conversions but "%%" and at most one of an integer, such as "%03d".
bool IsNumberPattern(std::string_view text) {
  const auto skip = [&](std::string_view set, std::size_t most) {
    const std::size_t count = std::min({text.find_first_not_of(set), text.size(), most});
    text.remove_prefix(count);
    return count > 0;
  };
  int conversions = 0;
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%')) {
    text.remove_prefix(at + 1);
    if (skip("%", 1)) continue;
    skip("-+ #0", 5);
    skip("0123456789", 2);
    if (skip(".", 1)) skip("0123456789", 2);
    skip("l", 1);
    // Anything else, such as "%s" or "%*d", is refused, because Format is given just one integer.
    if (!skip("diuoxX", 1)) return false;
    ++conversions;
  }
  return conversions <= 1;
}

}  // namespace

std::unique_ptr<CTexAnimation> CTexAnimation::Parse(ModelReader& in) {
  const char* const start = in.Cursor();
  const std::optional name = in.TryBeginNamed("DefineAnimation");
  if (!name) return nullptr;
  if (in.plugin.FindAnimation(*name)) FailOnName(start, LanguageTexts.OverlappedAnimation, *name);

  auto animation = std::make_unique<CTexAnimation>(*name);
  while (animation->ReadFrames(in)) continue;
  in.End();
  return animation;
}

bool CTexAnimation::ReadFrames(DataReader& in) {
  const char* const start = in.Cursor();
  std::string image;
  int count = 0, duration = 0;
  const auto add = [&](std::optional<TextureTransform> transform) {
    if (frames_.size() == kMaxFrames) throw CSynErr(start);
    // A duration of at least 1 keeps the total above zero for the modulo in Advance and lets its
    // loop make headway. The frame refers to the last image, so that has to be pushed first.
    frames_.push_back({std::max(duration, 1), images_.size() - 1, transform});
    totalDuration_ += frames_.back().duration;
  };
  // A series that would take the animation past what it may hold names the number that asks for it.
  const long long room = static_cast<long long>(kMaxFrames - frames_.size());
  const auto addSeries = [&](const auto& transformOf) {
    if (count > room) ThrowOutOfRange(start, count, 0, room);
    images_.push_back({image});
    for (int i = 0; i < count; ++i) add(transformOf(i));
  };

  int first = 0, last = 0;
  float angle = 0, turn = 0;
  Vector2 origin, scale, step;
  if (in.TryValues("Frame", image, duration)) {
    images_.push_back({image});
    add(TextureTransform::Parse(in));
  } else if (in.TryValues("NumberedFrame", image, first, last, duration)) {
    if (!IsNumberPattern(image)) throw CSynErr(start);
    // A run has |last - first| + 1 frames, so the distance must stay below room. With room 10 and
    // first 5, last may reach 14 going up or -4 going down. The wider type keeps the distance from
    // overflowing.
    const long long from = first, reach = first < last ? room - 1 : 1 - room;
    if (room > 0 && std::abs(last - from) >= room)
      ThrowOutOfRange(start, last, std::min(from, from + reach), std::max(from, from + reach));
    for (int number = first;; number += first < last ? 1 : -1) {
      images_.push_back({Format(image, number)});
      add(std::nullopt);
      // Tested before the number moves on, so last is included and never stepped past, even at the
      // limits of int.
      if (number == last) break;
    }
  } else if (in.TryValues("SlideUVFrame", image, origin.x, origin.y, step.x, step.y, count, duration)) {
    addSeries([&](int i) { return TextureTransform::Shift(origin + step * float(i)); });
  } else if (in.TryValues("TiledUVFrame", image, scale.x, scale.y, step.x, step.y, count, duration)) {
    // A step of 0.25 gives 4 columns, so frame 5 lies in column 1 of row 1, both counted from 0.
    // There is at least one column, since i is divided by it.
    const int columns = step.x != 0 ? std::max(RoundToInt(1 / step.x), 1) : 1;
    addSeries([&](int i) {
      return TextureTransform::Scale(scale, {float(i % columns) * step.x, float(i / columns) * step.y});
    });
  } else if (in.TryValues("RotationUVFrame", image, angle, turn, origin.x, origin.y, count, duration)) {
    addSeries([&](int i) { return TextureTransform::Rotate(angle + turn * float(i), origin); });
  } else {
    return false;
  }
  return true;
}

void CTexAnimation::LoadTextures(const CPlugin& plugin) {
  for (ImageFile& image : images_) image.texture = plugin.GetTexture(image.name);
}

void CTexAnimation::Advance(TexAnimState* instanceState) {
  // Just the animation's own state ticks here; a state that is passed in has to be ticked by its
  // owner.
  if (!instanceState && AnimationsLive) ownState_.Tick();
  if (frames_.empty()) return;

  TexAnimState& state = instanceState ? *instanceState : ownState_;
  const int count = static_cast<int>(frames_.size());
  if (state.frame < 0 || state.frame >= count) state = {};  // Saved with another version of the plugin.
  // Whole rounds are dropped at once, as they end where they began. With durations 10 and 20,
  // frame 0 at time 75 goes to time 15, then to frame 1 at time 5.
  if (state.time >= totalDuration_) state.time = static_cast<int>(state.time % totalDuration_);
  while (state.time >= frames_[state.frame].duration) {
    state.time -= frames_[state.frame].duration;
    if (++state.frame == count) state.frame = 0;
  }
  currentFrame_ = state.frame;
}

void CTexAnimation::Apply(MeshSubset& subset) const {
  subset.workingTexture = nullptr;
  if (frames_.empty()) return;
  const CTexAnimFrame& frame = frames_[currentFrame_];
  subset.workingTexture = images_[frame.image].texture.get();
  if (frame.transform) frame.transform->ApplyTo(subset);
}

}  // namespace maravel
