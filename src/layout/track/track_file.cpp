// The blocks of the track in a layout file, each reader beside its writer.
#include <algorithm>
#include <set>
#include <unordered_set>

#include "layout/plugin_links.h"
#include "layout/scene/platform.h"
#include "layout/track/rail_location.h"
#include "layout/track/track_network.h"
#include "layout/track/warp_list.h"
#include "layout/train/train_group.h"
#include "plugintypes/track/line_plugin.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/pole_plugin.h"
#include "plugintypes/track/rail_plugin.h"

namespace maravel {
namespace {

constexpr std::array<std::string_view, 2> kEndKeys{"Link0", "Link1"};
// Side first, then track: Link10 is track 0 on side 1.
constexpr std::array<std::array<std::string_view, 2>, 2> kSlotKeys{
    {{"Link00", "Link01"}, {"Link10", "Link11"}}};
constexpr int kMaxTrackNum = 100;

// Sides, tracks and ends index arrays of two.
template <class... Bits>
void CheckBits(const char* statement, Bits... bits) {
  (RequireIndex(statement, bits, 2), ...);
}

// `Key = bit, ..., id;`
template <class T, class... Bits>
void ReadLink(LayoutReader& in, std::string_view key, T*& pointer, Bits&... bits) {
  // Taken before anything is read, so that a bad bit or link is reported at the start of its
  // statement.
  const char* const statement = in.Cursor();
  ObjectId id{};
  in.Read(key, bits..., id);
  CheckBits(statement, bits...);
  in.Link(pointer, id, statement);
}

// `Key = id, ...;`, or nothing.
template <class T>
void TryLinks(LayoutReader& in, std::string_view key, std::vector<T*>& pointers) {
  std::vector<ObjectId> ids;
  in.TryList(key, ids);
  // Sized in full before the first element is handed over, since growing the vector later would
  // move the pointers.
  pointers.resize(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) in.Link(pointers[i], ids[i]);
}

// The constructor reads the body of the open block, from the address on. The owner is passed on as
// it is, not forwarded, because each block of the list uses it again. A std::list never moves its
// elements, so pointers to and into them hold while it grows.
template <class T, class... Arguments>
void ReadBlocks(LayoutReader& in, std::string_view listName, std::string_view name, std::list<T>& objects,
                Arguments&&... owner) {
  in.Begin(listName);
  while (in.TryBegin(name)) {
    objects.emplace_back(owner..., in);
    in.End();
  }
  in.End();
}

// The address comes first in each block because the constructors start with ReadAddress; the Write
// methods of the objects leave it out.
template <class T>
void WriteBlocks(LayoutWriter& out, std::string_view listName, std::string_view name,
                 const std::list<T>& objects) {
  out.Begin(listName);
  for (const T& object : objects) {
    out.Begin(name);
    out.WriteAddress(object);
    object.Write(out);
    out.End();
  }
  out.End();
}

// Keeps the first mention of each entry that `belongs`. A file may name thousands, and each many times: a
// search of those kept for each would cost the square of that.
template <class T, class Condition>
void KeepOnce(std::vector<T*>& entries, Condition belongs) {
  // Order is kept and nulls go: A, null, B, A becomes A, B if both belong. An entry is noted as
  // seen only after it has passed the other two tests.
  std::unordered_set<const T*> seen;
  auto kept = entries.begin();
  for (T* entry : entries) {
    if (entry && belongs(*entry) && seen.insert(entry).second) *kept++ = entry;
  }
  entries.erase(kept, entries.end());
}

}  // namespace

CRailConnector::CRailConnector(TrackNetwork& network, LayoutReader& in)
    : network_(network), cantSettled_(true) {
  ReadAddress(in);
  const std::optional<CSplitter> frame = CSplitter::Read(in);
  // Fail must not return, for the frame is taken from the optional right after it.
  if (!frame) in.Fail();
  frame_ = *frame;
  in.Read("Cant", cant_);
  side = ReadIndex(in, "Side", 2);
  const char* const statement = in.Cursor();
  in.Read("TrailPoint", trailPoint[0], trailPoint[1]);
  CheckBits(statement, trailPoint[0], trailPoint[1]);
  in.ReadLink("User", user);
  for (const int onSide : {0, 1}) {
    for (const int track : {0, 1})
      ReadLink(in, kSlotKeys[onSide][track], slots_[onSide][track].railWay, slots_[onSide][track].end);
  }
  // The state of a point is not written by Write. One read from a file starts at its default, with
  // true standing for right.
  if (pointInst.Read(in)) pointState_ = pointInst.NextDefault() == PointChoice::Right;
}

// Statements go out in the order in which the constructor reads them; change both together.
void CRailConnector::Write(LayoutWriter& out) const {
  frame_.Write(out);
  out.Write("Cant", cant_);
  out.Write("Side", side);
  out.Write("TrailPoint", trailPoint[0], trailPoint[1]);
  out.WriteLink("User", user);
  for (const int onSide : {0, 1}) {
    for (const int track : {0, 1})
      out.Write(kSlotKeys[onSide][track], Slot(onSide, track).end, out.IdOf(Slot(onSide, track).railWay));
  }
  if (IsPoint()) pointInst.Write(out);
}

// A warp's block holds nothing but its address and two links. IsWarp is asked while the object is
// still being built, so what it depends on must be set before the body runs. Write has to branch
// at the same two places.
CRailWay::CRailWay(TrackNetwork* network, LayoutReader& in) : network_(network) {
  ReadAddress(in);
  if (!IsWarp()) ReadDressing(in);
  for (const int end : {0, 1})
    ReadLink(in, kEndKeys[end], links_[end].connector, links_[end].side, links_[end].track);
  if (IsWarp()) return;
  ReadCourse(in);
  ReadFittings(in);
  TryLinks(in, "GroupEnd", groupEnds);
}

void CRailWay::Write(LayoutWriter& out) const {
  if (!IsWarp()) WriteDressing(out);
  for (const int end : {0, 1})
    out.Write(kEndKeys[end], links_[end].side, links_[end].track, out.IdOf(links_[end].connector));
  if (IsWarp()) return;
  WriteCourse(out);
  WriteFittings(out);
  out.WriteLinks("GroupEnd", groupEnds);
}

void CRailWay::ReadDressing(LayoutReader& in) {
  ReadPluginLink(in, "RailPlugin", plugins_.rail, standInNames_);
  ReadPluginLink(in, "TiePlugin", plugins_.tie, standInNames_);
  ReadPluginLink(in, "GirderPlugin", plugins_.girder, standInNames_);
  ReadPluginLink(in, "PierPlugin", plugins_.pier, standInNames_);
  ReadPluginLink(in, "LinePlugin", plugins_.line, standInNames_);
  ReadPluginLink(in, "PolePlugin", plugins_.pole, standInNames_);
  in.TryList("RailMapV", railMapV_);
  in.TryList("TieMapV", tieMapV_);
  in.TryList("GirderMapV", girderMapV_);
  in.TryList("LineMapV", lineMapV_);
  // Without a bundle the dressing ends here and `bundle_` stays empty, which is what makes
  // WriteDressing stop at the same statement.
  if (!in.Require<bool>("MultiTrackDummy")) return;
  bundle_.emplace();
  // A count of 250 becomes 100, and is saved as 100 the next time.
  bundle_->trackNum = std::min(in.Require<int>("DummyTrackNum"), kMaxTrackNum);
  in.Read("DummyTrackInterval", bundle_->trackInterval);
}

void CRailWay::WriteDressing(LayoutWriter& out) const {
  out.Write("RailPlugin", standInNames_.SavedName(plugins_.rail));
  out.Write("TiePlugin", standInNames_.SavedName(plugins_.tie));
  out.Write("GirderPlugin", standInNames_.SavedName(plugins_.girder));
  out.Write("PierPlugin", standInNames_.SavedName(plugins_.pier));
  out.Write("LinePlugin", standInNames_.SavedName(plugins_.line));
  out.Write("PolePlugin", standInNames_.SavedName(plugins_.pole));
  out.WriteList("RailMapV", railMapV_);
  out.WriteList("TieMapV", tieMapV_);
  out.WriteList("GirderMapV", girderMapV_);
  out.WriteList("LineMapV", lineMapV_);
  out.Write("MultiTrackDummy", IsMultiTrackDummy());
  if (!bundle_) return;
  out.Write("DummyTrackNum", bundle_->trackNum);
  out.Write("DummyTrackInterval", bundle_->trackInterval);
}

void CRailWay::ReadCourse(LayoutReader& in) {
  in.ReadLink("Platform", platform);
  railBlock_ = in.Optional("RailBlock", FreeText{}).text;
  // The limit may be missing, since WriteCourse leaves out a negative one. Any number below
  // kNoSpeedLimit is raised to it, so that no limit has a single value.
  speedLimit_ = std::max(in.Optional("SpeedLimit", kNoSpeedLimit), kNoSpeedLimit);
  in.Begin("SplitList");
  while (const std::optional<CSplitter> frame = CSplitter::Read(in)) frames_.push_back(*frame);
  in.End();
  MeasureFrames();
}

void CRailWay::WriteCourse(LayoutWriter& out) const {
  out.WriteLink("Platform", platform);
  if (!railBlock_.empty()) out.Write("RailBlock", railBlock_);
  if (speedLimit_ >= 0) out.Write("SpeedLimit", speedLimit_);
  out.Begin("SplitList");
  // While the way is moving, the saved frames go into the file, so that what is written does not
  // depend on the state of `frames_` at that moment.
  for (const CSplitter& frame : IsMoving() ? savedFrames_ : frames_) frame.Write(out);
  out.End();
}

// A list is complete, and so lies still, before its pointers are handed to the reader.
void CRailWay::ReadFittings(LayoutReader& in) {
  // The ids wait here beside the links: every round adds one to each list, so index i means the
  // same fitting in both.
  std::vector<ObjectId> piers, poles;
  ObjectId id{};
  in.Begin("PierList");
  in.Read("PierPos", pierPos_);
  for (CPierLink link; in.TryValues("PierLink", link.pos, id); piers.push_back(id))
    pierLinks_.push_back(link);
  in.End();

  in.Begin("PoleList");
  in.Read("PolePos", polePos_);
  Identifier shared;
  for (CRailPoleLink link; in.TryValues("PoleLink", link.pos, link.arm, shared, id); poles.push_back(id)) {
    // Any other word counts as not shared.
    link.shared = shared.text == "yes";
    poleLinks_.push_back(link);
  }
  in.End();

  for (std::size_t i = 0; i < piers.size(); ++i) in.Link(pierLinks_[i].pier, piers[i]);
  for (std::size_t i = 0; i < poles.size(); ++i) in.Link(poleLinks_[i].pole, poles[i]);
}

// These two lists lie inside the block of the way and hold its links. The network's lists of the
// same names hold the piers and poles themselves.
void CRailWay::WriteFittings(LayoutWriter& out) const {
  out.Begin("PierList");
  out.Write("PierPos", pierPos_);
  for (const CPierLink& link : pierLinks_) out.Write("PierLink", link.pos, out.IdOf(link.pier));
  out.End();

  out.Begin("PoleList");
  out.Write("PolePos", polePos_);
  for (const CRailPoleLink& link : poleLinks_)
    out.Write("PoleLink", link.pos, link.arm, link.shared, out.IdOf(link.pole));
  out.End();
}

// Must wait until the links are filled in: a link whose pier or pole is still null is taken for
// one that leads nowhere and is erased. Group ends stay only if they lie on this way, and once
// each.
void CRailWay::DropUnresolved() {
  std::erase_if(pierLinks_, [](const CPierLink& link) { return !link.pier; });
  std::erase_if(poleLinks_, [](const CRailPoleLink& link) { return !link.pole; });
  KeepOnce(groupEnds, [&](const CRailLocation& location) { return location.railWay == this; });
}

CPier::CPier(LayoutReader& in) {
  ReadAddress(in);
  ReadPluginLink(in, "PierPlugin", plugin_, standInNames_);
  // Position and direction are read into locals because C++ does not fix the order in which
  // arguments are evaluated, and the statements must be taken as they were written. Only the last
  // can be read within the call.
  const auto pos = in.Require<Vector3>("JointPos");
  const auto dir = in.Require<Vector3>("JointDir");
  joint_ = CSplitter::FromAxes(pos, dir, in.Require<Vector3>("JointUp"));
  in.Read("SurfaceAlt", surfaceAlt_);
  // Comes last, when the plugin, the joint and the surface altitude are all known.
  Place();
}

void CPier::Write(LayoutWriter& out) const {
  out.Write("PierPlugin", standInNames_.SavedName(plugin_));
  out.Write("JointPos", joint_.pos);
  out.Write("JointDir", joint_.dir);
  out.Write("JointUp", joint_.up);
  out.Write("SurfaceAlt", surfaceAlt_);
}

CLine::CLine(LayoutReader& in) {
  ReadAddress(in);
  ReadPluginLink(in, "LinePlugin", plugin_, standInNames_);
  in.TryList("LineMapV", lineMapV_);
  in.Read("Right", right_);
  in.Read("Dir", dir_);
  for (const int end : {0, 1}) {
    // A number in the file: anything but 0 means forward, and Write gives 0 or 1.
    int forward = 0;
    ObjectId pole{};
    in.Read(kEndKeys[end], forward, links_[end].arm, pole);
    links_[end].forward = forward != 0;
    in.Link(links_[end].pole, pole);
  }
}

void CLine::Write(LayoutWriter& out) const {
  out.Write("LinePlugin", standInNames_.SavedName(plugin_));
  out.WriteList("LineMapV", lineMapV_);
  out.Write("Right", right_);
  out.Write("Dir", dir_);
  for (const int end : {0, 1})
    out.Write(kEndKeys[end], int{links_[end].forward}, links_[end].arm, out.IdOf(links_[end].pole));
}

CPole::CPole(LayoutReader& in) {
  ReadAddress(in);
  ReadPluginLink(in, "PolePlugin", plugin_, standInNames_);
  in.Read("Pos", pos_);
  in.Read("OrigDir", origDir_);
  // The list is provisional. It may repeat a line or name one that hangs elsewhere until
  // RelistLines has gone over it.
  TryLinks(in, "LineList", lines_);
  Stand();
}

void CPole::Write(LayoutWriter& out) const {
  out.Write("PolePlugin", standInNames_.SavedName(plugin_));
  out.Write("Pos", pos_);
  out.Write("OrigDir", origDir_);
  out.WriteLinks("LineList", lines_);
}

// Connectors name ways that come later in the file, and lines name poles, so links cannot all be
// settled as they are read. ResolveLinks has to follow once the pointers are filled in. The lists
// must come in the order in which Write puts them.
void TrackNetwork::Read(LayoutReader& in) {
  ReadBlocks(in, "RailConnectorList", "RailConnector", connectors_, *this);
  ReadBlocks(in, "RailWayList", "RailWay", railWays_, this);
  ReadBlocks(in, "PierList", "Pier", piers_);
  ReadBlocks(in, "LineList", "Line", lines_);
  ReadBlocks(in, "PoleList", "Pole", poles_);
}

void TrackNetwork::Write(LayoutWriter& out) const {
  const auto writeList = [&](std::string_view listName, std::string_view name, const auto& objects) {
    WriteBlocks(out, listName, name, objects);
    out.Raw("\n");
  };
  writeList("RailConnectorList", "RailConnector", connectors_);
  writeList("RailWayList", "RailWay", railWays_);
  writeList("PierList", "Pier", piers_);
  writeList("LineList", "Line", lines_);
  writeList("PoleList", "Pole", poles_);
}

// Works on filled pointers only, and after it no way has a null pier or pole link.
void TrackNetwork::ResolveLinks() {
  for (CRailConnector& connector : connectors_) connector.pointInst.ResolveIds();
  for (CRailWay& way : railWays_) way.DropUnresolved();
  RelistLines();
}

// A file names a span's poles and a pole's spans apart. The span is right.
void TrackNetwork::RelistLines() {
  // Pairs already listed, so that no pole has to be searched. Suppose P names A, B and A again,
  // but B hangs on Q alone: P keeps A once, and the second loop then adds B to Q. A line with both
  // ends on one pole is added only once, as the second emplace fails.
  std::set<std::pair<const CPole*, const CLine*>> listed;
  for (CPole& pole : poles_) {
    KeepOnce(pole.lines_, [&](const CLine& line) { return line.HangsOn(&pole); });
    for (const CLine* line : pole.lines_) listed.emplace(&pole, line);
  }
  for (CLine& line : lines_) {
    for (const CPoleLink& link : line.Links()) {
      if (link.pole && listed.emplace(link.pole, &line).second) link.pole->lines_.push_back(&line);
    }
  }
}

// Warps belong to no network, hence the null owner; the rail way constructor takes a pointer for
// this reason, while connectors take a reference.
void WarpList::Read(LayoutReader& in) { ReadBlocks(in, "WarpList", "Warp", warps_, nullptr); }

void WarpList::Write(LayoutWriter& out) const { WriteBlocks(out, "WarpList", "Warp", warps_); }

}  // namespace maravel
