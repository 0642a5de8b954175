// Counts down the way to the next pier or pole while track is walked piece by piece.
#pragma once

#include <cmath>

namespace maravel {

struct SpanCounter {
  // Anything closer is a mistake in the plugin, and would take for ever to place.
  static constexpr float kMinSpacing = 0.01f;

  float spacing = 0;
  float distance = 0;  // From the start of the next piece to the next support.

  bool PlacesSupports() const { return spacing >= kMinSpacing && std::isfinite(spacing); }

  // Calls `place` with the distance of each support up to and including the piece's end. Counts nothing.
  template <class Place>
  void ForEachWithin(float length, Place place) const {
    if (!PlacesSupports()) return;
    for (float at = distance; at <= length && at + spacing > at; at += spacing) place(at);
  }

  void Advance(float length) {
    distance -= length;
    if (distance <= 0 && PlacesSupports()) distance = std::fmod(distance, spacing) + spacing;
  }
};

}  // namespace maravel
