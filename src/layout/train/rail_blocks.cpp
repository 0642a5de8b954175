#include "layout/train/rail_blocks.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "foundation/data/data_reader.h"
#include "layout/train/train_group.h"

namespace maravel {
namespace {

struct RailBlock {
  // One group, or the parts of a train that was split inside the block, which are also its sharers.
  std::vector<CTrainGroup*> holders;
  std::vector<const CTrainGroup*> sharers;
  std::vector<ObjectId> savedHolders;  // Until resolved.

  bool IsHeldBy(const CTrainGroup* group) const { return std::ranges::find(holders, group) != holders.end(); }
  bool IsSharedWith(const CTrainGroup* group) const {
    return std::ranges::find(sharers, group) != sharers.end();
  }
  bool MayBeEnteredBy(const CTrainGroup& group) const {
    return holders.empty() || IsHeldBy(&group) ||
           (IsSharedWith(&group) && std::ranges::all_of(holders, [&](auto* h) { return IsSharedWith(h); }));
  }
  void Share(const CTrainGroup* group) {
    if (!IsSharedWith(group)) sharers.push_back(group);
  }
  void Release(const CTrainGroup* group) {
    std::erase(holders, group);
    if (holders.empty()) sharers.clear();
  }
};

struct RailBlockTable {
  std::map<std::string, RailBlock, std::less<>> blocks;
  // Every group gives its blocks back in every step, so it must not have to search the whole table for them.
  std::unordered_map<const CTrainGroup*, std::vector<RailBlock*>> takenBy;
};

RailBlockTable& Table() {
  static RailBlockTable table;
  return table;
}

const RailBlock* Find(std::string_view name) {
  const auto found = Table().blocks.find(name);
  return found != Table().blocks.end() ? &found->second : nullptr;
}

void Take(RailBlock& block, CTrainGroup* group) {
  if (block.IsHeldBy(group)) return;
  block.holders.push_back(group);
  Table().takenBy[group].push_back(&block);
}

}  // namespace

CTrainGroup* GetRailBlockHolder(std::string_view name) {
  const RailBlock* block = Find(name);
  return block && !block->holders.empty() ? block->holders.front() : nullptr;
}

bool HoldsRailBlock(std::string_view name, const CTrainGroup& group) {
  const RailBlock* block = Find(name);
  return block && block->IsHeldBy(&group);
}

bool MayEnterRailBlock(std::string_view name, const CTrainGroup& group) {
  const RailBlock* block = Find(name);
  return !block || block->MayBeEnteredBy(group);
}

void SetRailBlockHolder(std::string_view name, CTrainGroup* group) {
  RailBlockTable& table = Table();
  auto found = table.blocks.find(name);
  if (found == table.blocks.end()) found = table.blocks.emplace(name, RailBlock{}).first;
  RailBlock& block = found->second;
  if (!group || !block.MayBeEnteredBy(*group)) block.holders.clear(), block.sharers.clear();
  if (group) Take(block, group);
}

void ReleaseRailBlocks(const CTrainGroup* group) {
  RailBlockTable& table = Table();
  if (!group) {
    table = {};
  } else if (const auto taken = table.takenBy.find(group); taken != table.takenBy.end()) {
    for (RailBlock* const block : taken->second) block->Release(group);
    taken->second.clear();
  }
}

void ShareRailBlocks(const CTrainGroup& holder, const CTrainGroup& partner) {
  const auto taken = Table().takenBy.find(&holder);
  if (taken == Table().takenBy.end()) return;
  for (RailBlock* const block : taken->second) {
    block->Share(&holder);
    block->Share(&partner);
  }
}

void DropUnusedShares(const CTrainGroup& partner) {
  for (auto& [name, block] : Table().blocks) {
    if (block.IsSharedWith(&partner) && !block.IsHeldBy(&partner)) block.sharers.clear();
  }
}

void ForgetRailBlockHolder(const CTrainGroup& group) {
  ReleaseRailBlocks(&group);
  Table().takenBy.erase(&group);
  // Another group may one day be made at the same address.
  for (auto& [name, block] : Table().blocks) std::erase(block.sharers, &group);
}

void ReadRailBlocks(DataReader& in) {
  ReleaseRailBlocks(nullptr);
  if (!in.TryBegin("RailBlockList")) return;
  FreeText name;
  ObjectId holder{};
  while (in.TryValues("RailBlock", name, holder)) Table().blocks[name.text].savedHolders.push_back(holder);
  in.End();
}

// A block named more than once is shared by the parts of a split train.
void ResolveRailBlocks() {
  for (auto& [name, block] : Table().blocks) {
    for (const ObjectId saved : std::exchange(block.savedHolders, {})) {
      CTrainGroup* const group = ResolveObjectId<CTrainGroup>(saved);
      if (!group) continue;
      if (!block.holders.empty()) {
        block.Share(block.holders.front());
        block.Share(group);
      }
      Take(block, group);
    }
  }
}

void WriteRailBlocks(LayoutWriter& out) {
  out.Begin("RailBlockList");
  for (const auto& [name, block] : Table().blocks) {
    for (const CTrainGroup* holder : block.holders) out.Write("RailBlock", name, out.IdOf(holder));
  }
  out.End();
}

}  // namespace maravel
