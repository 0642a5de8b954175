/*
 * Cuts the texture coordinates down with the area, so half a cell shows half the picture.
 */
#include "ui/icon.h"

namespace maravel {

void Icon::Paint(Rect area) const {
  UvRect visible = part;
  visible.u1 = part.u0 + (part.u1 - part.u0) * area.width / kCellSize;
  visible.v1 = part.v0 + (part.v1 - part.v0) * area.height / kCellSize;
  PaintPicture(texture ? texture : InterfaceAtlas(), visible, area);
}

}  // namespace maravel
