// The small picture in front of a list row or a tree label.
#pragma once

#include "ui/paint.h"

namespace maravel {

struct Icon {
  Icon(Cell cell = atlas::kPluginIcon) : part(cell.Uv()) {}
  Icon(const Texture* sheet, UvRect uv) : texture(sheet), part(uv) {}

  // In an area smaller than a cell the icon is cut off, not squeezed.
  void Paint(Rect area) const;

  const Texture* texture = nullptr;  // Null for the interface atlas of whichever skin is in use.
  UvRect part;
};

}  // namespace maravel
