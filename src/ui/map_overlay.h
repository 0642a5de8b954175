// The plan of the scene that is laid over the 3-D picture. Whatever draws itself adds its lines and
// labels as it goes; they appear together at the end of the frame.
#pragma once

#include <string_view>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace maravel {

// What the user has made of the map.
struct MapOverlaySettings {
  Point pan;            // Pixels from the centre of the screen.
  float scale = 0.5f;   // Pixels a metre.
  bool rotate = false;  // Centred on the camera's focus, with the view pointing up; otherwise north is up.
};

inline MapOverlaySettings MapOverlayState;

// What the map shows of this frame, beside what it takes from ViewMatrix.
struct MapView {
  Vector3 focus;
  float fieldOfView = 0;  // Radians.
  Vector2 groundSize;     // Along x and z.
  bool hidden = false;    // The screen shows no overlays at all.
};

// While the map is hidden or switched off, adding and flushing do nothing.
void BeginMapOverlay(const MapView& view);
bool IsMapOverlayActive();

Vector2 WorldToMap(Vector3 point);

void AddMapLineRaw(Vector2 from, Color fromColor, Vector2 to, Color toColor, bool shadow);
void AddMapLine(Vector3 from, Color fromColor, Vector3 to, Color toColor, bool shadow = true,
                bool thick = false);
// Steps aside from the labels before it.
void AddMapLabel(Vector3 point, std::string_view text, Color color);

// Leaves lighting off.
void FlushMapOverlay();

}  // namespace maravel
