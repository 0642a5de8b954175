// Rail blocks: named stretches of track that one train group may hold at a time. A group takes the blocks
// under and ahead of it in every step, and no other may enter them meanwhile.
#pragma once

#include <string_view>

namespace maravel {

class CTrainGroup;
class DataReader;
class LayoutWriter;

// Names are compared exactly. Null for a block that is free.
CTrainGroup* GetRailBlockHolder(std::string_view name);
void SetRailBlockHolder(std::string_view name, CTrainGroup* group);

// Frees the blocks of one group. Null empties the table.
void ReleaseRailBlocks(const CTrainGroup* group);
// For a group that is being deleted.
void ForgetRailBlockHolder(const CTrainGroup& group);

// The optional RailBlockList block. Reading empties the table first.
void ReadRailBlocks(DataReader& in);
void ResolveRailBlocks();
void WriteRailBlocks(LayoutWriter& out);

}  // namespace maravel
