// Definition texts, and comparisons, that the tests of the track parts share.
#pragma once

#include <gmock/gmock.h>

#include "foundation/core/format.h"
#include "plugintypes/track/line_plugin.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/pole_plugin.h"
#include "plugintypes/track/rail_plugin.h"
#include "support/track_parts.h"

namespace maravel {

// Adds no height, so a profile lies at the level of the track's own coordinates.
inline const std::string kFlatTie = "TieInfo{ Height = 0; } ";

// White, 2 m wide, and seen from above.
inline const std::string kStrip =
    "Profile{ Material{ UseTexture = no; } Face{ Vertex{ Coord = (-1, 0); } Vertex{ Coord = (1, 0); } } } ";

// The text ends in a blank, as its neighbours do, so that they can be joined into one definition
// with +.
inline std::string RailText(float maxCant = 10, float jointInterval = 25) {
  return Format(R"(RailInfo{ Gauge = 1.067; Height = 0.2; SurfaceAlt = 1; CantRatio = 2000; MaxCant = %f; }
                   SoundInfo{ WheelSoundFile = "Joint.wav"; JointInterval = %f; } )",
                maxCant, jointInterval);
}

// Only the base has a model. The offsets put the head 1 m below the joint and the top of the pier
// 2 m below the head.
inline std::string PierText(std::string_view info) {
  return Format(R"(PierInfo{ %s }
                   Joint{ ModelFileName = ""; JointToHeadLocal = (0, -1, 0); }
                   Head{ ModelFileName = ""; HeadToPierLocal = (0, -2, 0); }
                   Base{ ModelFileName = "Box.x"; BaseToPierLocal = (0, 0.5, 0); } )",
                info);
}

// The offset places the first model and may be negative, which starts the count before the track.
inline std::string BoxEvery(float interval, float offset = 0) {
  return Format(R"(Interval{ ModelFileName = "Box.x"; Interval = %f; Offset = %f; } )", interval, offset);
}

// The casts let callers mix ints and doubles. The tolerance is 1 mm for the whole distance, not
// for each coordinate.
MATCHER_P3(IsAt, x, y, z, "") {
  *result_listener << "is (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
  return Distance(arg, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}) < 1e-3f;
}

}  // namespace maravel
