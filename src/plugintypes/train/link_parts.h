// The parts of a car that follow its axles and bodies: plain objects, pieces hung between two others, and
// the rods and slides of a locomotive's motion. None keeps any state but its frame records.
#pragma once

#include <memory>

#include "plugin/objects/scene_node.h"

namespace maravel {

class ModelReader;

// An Object3D, ObjectZY, TriangleZY, CrankZY or PistonZY block. Null when none stands at the cursor.
std::unique_ptr<CSceneNode> ReadTrainLinkPart(ModelReader& in);

}  // namespace maravel
