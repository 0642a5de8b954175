// An upright support of the overhead wire, with one arm for each track that it spans.
#pragma once

#include <vector>

#include "foundation/draw/frame.h"
#include "layout/object_ids.h"
#include "layout/stand_in_names.h"

namespace maravel {

class CLine;
class CPolePlugin;
class TrackQuery;

class CPole final : public Addressable {
 public:
  // Without a plugin it is an unseen point that the wire hangs from.
  CPole(Vector3 pos, Vector3 dir, CPolePlugin* plugin);
  // Reads what its block holds.
  explicit CPole(LayoutReader& in);
  CPole(const CPole&) = delete;
  CPole& operator=(const CPole&) = delete;
  ~CPole() override;

  Vector3 Pos() const { return pos_; }
  // Both are level.
  Vector3 Dir() const { return dir_; }
  Vector3 Right() const { return Cross(kAxisY, dir_); }

  int ArmCount() const;
  // Arm 0 is the leftmost.
  Vector3 GetArmPos(int arm) const;
  const std::vector<CLine*>& Lines() const { return lines_; }

  void TestPick(const TrackQuery& query);
  void Draw() const;
  void Write(LayoutWriter& out) const;

  unsigned flags = 0;

 private:
  friend class TrackNetwork;  // Keeps `lines_`.

  void Stand();

  CPolePlugin* plugin_ = nullptr;
  StandInNames standInNames_;
  Vector3 pos_, origDir_, dir_;
  CFrame model_;
  std::vector<CLine*> lines_;
};

}  // namespace maravel
