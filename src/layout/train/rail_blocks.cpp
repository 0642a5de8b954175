#include "layout/train/rail_blocks.h"

#include <map>
#include <unordered_map>

#include "foundation/data/data_reader.h"
#include "layout/train/train_group.h"

namespace maravel {
namespace {

struct RailBlock {
  CTrainGroup* holder = nullptr;
  ObjectId savedHolder = ObjectId::None;  // Until resolved.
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

}  // namespace

CTrainGroup* GetRailBlockHolder(std::string_view name) {
  const auto found = Table().blocks.find(name);
  return found != Table().blocks.end() ? found->second.holder : nullptr;
}

void SetRailBlockHolder(std::string_view name, CTrainGroup* group) {
  RailBlockTable& table = Table();
  auto found = table.blocks.find(name);
  if (found == table.blocks.end()) found = table.blocks.emplace(name, RailBlock{}).first;
  RailBlock& block = found->second;
  if (block.holder == group) return;
  block.holder = group;
  if (group) table.takenBy[group].push_back(&block);
}

void ReleaseRailBlocks(const CTrainGroup* group) {
  RailBlockTable& table = Table();
  if (!group) {
    table = {};
  } else if (const auto taken = table.takenBy.find(group); taken != table.takenBy.end()) {
    for (RailBlock* const block : taken->second) {
      if (block->holder == group) block->holder = nullptr;
    }
    taken->second.clear();
  }
}

void ForgetRailBlockHolder(const CTrainGroup& group) {
  ReleaseRailBlocks(&group);
  Table().takenBy.erase(&group);
}

void ReadRailBlocks(DataReader& in) {
  ReleaseRailBlocks(nullptr);
  if (!in.TryBegin("RailBlockList")) return;
  FreeText name;
  ObjectId holder{};
  while (in.TryValues("RailBlock", name, holder)) Table().blocks[name.text].savedHolder = holder;
  in.End();
}

void ResolveRailBlocks() {
  for (const auto& [name, block] : Table().blocks) {
    SetRailBlockHolder(name, ResolveObjectId<CTrainGroup>(block.savedHolder));
  }
}

void WriteRailBlocks(LayoutWriter& out) {
  out.Begin("RailBlockList");
  for (const auto& [name, block] : Table().blocks) {
    if (block.holder) out.Write("RailBlock", name, out.IdOf(block.holder));
  }
  out.End();
}

}  // namespace maravel
