// The part of the current texture that a textured rectangle shows.
#pragma once

namespace maravel {

struct UvRect {
  float u0 = 0, v0 = 0;  // Left, top.
  float u1 = 1, v1 = 1;  // Right, bottom.

  bool operator==(const UvRect&) const = default;
};

inline UvRect TextureWindow;

}  // namespace maravel
