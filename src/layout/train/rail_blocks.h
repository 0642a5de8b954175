// Rail blocks: named stretches of track that one train group may hold at a time. A group takes the blocks
// under and ahead of it in every step, and no other may enter them meanwhile. The two parts of a train that
// is split inside a block share it until both have left.
#pragma once

#include <string_view>

namespace maravel {

class CTrainGroup;
class DataReader;
class LayoutWriter;

// Names are compared exactly. Null for a block that is free; the first holder of a shared one.
CTrainGroup* GetRailBlockHolder(std::string_view name);
bool HoldsRailBlock(std::string_view name, const CTrainGroup& group);
bool MayEnterRailBlock(std::string_view name, const CTrainGroup& group);
// Adds the group to the holders when it may enter, and else makes it the only one. Null frees the block.
void SetRailBlockHolder(std::string_view name, CTrainGroup* group);

// The blocks that `holder` holds may take `partner` in beside it, as long as either stands in them.
void ShareRailBlocks(const CTrainGroup& holder, const CTrainGroup& partner);
// Withdraws that from the blocks that the partner has not entered.
void DropUnusedShares(const CTrainGroup& partner);

// Frees the blocks of one group. Null empties the table.
void ReleaseRailBlocks(const CTrainGroup* group);
// For a group that is being deleted.
void ForgetRailBlockHolder(const CTrainGroup& group);

// The optional RailBlockList block. Reading empties the table first.
void ReadRailBlocks(DataReader& in);
void ResolveRailBlocks();
void WriteRailBlocks(LayoutWriter& out);

}  // namespace maravel
