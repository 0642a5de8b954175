// All the track of one scene: connectors, rail ways, piers, wire spans and poles. It owns them, and they stay
// where they are. Each list is in file order, with whatever has been made since in front, newest first.
//
// No edit here takes an undo snapshot or rebuilds the models; the caller does both, once.
#pragma once

#include <list>
#include <unordered_set>

#include "layout/track/line.h"
#include "layout/track/picking.h"
#include "layout/track/pier.h"
#include "layout/track/pole.h"
#include "layout/track/rail_connector.h"
#include "layout/track/rail_way.h"

namespace maravel {

class TrackNetwork {
 public:
  explicit TrackNetwork(CScene& scene) : scene_(scene) {}
  TrackNetwork(const TrackNetwork&) = delete;
  TrackNetwork& operator=(const TrackNetwork&) = delete;
  ~TrackNetwork();

  CScene& Scene() const { return scene_; }

  // For visiting. Objects come and go only through the functions below.
  std::list<CRailConnector>& Connectors() { return connectors_; }
  std::list<CRailWay>& RailWays() { return railWays_; }
  std::list<CPier>& Piers() { return piers_; }
  std::list<CLine>& Lines() { return lines_; }
  std::list<CPole>& Poles() { return poles_; }
  const std::list<CRailConnector>& Connectors() const { return connectors_; }
  const std::list<CRailWay>& RailWays() const { return railWays_; }
  const std::list<CPier>& Piers() const { return piers_; }
  const std::list<CLine>& Lines() const { return lines_; }
  const std::list<CPole>& Poles() const { return poles_; }

  // Making. Track itself is laid by LayChain.

  CRailConnector& AddConnector(Vector3 pos, Vector3 dir) {
    return connectors_.emplace_front(*this, pos, dir);
  }
  CRailWay& AddRailWay(const CRailLink& link0, const CRailLink& link1, const TrackPlugins& plugins,
                       std::optional<TrackBundle> bundle) {
    return railWays_.emplace_front(this, link0, link1, plugins, bundle);
  }
  // Null when it finds no ground below `startAlt`, or would be too short.
  CPier* AddPier(CPierPlugin& plugin, const CSplitter& joint, float startAlt);
  CPole& AddPole(Vector3 pos, Vector3 dir, CPolePlugin* plugin) {
    return poles_.emplace_front(pos, dir, plugin);
  }
  CLine& AddLine(const CPoleLink& link0, const CPoleLink& link1, CLinePlugin& plugin);
  // The span between two arms, whichever way it runs.
  CLine* FindLine(const CPoleLink& a, const CPoleLink& b) const;

  // Picking. Each empties its record (see picking.h) and asks every object of its kind.

  // Spot, Point and Ends fill RailScreenPick.
  void SelectObjects(const TrackQuery& query, bool includeDummies = true);
  // Fills RailWorldPick with the nearest place to attach to within 4 m.
  void SelectNear(Vector3 point);
  void SelectRailConnectors(const TrackQuery& query);
  void SelectPiers(const TrackQuery& query);
  void SelectLines(const TrackQuery& query);
  void SelectPoles(const TrackQuery& query);
  void DeselectConnectors();
  // Of rail ways, piers, wire spans and poles. The selection stays.
  void ClearMarks();

  // Editing. Each says whether it changed anything.

  // With their piers, poles and connectors, but not where a train is. Follow it with
  // WarpList::DeleteSelected.
  bool DeleteSelectedRailWays();
  // Null stands for all that are selected. A pole takes its wire spans with it.
  bool DeletePier(const CPier* pier);
  bool DeleteLine(const CLine* line);
  bool DeletePole(const CPole* pole);
  bool SetRailBlockOfSelected(std::string_view name);
  bool SetSpeedLimitOfSelected(int limit);
  // Deletes those that nothing is linked to.
  bool PurgeConnectors();

  // The plugins' buffers hold one scene at a time; this makes it this one.
  void RebuildModels() const;
  // The buffers, then what each object draws itself. Leaves lighting on, with the material's colours.
  void Draw() const;

  // The five lists of a Scene block, from RailConnectorList to PoleList.
  void Read(LayoutReader& in);
  void Write(LayoutWriter& out) const;
  // After the whole layout has been read, and its train groups resolved. Drops the entries that name nothing.
  void ResolveLinks();

 private:
  void SplitAtSelection();
  bool DeletePiers(const std::unordered_set<const CPier*>& doomed);
  bool DeleteLines(const std::unordered_set<const CLine*>& doomed);
  bool DeletePoles(const std::unordered_set<const CPole*>& doomed);

  void RelistLines();

  CScene& scene_;
  std::list<CRailConnector> connectors_;
  std::list<CRailWay> railWays_;
  std::list<CPier> piers_;
  std::list<CLine> lines_;
  std::list<CPole> poles_;
};

}  // namespace maravel
