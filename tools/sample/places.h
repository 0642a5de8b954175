// The places that the track, the scenery and the trains of the sample have to agree on.
#pragma once

#include <string_view>

#include "platform/math/vector.h"

namespace maravel {

struct StationSite {
  std::string_view name;
  Vector3 position, direction;  // The building stands to the right of the direction.
};

inline constexpr StationSite kRiverside{"Riverside", {50, 0, -200}, {-1, 0, 0}};
inline constexpr StationSite kHighfield{"Highfield", {-100, 0, 240}, {1, 0, 0}};
inline constexpr StationSite kOrchardEnd{"Orchard End", {530, 0, 160}, {0, 0, 1}};

// Points, as (x, z). The branch leaves the inner track, and forks again for the two platforms at its end.
inline constexpr Vector2 kJunction{120, -198};
inline constexpr Vector2 kTerminusThroat{532, 60};

}  // namespace maravel
