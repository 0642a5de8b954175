// Rail blocks: named stretches of track that one train group may hold at a time. A group takes the blocks
// under and ahead of it in every step, and no other may enter them meanwhile.
//
// The one exception keeps every car on the track: the parts of a train that is split, or a train that
// couples onto such a part, go on holding the blocks that their cars stood in, side by side. Each shares a
// block for as long as it holds it from one step to the next; one that has left is kept out like any other.
// So between two steps a block's sharers are exactly its holders when it has several, and it has none
// otherwise: all that a layout file needs to say is who holds what.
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

// Before `heir` takes over cars of `group`: it may then stand wherever `group` holds or shares a block.
void ShareRailBlocks(const CTrainGroup& group, const CTrainGroup& heir);
// Once a group has been laid anew, at the end of its step, split or couple: it gives up its share of the
// blocks that it no longer holds. A share that is left to one group alone ends too.
void SettleRailBlocks(const CTrainGroup& group);

// Frees the blocks of one group for the moment; its shares stand until it settles. Null empties the table.
void ReleaseRailBlocks(const CTrainGroup* group);
// For a group that leaves the track or is deleted: afterwards it holds and shares nothing.
void ForgetRailBlockHolder(const CTrainGroup& group);

// The first rule of the table above that is broken between two steps; empty when all hold.
std::string_view FindRailBlockFault();

// The optional RailBlockList block. Reading empties the table first.
void ReadRailBlocks(DataReader& in);
void ResolveRailBlocks();
void WriteRailBlocks(LayoutWriter& out);

}  // namespace maravel
