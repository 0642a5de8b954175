// Scaling a CDib, one axis after the other and in whole numbers throughout.
#include <algorithm>

#include "foundation/draw/dib.h"

namespace maravel {
namespace {

using Wide = std::int64_t;

// One axis of a scaled copy. Only the target pixels [first, end) are worked out: those that lie in the target
// bitmap and whose centres come from inside the source bitmap.
struct Axis {
  // Clipping leaves `targets` and `sources` alone, so the scale stays that of the whole
  // rectangles. Drawing 4 source pixels 8 wide from -2 into a target of 4 gives first = 2 and end
  // = 6, which come from source pixels 1 and 2.
  Axis(int targetStart, int targetLength, int targetSize, int sourceStart, int sourceLength, int sourceSize)
      : to(targetStart), from(sourceStart), targets(targetLength), sources(sourceLength) {
    lowest = std::max<Wide>(0, -from);
    highest = std::min(sources, sourceSize - from) - 1;
    // Leaves first and end equal, so Count is 0, and keeps Nearest from dividing by zero.
    if (targets <= 0 || lowest > highest) return;
    first = std::max<Wide>(0, -to);
    end = std::min(targets, targetSize - to);
    while (first < end && Nearest(first) < lowest) ++first;
    while (first < end && Nearest(end - 1) > highest) --end;
  }

  int Count() const { return static_cast<int>(std::max<Wide>(end - first, 0)); }
  int SourceCount() const { return static_cast<int>(highest - lowest + 1); }
  // The source pixel under the target pixel's centre: from 4 to 2 pixels, targets 0 and 1 take
  // sources 1 and 3.
  Wide Nearest(Wide target) const { return (sources / 2 + target * sources) / targets; }

  Wide to, from;          // Where the two rectangles begin,
  Wide targets, sources;  // and how long they are.
  Wide lowest, highest;   // The source pixels that exist.
  Wide first = 0, end = 0;
};

// The weights need not add up to a fixed sum, since Mix divides by their total. Crop begins at
// Axis::lowest too, so `source` indexes the cropped image directly.
struct Tap {
  int source;  // Counted from Axis::lowest.
  Wide weight;
};

// The source pixels that make up one target pixel. Beyond the edges the edge pixels repeat.
std::vector<Tap> TapsOf(const Axis& axis, Wide target, bool smooth) {
  std::vector<Tap> taps;
  const auto add = [&](Wide source, Wide weight) {
    taps.push_back({static_cast<int>(std::clamp(source, axis.lowest, axis.highest) - axis.lowest), weight});
  };
  const Wide s = axis.sources, t = axis.targets;
  if (!smooth) {
    add(axis.Nearest(target), 1);
  } else if (t > s) {
    // The target's centre measured from source centres in t-ths of a pixel, moved on by one pixel
    // so that it cannot be negative; hence the - 1 below. From 2 to 4 pixels, target 1 has phase 5
    // and takes source 0 with weight 3 and source 1 with weight 1.
    const Wide phase = (t + s) / 2 + target * s;
    add(phase / t - 1, t - phase % t);
    add(phase / t, phase % t);
  } else {
    const Wide begin = target * s, end = begin + s;  // In t-ths of a source pixel.
    // Each source pixel weighs as much as the target pixel covers of it. From 3 to 2 pixels,
    // target 0 takes sources 0 and 1 with weights 2 and 1. Axis keeps only targets whose nearest
    // source exists, so at least one tap comes out and Mix has a total to divide by.
    for (Wide i = std::max(begin / t, axis.lowest); i <= axis.highest && i * t < end; ++i) {
      add(i, std::min(end, (i + 1) * t) - std::max(begin, i * t));
    }
  }
  return taps;
}

template <class PixelAt>
Color Mix(const std::vector<Tap>& taps, PixelAt pixelAt) {
  Wide sums[4] = {}, total = 0;
  for (const Tap& tap : taps) {
    const Color pixel = pixelAt(tap.source);
    for (int i = 0; i < 4; ++i) sums[i] += (pixel >> 8 * i & 0xFF) * tap.weight;
    total += tap.weight;
  }
  Color mixed = 0;
  // Half the total rounds to nearest: 10 and 20 with weights 3 and 1 give (50 + 2) / 4 = 13.
  for (int i = 0; i < 4; ++i) mixed |= static_cast<Color>((sums[i] + total / 2) / total) << 8 * i;
  return mixed;
}

Image ScaleWidth(const Image& source, const Axis& axis, bool smooth) {
  std::vector<std::vector<Tap>> columns;
  for (Wide x = axis.first; x < axis.end; ++x) columns.push_back(TapsOf(axis, x, smooth));
  Image scaled(axis.Count(), source.height);
  for (int y = 0; y < scaled.height; ++y) {
    for (int x = 0; x < scaled.width; ++x)
      scaled.At(x, y) = Mix(columns[x], [&](int i) { return source.At(i, y); });
  }
  return scaled;
}

Image ScaleHeight(const Image& source, const Axis& axis, bool smooth) {
  Image scaled(source.width, axis.Count());
  for (int y = 0; y < scaled.height; ++y) {
    const std::vector<Tap> taps = TapsOf(axis, axis.first + y, smooth);
    for (int x = 0; x < scaled.width; ++x)
      scaled.At(x, y) = Mix(taps, [&](int i) { return source.At(x, i); });
  }
  return scaled;
}

// Takes the source pixels that exist, as a copy, so Stretch may write into the bitmap it reads
// from.
Image Crop(const CDib& source, const Axis& across, const Axis& down) {
  const Point origin{static_cast<int>(across.from + across.lowest),
                     static_cast<int>(down.from + down.lowest)};
  Image cropped(across.SourceCount(), down.SourceCount());
  for (int y = 0; y < cropped.height; ++y) {
    for (int x = 0; x < cropped.width; ++x) cropped.At(x, y) = source.GetPixel(origin.x + x, origin.y + y);
  }
  return cropped;
}

bool Stretch(const CDib& source, CDib& target, Rect to, Rect from, bool smooth) {
  if (to.width == from.width && to.height == from.height) return source.BlitTo(target, {to.x, to.y}, from);
  const Axis across(to.x, to.width, target.Width(), from.x, from.width, source.Width());
  const Axis down(to.y, to.height, target.Height(), from.y, from.height, source.Height());
  if (across.Count() == 0 || down.Count() == 0) return false;

  // The pass that leaves the smaller picture goes first.
  const Image cropped = Crop(source, across, down);
  // Compares the two scales by cross-multiplying. For 100 x 100 to 50 x 200, 200 * 100 >= 50 * 100
  // puts the width first, with 50 x 100 pixels in between rather than 100 x 200.
  const bool widthFirst = down.targets * across.sources >= across.targets * down.sources;
  const Image scaled = widthFirst ? ScaleHeight(ScaleWidth(cropped, across, smooth), down, smooth)
                                  : ScaleWidth(ScaleHeight(cropped, down, smooth), across, smooth);
  // Target pixels clipped off in front are not in `scaled`, so it starts that much further on.
  const Point at{static_cast<int>(across.to + across.first), static_cast<int>(down.to + down.first)};
  return CDib(scaled).BlitTo(target, at, {0, 0, scaled.width, scaled.height});
}

}  // namespace

Image ScaleImage(const Image& source, int width, int height) {
  // Both rectangles are whole images, so nothing is clipped and the taps index the source without
  // a Crop.
  const Axis across(0, width, width, 0, source.width, source.width);
  const Axis down(0, height, height, 0, source.height, source.height);
  if (across.Count() == 0 || down.Count() == 0) return {};
  const bool widthFirst = down.targets * across.sources >= across.targets * down.sources;
  return widthFirst ? ScaleHeight(ScaleWidth(source, across, true), down, true)
                    : ScaleWidth(ScaleHeight(source, down, true), across, true);
}

bool CDib::StretchTo(CDib& target, Rect to, Rect from) const {
  return Stretch(*this, target, to, from, true);
}
bool CDib::StretchFast(CDib& target, Rect to, Rect from) const {
  return Stretch(*this, target, to, from, false);
}

}  // namespace maravel
