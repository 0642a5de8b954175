// One span of overhead wire, from an arm of one pole to an arm of another.
#pragma once

#include <array>
#include <vector>

#include "layout/object_ids.h"
#include "layout/stand_in_names.h"
#include "layout/track/links.h"
#include "plugintypes/track/track_piece.h"

namespace maravel {

class CLinePlugin;
class TrackQuery;

class CLine final : public Addressable {
 public:
  // Takes the plugin's phases and advances them, so that the next span continues this one.
  CLine(const CPoleLink& link0, const CPoleLink& link1, CLinePlugin& plugin);
  // Reads what its block holds.
  explicit CLine(LayoutReader& in);
  CLine(const CLine&) = delete;
  CLine& operator=(const CLine&) = delete;
  ~CLine() override;

  // In a span read from a file, a link may lack its pole. Such a span is neither drawn nor picked.
  const std::array<CPoleLink, 2>& Links() const { return links_; }
  bool HangsOn(const CPole* pole) const { return links_[0].pole == pole || links_[1].pole == pole; }

  const CLinePlugin* Plugin() const { return plugin_; }
  // Leaves its plugin's phases where this span ends them, for wire that goes on from its end 1.
  void RunOnPhases() const;

  void TestPick(const TrackQuery& query);
  void RebuildModels() const;
  void Draw() const;
  void Write(LayoutWriter& out) const;

  unsigned flags = 0;

 private:
  bool IsHung() const { return !HangsOn(nullptr); }
  TrackPiece Piece() const;

  CLinePlugin* plugin_ = nullptr;
  StandInNames standInNames_;
  std::array<CPoleLink, 2> links_{};
  Vector3 right_, dir_;  // Level; `dir_` points from end 1 to end 0.
  std::vector<float> lineMapV_;
};

}  // namespace maravel
