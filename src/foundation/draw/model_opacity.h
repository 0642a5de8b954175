// How solid the meshes that are drawn with their attributes appear. A caller lowers it around a model that
// is only shown where it would be built.
#pragma once

namespace maravel {

inline float ModelOpacity = 1;

}  // namespace maravel
