/*
 * Keeps the table of which train groups hold and share each named rail block. Every entry is
 * stored twice, in the block and in the group's claims, so that a group can give up its blocks
 * without a search; Take, Share, Unshare and Release change both sides together. In a step a group
 * releases its blocks, takes them anew and then settles its shares. Between release and settling
 * the shares outlive the holds, which lets parts of a split train return to a common block.
 * Loading fills in saved ids first and turns them into holders later.
 */
#include "layout/train/rail_blocks.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/data/data_reader.h"
#include "layout/train/train_group.h"

namespace maravel {
namespace {

struct RailBlock;

// What one group has of the table. Every group gives its blocks back in every step, so it must not have to
// search the whole table for them.
struct Claims {
  // These point into the table's map, whose nodes stay put when others are added. Blocks are only
  // removed with the whole table, which drops the claims as well.
  std::vector<RailBlock*> held, shared;
};

struct RailBlock {
  // In the order of taking; the front one is what GetRailBlockHolder reports.
  std::vector<CTrainGroup*> holders;
  // Those that may hold it side by side. Every holder is one of them while there are several.
  std::vector<const CTrainGroup*> sharers;
  std::vector<ObjectId> savedHolders;  // Until resolved.

  bool IsHeldBy(const CTrainGroup* group) const { return std::ranges::find(holders, group) != holders.end(); }
  bool IsSharedWith(const CTrainGroup* group) const {
    return std::ranges::find(sharers, group) != sharers.end();
  }
  bool MayBeEnteredBy(const CTrainGroup& group) const {
    // A share helps only if all present holders are sharers too. With sharers A, B and C and
    // holders A and B, C may enter; once a D without a share holds the block, C may not.
    return holders.empty() || IsHeldBy(&group) ||
           (IsSharedWith(&group) && std::ranges::all_of(holders, [&](auto* h) { return IsSharedWith(h); }));
  }
};

struct RailBlockTable {
  std::map<std::string, RailBlock, std::less<>> blocks;
  std::unordered_map<const CTrainGroup*, Claims> claims;  // Only looked up, so its order does not matter.
};

RailBlockTable& Table() {
  // Made on first use and common to all callers, with no locking.
  static RailBlockTable table;
  return table;
}

const RailBlock* Find(std::string_view name) {
  const auto found = Table().blocks.find(name);
  return found != Table().blocks.end() ? &found->second : nullptr;
}

Claims* ClaimsOf(const CTrainGroup* group) {
  const auto found = Table().claims.find(group);
  return found != Table().claims.end() ? &found->second : nullptr;
}

void Take(RailBlock& block, CTrainGroup* group) {
  // Keeps each group in the list once, which the single erasures and the fault check count on.
  if (block.IsHeldBy(group)) return;
  block.holders.push_back(group);
  Table().claims[group].held.push_back(&block);
}

void Share(RailBlock& block, const CTrainGroup* group) {
  if (block.IsSharedWith(group)) return;
  block.sharers.push_back(group);
  Table().claims[group].shared.push_back(&block);
}

// A share that is left to one group alone is none.
void Unshare(RailBlock& block, const CTrainGroup* group) {
  if (!block.IsSharedWith(group)) return;
  std::erase(block.sharers, group);
  // The claims must exist here: Share made them when it added the group to the sharers.
  std::erase(ClaimsOf(group)->shared, &block);
  // With sharers A and B, removing A leaves B alone, so B is removed as well. That leaves a size
  // of 0, which ends the recursion.
  if (block.sharers.size() == 1) Unshare(block, block.sharers.front());
}

void Release(RailBlock& block, const CTrainGroup* group) {
  std::erase(block.holders, group);
  std::erase(ClaimsOf(group)->held, &block);
}

// For a group that takes a block by force.
void Evict(RailBlock& block) {
  while (!block.holders.empty()) Release(block, block.holders.back());
  while (!block.sharers.empty()) Unshare(block, block.sharers.back());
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
  // A name that the table does not know is free, and asking does not add it.
  return !block || block->MayBeEnteredBy(group);
}

void SetRailBlockHolder(std::string_view name, CTrainGroup* group) {
  RailBlockTable& table = Table();
  auto found = table.blocks.find(name);
  if (found == table.blocks.end()) found = table.blocks.emplace(name, RailBlock{}).first;
  RailBlock& block = found->second;
  // A group that may enter joins the present holders. Otherwise holders and sharers are all
  // cleared first, so no share survives a taking by force.
  if (!group || !block.MayBeEnteredBy(*group)) Evict(block);
  if (group) Take(block, group);
}

void ShareRailBlocks(const CTrainGroup& group, const CTrainGroup& heir) {
  const Claims* const claims = ClaimsOf(&group);
  if (!claims) return;
  std::vector<RailBlock*> blocks = claims->held;  // Sharing adds to the claims.
  blocks.insert(blocks.end(), claims->shared.begin(), claims->shared.end());
  for (RailBlock* const block : blocks) {
    Share(*block, &group);
    Share(*block, &heir);
  }
}

void SettleRailBlocks(const CTrainGroup& group) {
  const Claims* const claims = ClaimsOf(&group);
  if (!claims) return;
  // Walks a copy, because Unshare erases from the claims' own list. A sole holder gives up its
  // share too, as there is nobody left to stand beside.
  for (RailBlock* const block : std::vector(claims->shared)) {
    if (!block->IsHeldBy(&group) || block->holders.size() == 1) Unshare(*block, &group);
  }
}

void ReleaseRailBlocks(const CTrainGroup* group) {
  RailBlockTable& table = Table();
  if (!group) {
    table = {};
  } else if (Claims* const claims = ClaimsOf(group)) {
    // Release would erase from the very list that this loop walks, so the holders are trimmed
    // directly and the list is cleared afterwards.
    for (RailBlock* const block : claims->held) std::erase(block->holders, group);
    claims->held.clear();
  }
}

// Another group may one day be made at the same address.
void ForgetRailBlockHolder(const CTrainGroup& group) {
  const Claims* const claims = ClaimsOf(&group);
  if (!claims) return;
  // Holds go before shares, and the claims entry goes last because Unshare still looks it up.
  ReleaseRailBlocks(&group);
  for (RailBlock* const block : std::vector(claims->shared)) Unshare(*block, &group);
  Table().claims.erase(&group);
}

std::string_view FindRailBlockFault() {
  // Every entry of a block is noted once in its group's claims, and the claims note nothing more.
  const auto notedOnce = [](const auto& groups, const RailBlock& block, auto list) {
    return std::ranges::all_of(groups, [&](const CTrainGroup* group) {
      const Claims* const claims = ClaimsOf(group);
      return claims && std::ranges::count(claims->*list, &block) == 1;
    });
  };
  std::size_t entries = 0;
  for (const auto& [name, block] : Table().blocks) {
    // Valid only between steps: while a group has released its blocks and not yet settled, sharers
    // may rightly outnumber holders.
    const bool exact =
        block.holders.size() > 1
            ? block.sharers.size() == block.holders.size() &&
                  std::ranges::all_of(block.holders, [&](auto* h) { return block.IsSharedWith(h); })
            : block.sharers.empty();
    if (!exact) return "A rail block is shared by others than the trains that hold it.";
    if (!notedOnce(block.holders, block, &Claims::held) || !notedOnce(block.sharers, block, &Claims::shared))
      return "A train does not note a rail block that it holds or shares.";
    entries += block.holders.size() + block.sharers.size();
  }
  // The subtraction may wrap below zero, which is well defined for an unsigned type and still
  // differs from 0. Table entries were each matched above, so a remainder means surplus claims.
  for (const auto& [group, claims] : Table().claims) entries -= claims.held.size() + claims.shared.size();
  return entries == 0 ? "" : "A train notes a rail block that does not name it.";
}

void ReadRailBlocks(DataReader& in) {
  // Comes before the test for the list, so a file without one leaves no blocks from the layout
  // before.
  ReleaseRailBlocks(nullptr);
  if (!in.TryBegin("RailBlockList")) return;
  FreeText name;
  ObjectId holder{};
  while (in.TryValues("RailBlock", name, holder)) Table().blocks[name.text].savedHolders.push_back(holder);
  in.End();
}

// A block named more than once is shared by its holders.
void ResolveRailBlocks() {
  for (auto& [name, block] : Table().blocks) {
    // Ids are taken out as they are resolved, so a second call adds nothing. One that resolves to
    // no group is dropped, and Take ignores a repeated one.
    for (const ObjectId saved : std::exchange(block.savedHolders, {})) {
      if (CTrainGroup* const group = ResolveObjectId<CTrainGroup>(saved)) Take(block, group);
    }
    if (block.holders.size() > 1) {
      for (CTrainGroup* const holder : block.holders) Share(block, holder);
    }
  }
}

void WriteRailBlocks(LayoutWriter& out) {
  out.Begin("RailBlockList");
  for (const auto& [name, block] : Table().blocks) {
    // A block without holders writes no line. Shares are not written, because several lines with
    // one name bring them back on loading.
    for (const CTrainGroup* holder : block.holders) out.Write("RailBlock", name, out.IdOf(holder));
  }
  out.End();
}

}  // namespace maravel
