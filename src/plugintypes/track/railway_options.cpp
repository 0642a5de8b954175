/*
 * Brings the typed track count and interval into usable range.
 */
#include "plugintypes/track/railway_options.h"

#include <algorithm>

#include "platform/math/scalar.h"

namespace maravel {
namespace {

constexpr int kMaxTracks = 100;
constexpr float kMaxInterval = 100;
constexpr float kCentimetre = 0.01f;

}  // namespace

TrackBundle RailwayOptions::Validated() const {
  // Capped before the conversion to int; 3.456 becomes 346 centimetres, and 0 or less ends as one.
  const int centimetres = RoundToInt(std::min(typed.trackInterval, kMaxInterval) * 100);
  return {std::clamp(typed.trackNum, 1, kMaxTracks),
          static_cast<float>(std::max(centimetres, 1)) * kCentimetre};
}

}  // namespace maravel
