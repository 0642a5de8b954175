#include "platform/graphics/gl/triangle_sieve.h"

#include <cstring>
#include <limits>

namespace maravel {
namespace {

using Floats = float __attribute__((vector_size(16)));
using Ints = int __attribute__((vector_size(16)));

// Pixels by which the driver's rounding may move a corner.
constexpr float kSlack = 1.0f / 128;

// More than a viewport's width. Added to a coordinate, it makes truncation round down.
constexpr int kBias = 1 << 14;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Each gives `b` when `a` is not a number.
Floats Min(Floats a, Floats b) { return a < b ? a : b; }
Floats Max(Floats a, Floats b) { return a > b ? a : b; }

// A corner is held as (x, y, -x, -y), with pixel centres on integers. So the maximum of several corners is
// their bounding box.
class Screen {
 public:
  explicit Screen(const Transforms& transforms) {
    std::memcpy(toClip_, transforms.ModelToClip().m, sizeof toClip_);
    const auto width = static_cast<float>(transforms.Viewport().width);
    const auto height = static_cast<float>(transforms.Viewport().height);
    scale_ = Floats{width, height, -width, -height} / 2;
    middle_ = scale_ - Floats{0.5f, 0.5f, -0.5f, -0.5f};
    edges_ = Floats{width - 1, height - 1, 0, 0};
  }

  // A corner behind the eye reaches everywhere.
  Floats Project(const std::byte* vertex) const {
    float at[3];
    std::memcpy(at, vertex, sizeof at);
    const Floats clip = toClip_[0] * at[0] + toClip_[1] * at[1] + toClip_[2] * at[2] + toClip_[3];
    if (!(clip[3] > 0)) return Floats{} + kInfinity;
    return Floats{clip[0], clip[1], clip[0], clip[1]} / clip[3] * scale_ + middle_;
  }

  bool HasPixelIn(Floats box) const {
    const Floats biased = Max(Min(box, edges_) + (kBias + kSlack), Floats{});
    const Ints pixels = __builtin_convertvector(biased, Ints);
    const Ints spans = pixels + Ints{pixels[2], pixels[3], pixels[0], pixels[1]} - 2 * kBias;
    return (spans[0] | spans[1]) >= 0;
  }

 private:
  Floats toClip_[4], scale_, middle_, edges_;
};

// Twice the area; positive for a front face.
float SignedArea(Floats a, Floats b, Floats c) {
  const Floats u = b - a, v = c - a;
  return u[0] * v[1] - u[1] * v[0];
}

// How much rounding may change that for a triangle in this box.
float AreaSlack(Floats box) { return 2 * kSlack * (box[0] + box[1] + box[2] + box[3] + 1); }

}  // namespace

std::span<const std::uint32_t> TriangleSieve::Sift(const DrawState& state,
                                                   std::span<const std::byte> vertices, std::size_t stride,
                                                   std::span<const std::uint32_t> indices) {
  const Screen screen(state.transforms);
  const Cull cull = state.render.cull;
  const float culledSign = cull == Cull::Back ? -1 : cull == Cull::Front ? 1 : 0;
  const auto corner = [&](std::size_t i) { return screen.Project(vertices.data() + indices[i] * stride); };

  if (kept_.size() < indices.size()) kept_.resize(indices.size());
  std::uint32_t* end = kept_.data();
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Floats a = corner(i), b = corner(i + 1), c = corner(i + 2), box = Max(Max(a, b), c);
    const bool facesAway = culledSign * SignedArea(a, b, c) > AreaSlack(box);
    // Every triangle is written and only some are counted: a branch here would often be mispredicted.
    std::memcpy(end, &indices[i], 3 * sizeof *end);
    end += 3 * (screen.HasPixelIn(box) & !facesAway);
  }
  return {kept_.data(), end};
}

}  // namespace maravel
