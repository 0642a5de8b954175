/*
 * Makes, picks, edits and draws the track objects of one scene, and keeps the pointers between
 * them in step. Piers, wire spans and poles are deleted by gathering their addresses in a set,
 * stripping the links that name them from the objects that stay, and erasing the objects last.
 * Deletions chain: rail ways doom their piers and poles, poles doom their wire spans, and
 * connectors go once no link is left. Edits of the selection cut the rail ways first and then
 * judge each one as a whole.
 */
#include "layout/track/track_network.h"

#include <algorithm>

#include "foundation/device/device.h"
#include "layout/track/track_observer.h"
#include "plugintypes/track/profile_plugin.h"

namespace maravel {
namespace {

// The one object, or all selected ones for null.
template <class T>
std::unordered_set<const T*> Chosen(const std::list<T>& objects, const T* one) {
  // Addresses can stand for the objects because list nodes do not move. If `one` is not in this
  // list the set stays empty, and the deletion that follows reports false.
  std::unordered_set<const T*> chosen;
  for (const T& object : objects) {
    if (one ? &object == one : (object.flags & kSelected) != 0) chosen.insert(&object);
  }
  return chosen;
}

// True when at least one object went. An empty set is harmless and gives false.
template <class T>
bool Erase(std::list<T>& objects, const std::unordered_set<const T*>& doomed) {
  return objects.remove_if([&](const T& object) { return doomed.contains(&object); }) > 0;
}

// The record is emptied first, so that a query that hits nothing does not leave the last answer
// standing.
template <class T, class Found>
void AskEach(std::list<T>& objects, NearestPick<Found>& record, const TrackQuery& query) {
  record.Clear();
  for (T& object : objects) object.TestPick(query);
}

template <class T>
void Unmark(std::list<T>& objects) {
  for (T& object : objects) object.flags &= ~kMarked;
}

// Both go together, so that a screen query leaves no older world pick behind, nor the reverse.
void ClearRailPicks() {
  RailScreenPick.Clear();
  RailWorldPick.Clear();
}

}  // namespace

// The lists are destroyed only after this body has run, so every observer still finds the whole
// network in place.
TrackNetwork::~TrackNetwork() {
  for (const CRailWay& way : railWays_) TrackObserver::NotifyAll(&TrackObserver::OnRailWayDeleted, way);
  for (const CRailConnector& connector : connectors_)
    TrackObserver::NotifyAll(&TrackObserver::OnConnectorDeleted, connector);
  for (const CPole& pole : poles_) TrackObserver::NotifyAll(&TrackObserver::OnPoleDeleted, pole);
}

CPier* TrackNetwork::AddPier(CPierPlugin& plugin, const CSplitter& joint, float startAlt) {
  // The ground is sought before anything is made, so a refusal leaves the list untouched. The test
  // is for a value, not for its size: ground at height 0 counts as found.
  const std::optional<float> ground = CPier::FindGround(scene_, plugin, joint, startAlt);
  return ground ? &piers_.emplace_front(plugin, joint, *ground) : nullptr;
}

// Both links must have a pole. The line is entered at each, which FindLine and DeletePoles rely
// on; a span between two arms of one pole is entered once.
CLine& TrackNetwork::AddLine(const CPoleLink& link0, const CPoleLink& link1, CLinePlugin& plugin) {
  CLine& line = lines_.emplace_front(link0, link1, plugin);
  link0.pole->lines_.push_back(&line);
  if (link1.pole != link0.pole) link1.pole->lines_.push_back(&line);
  return line;
}

// Searching the pole of `a` is enough, since AddLine enters a span at both of its poles. Null when
// no span joins the two arms.
CLine* TrackNetwork::FindLine(const CPoleLink& a, const CPoleLink& b) const {
  for (CLine* line : a.pole->Lines()) {
    const auto& [first, second] = line->Links();
    if ((first.IsSameArm(a) && second.IsSameArm(b)) || (first.IsSameArm(b) && second.IsSameArm(a)))
      return line;
  }
  return nullptr;
}

void TrackNetwork::SelectObjects(const TrackQuery& query, bool includeDummies) {
  ClearRailPicks();
  for (CRailWay& way : railWays_) {
    if (includeDummies || !way.IsMultiTrackDummy()) way.Pick(query);
  }
}

void TrackNetwork::SelectNear(Vector3 point) {
  ClearRailPicks();
  for (CRailWay& way : railWays_) way.PickNear(point);
}

void TrackNetwork::SelectRailConnectors(const TrackQuery& query) {
  AskEach(connectors_, ConnectorPick, query);
}
void TrackNetwork::SelectPiers(const TrackQuery& query) { AskEach(piers_, PierPick, query); }
void TrackNetwork::SelectLines(const TrackQuery& query) { AskEach(lines_, LinePick, query); }
void TrackNetwork::SelectPoles(const TrackQuery& query) { AskEach(poles_, PoleArmPick, query); }

void TrackNetwork::DeselectConnectors() {
  for (CRailConnector& connector : connectors_) connector.flags = 0;
}

// Connectors are left out, and so is their ConnectorPick. The other picks are emptied along with
// the marks.
void TrackNetwork::ClearMarks() {
  for (CRailWay& way : railWays_) way.ClearMarks();
  Unmark(piers_);
  Unmark(lines_);
  Unmark(poles_);
  ClearRailPicks();
  PierPick.Clear();
  LinePick.Clear();
  PoleArmPick.Clear();
}

// The new halves go to the front of the list, and so are not visited again.
void TrackNetwork::SplitAtSelection() {
  for (CRailWay& way : railWays_) way.SplitAtSelection();
}

// The links are gathered while the rail ways still exist, because they are stored in them. A way
// in use is skipped whole, along with its piers and poles.
bool TrackNetwork::DeleteSelectedRailWays() {
  SplitAtSelection();
  std::unordered_set<const CRailWay*> ways;
  std::unordered_set<const CPier*> piers;
  std::unordered_set<const CPole*> poles;
  for (CRailWay& way : railWays_) {
    if (!way.IsSelected() || way.IsInUse()) continue;
    for (const CPierLink& link : way.pierLinks_) piers.insert(link.pier);
    for (const CRailPoleLink& link : way.poleLinks_) {
      // A shared link does not doom its pole.
      if (!link.shared) poles.insert(link.pole);
    }
    way.Retire();
    ways.insert(&way);
  }
  Erase(railWays_, ways);
  // A rail way that stays may be linked to these piers or poles too; the two calls strip such
  // links before erasing.
  DeletePiers(piers);
  DeletePoles(poles);
  // Comes last, as a connector loses its final link only when the rail ways on it have gone.
  PurgeConnectors();
  return !ways.empty();
}

bool TrackNetwork::DeletePier(const CPier* pier) { return DeletePiers(Chosen(piers_, pier)); }
bool TrackNetwork::DeleteLine(const CLine* line) { return DeleteLines(Chosen(lines_, line)); }
bool TrackNetwork::DeletePole(const CPole* pole) { return DeletePoles(Chosen(poles_, pole)); }

bool TrackNetwork::DeletePiers(const std::unordered_set<const CPier*>& doomed) {
  for (CRailWay& way : railWays_)
    std::erase_if(way.pierLinks_, [&](const CPierLink& link) { return doomed.contains(link.pier); });
  return Erase(piers_, doomed);
}

bool TrackNetwork::DeleteLines(const std::unordered_set<const CLine*>& doomed) {
  for (CPole& pole : poles_)
    std::erase_if(pole.lines_, [&](const CLine* line) { return doomed.contains(line); });
  return Erase(lines_, doomed);
}

// The spans go before their poles. With poles A, B and C in a row, deleting B gathers the spans
// A-B and B-C, and DeleteLines takes them off the lists of A and C, which would otherwise keep
// dangling pointers.
bool TrackNetwork::DeletePoles(const std::unordered_set<const CPole*>& doomed) {
  std::unordered_set<const CLine*> lines;
  for (const CPole& pole : poles_) {
    if (!doomed.contains(&pole)) continue;
    TrackObserver::NotifyAll(&TrackObserver::OnPoleDeleted, pole);
    // A span between two doomed poles is on both lists, but the set holds it once.
    lines.insert(pole.lines_.begin(), pole.lines_.end());
  }
  DeleteLines(lines);
  for (CRailWay& way : railWays_)
    std::erase_if(way.poleLinks_, [&](const CRailPoleLink& link) { return doomed.contains(link.pole); });
  return Erase(poles_, doomed);
}

bool TrackNetwork::SetRailBlockOfSelected(std::string_view name) {
  SplitAtSelection();
  // The predicate does the work, and the count makes it run for every rail way; any_of would stop
  // at the first one changed.
  return std::ranges::count_if(railWays_, [&](CRailWay& way) { return way.SetRailBlock(name); }) > 0;
}

bool TrackNetwork::SetSpeedLimitOfSelected(int limit) {
  SplitAtSelection();
  return std::ranges::count_if(railWays_, [&](CRailWay& way) { return way.SetSpeedLimit(limit); }) > 0;
}

// The predicate runs once for each connector, so each one that goes is reported once, while it
// still exists.
bool TrackNetwork::PurgeConnectors() {
  return connectors_.remove_if([](const CRailConnector& connector) {
    if (connector.LinkCount() > 0) return false;
    TrackObserver::NotifyAll(&TrackObserver::OnConnectorDeleted, connector);
    return true;
  }) > 0;
}

// The order matters: the buffers are released before the first object rebuilds and restored after
// the last.
void TrackNetwork::RebuildModels() const {
  ReleaseProfileBuffers();
  for (const CRailWay& way : railWays_) way.RebuildModels();
  for (const CPier& pier : piers_) pier.RebuildModels();
  for (const CLine& line : lines_) line.RebuildModels();
  RestoreProfileBuffers();
}

void TrackNetwork::Draw() const {
  // The buffers are drawn with the colours of their vertices, so the sources are switched before
  // them and set to the material for the objects after.
  Device->Change({.diffuseSource = ColorSource::Vertex, .ambientSource = ColorSource::Vertex});
  DrawProfileBuffers();
  Device->Change(
      {.lighting = true, .diffuseSource = ColorSource::Material, .ambientSource = ColorSource::Material});
  for (const CRailWay& way : railWays_) way.Draw();
  for (const CPier& pier : piers_) pier.Draw();
  for (const CLine& line : lines_) line.Draw();
  for (const CPole& pole : poles_) pole.Draw();
}

}  // namespace maravel
