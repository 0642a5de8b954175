/*
 * Builds track, trains, stations and timetables for tests straight through the layout's own
 * classes, and checks a running simulation for broken rules. Places are given on the ground plane
 * as x and z. Lay joins new track to what is already there, so the order of calls decides where
 * points arise, and NodeAt turns a place into a position on a rail way for both laying track and
 * starting trains. FindTrainFault goes through trains, their cars, the held connectors and the
 * rail blocks, and returns the first fault as text, or an empty string.
 */
#include "support/train_rig.h"

#include <algorithm>

#include "foundation/core/random.h"
#include "layout/train/rail_blocks.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/station_plugin.h"
#include "plugintypes/plugin_lists.h"
#include "plugintypes/train/train_plugin.h"
#include "support/observers.h"

namespace maravel {
namespace {

// How far the rails are above the ground they are laid on. Places must be raised by this before
// they are compared with track.
constexpr float kRailTop = 0.65f;
constexpr float kReach = 0.1f;
constexpr int kRealTime = SimulationSettings::kTimeScales.size() - 1;
// Ten minutes, at one step for each frame.
constexpr int kPatience = 10 * 60 * kFramesPerSecond;
// Across a coupling, the axles of the stock cars are further apart than this.
constexpr float kLeastAxleGap = 2;

Vector3 OnGround(Vector2 place) { return {place.x, 0, place.y}; }
Vector3 OnRails(Vector2 place) { return {place.x, kRailTop, place.y}; }

// Exactly there, where a pick would snap to the nearest step. Empty when no track lies there.
LayoutBuilder::Nodes AttachmentAt(Vector2 place, Vector2 next) {
  // NodeAt needs at least one rail way to choose from.
  if (CurrentScene->Track().RailWays().empty()) return {};
  CTrackNode node = TrainRig::NodeAt(place, next - place);
  // NodeAt gives the nearest track however far away it is.
  if (Distance(node.frame.pos, OnRails(place)) > kReach) return {};
  for (const int end : {0, 1}) {
    const Vector3 connector = node.railWay->Connector(end).Pos();
    // Close to the end of a way, the node takes the connector's exact position, so that no tiny
    // gap or stub is left.
    if (Distance(connector, node.frame.pos) < kReach) node.frame.pos = connector;
  }
  return {node};
}

void SetFlags(CRailWay& way, unsigned flags) {
  // Span i lies between frames i - 1 and i, so there is no span 0.
  for (std::size_t span = 1; span < way.Frames().size(); ++span) way.SpanFlags(span) = flags;
}

// The change is made while the whole way is flagged as selected. Afterwards all its flags are
// cleared, so an earlier Select is lost for these ways.
template <class Change>
void ChangeSelected(const TrainRig::Ways& ways, Change change) {
  for (CRailWay* const way : ways) {
    SetFlags(*way, kSelected);
    change(*way);
    SetFlags(*way, 0);
  }
}

bool Collide(const CTrain& a, const CTrain& b) {
  // Cars this far apart cannot touch, which spares comparing their axles.
  if (Distance(a.pos, b.pos) > a.GetLength() + b.GetLength()) return false;
  for (const CAxlePoint& one : a.AxlePoints()) {
    for (const CAxlePoint& other : b.AxlePoints()) {
      // Axles on different rail ways are not compared, so trains passing side by side do not count
      // as overlapping. An axle may have no rail way, since the other car's train can be off the
      // track.
      if (one.RailWay() && one.RailWay() == other.RailWay() &&
          Distance(one.Position(), other.Position()) < kLeastAxleGap) {
        return true;
      }
    }
  }
  return false;
}

std::string_view FindFault(const CTrain& car) {
  // A NaN or an infinity in any of the three vectors carries over into the sum.
  if (!IsFinite(car.pos + car.dir + car.up)) return "A car's pose is not finite.";
  for (const CAxlePoint& axle : car.AxlePoints()) {
    const std::string& block = axle.RailWay()->RailBlock();
    if (!block.empty() && !HoldsRailBlock(block, *car.GetTrainGroup())) {
      return "A train stands in a block that it does not hold.";
    }
  }
  // Looks at trains with a lower number only, so each pair is compared once and a train is not
  // compared with itself.
  for (int number = 0; number < car.GetTrainGroup()->number; ++number) {
    for (const auto& other : CurrentLayout->GetTrainGroupByIndex(number)->Cars()) {
      if (Collide(car, *other)) return "Two trains overlap.";
    }
  }
  return {};
}

std::string_view FindFault(const CTrainGroup& train) {
  // Has to come first: the checks below follow rail way pointers that a train off the track does
  // not have.
  if (!train.IsEnabled()) {
    const bool clean = train.PointList().empty() && train.SeekList().empty() && !train.Seeker().railWay;
    return clean ? "" : "A train that is off the track holds some of it.";
  }
  if (!std::isfinite(train.CurrentSpeed())) return "A speed is not finite.";
  for (const int index : {0, 1}) {
    const CRailLocation& end = train.GroupEnd(index);
    if (std::ranges::count(end.railWay->groupEnds, &end) != 1) return "A train's end is not listed once.";
    // Written as a negated range so that a NaN distance fails too.
    if (!(end.distance >= -kTrackTolerance && end.distance <= end.railWay->GetLength() + kTrackTolerance)) {
      return "A train has passed the end of its rail way.";
    }
  }
  for (const auto& car : train.Cars()) {
    if (const std::string_view fault = FindFault(*car); !fault.empty()) return fault;
  }
  return {};
}

// Each held connector is once in its holder's lists, and the lists hold no others.
bool HoldsAgree() {
  // Counts the entries in the trains' lists, and takes one off for each held connector that its
  // holder lists once. What remains are entries for connectors that the train does not hold: with
  // 3 entries and 2 held connectors, 1 is left and the answer is false.
  std::size_t unmatched = 0;
  for (const auto& train : CurrentLayout->TrainGroups()) {
    unmatched += train->PointList().size() + train->SeekList().size();
  }
  for (const auto& scene : CurrentLayout->Scenes()) {
    for (const CRailConnector& connector : scene->Track().Connectors()) {
      if (!connector.user) continue;
      const auto mentions = std::ranges::count(connector.user->PointList(), &connector) +
                            std::ranges::count(connector.user->SeekList(), &connector);
      if (mentions != 1) return false;
      --unmatched;
    }
  }
  return unmatched == 0;
}

}  // namespace

// Starts without the layout's current train, so tests see just the trains they add.
TrainRig::TrainRig() : settings_(CurrentSimulation, {.dayLength = kRealTime}) {
  CurrentLayout->RemoveTrainGroup(CurrentTrainGroup);
  // Stations lay their track with these.
  CurrentRailPlugin = builder_.options.plugins.rail;
  CurrentTiePlugin = builder_.options.plugins.tie;
}

// Needs at least two places. An end that lies on existing track is handed over as a node, and its
// point is dropped, or the place would be there twice. The second place from each end tells which
// way the new track leaves.
TrainRig::Ways TrainRig::Lay(std::initializer_list<Vector2> places) {
  const LayoutBuilder::Nodes head = AttachmentAt(places.begin()[0], places.begin()[1]);
  const LayoutBuilder::Nodes tail = AttachmentAt(places.end()[-1], places.end()[-2]);
  LayoutBuilder::Points points;
  for (const Vector2 place : places) points.push_back(OnGround(place));
  if (!head.empty()) points.erase(points.begin());
  if (!tail.empty()) points.pop_back();
  return builder_.Lay(head, points, tail).at(0);
}

TrainRig::Ways TrainRig::LayRing(Vector2 center, float radius) {
  return builder_.LayOval(OnGround(center), radius, radius).at(0);
}

CScene& TrainRig::AddScene() { return CurrentLayout->AddScene(CurrentScene->SurfacePlugin()); }

void TrainRig::Warp(CRailWay& from, CRailWay& to) {
  CurrentLayout->Warps().Connect(from.EndNode(1), to.EndNode(0));
}

CStation& TrainRig::AddStation(Vector2 center) {
  return CurrentScene->AddStation(*PluginsOf<CStationPlugin>().Find("QP02"), {.position = OnGround(center)});
}

// Goes through all ways of the current scene, so those not listed are deselected.
void TrainRig::Select(const Ways& ways) {
  for (CRailWay& way : CurrentScene->Track().RailWays()) {
    SetFlags(way, std::ranges::count(ways, &way) > 0 ? kSelected : 0);
  }
}

void TrainRig::SetRailBlock(const Ways& ways, std::string_view name) {
  ChangeSelected(ways, [&](CRailWay& way) { way.SetRailBlock(name); });
}

void TrainRig::SetSpeedLimit(const Ways& ways, int limit) {
  ChangeSelected(ways, [&](CRailWay& way) { way.SetSpeedLimit(limit); });
}

// Finds the nearest rail way and its nearest span, and measures how far along the way the place
// is. The node faces whichever direction along the track agrees with the heading, and its distance
// counts from the end behind it. The scene must have track.
CTrackNode TrainRig::NodeAt(Vector2 place, Vector2 heading) {
  const Vector3 point = OnRails(place);
  CRailWay& way = *std::ranges::min_element(CurrentScene->Track().RailWays(), {},
                                            [&](const CRailWay& other) { return other.DistanceTo(point); });
  const std::size_t span = way.NearestSpan(point);
  const CSplitter &a = way.Frames()[span - 1], &b = way.Frames()[span];
  const float length = Distance(a.pos, b.pos);
  // The place projected onto the line between the two frames, kept within the span.
  const float into = std::clamp(Dot(point - a.pos, b.pos - a.pos) / length, 0.0f, length);
  float along = into;
  // Adds the spans before this one. With spans of 10, a place 4 into the third is at 24; on a way
  // of length 40, facing backward, that becomes 16.
  for (std::size_t i = 1; i < span; ++i) along += Distance(way.Frames()[i - 1].pos, way.Frames()[i].pos);

  const bool forward = Dot(a.dir, OnGround(heading)) > 0;
  return {forward, forward ? way.GetLength() - along : along,
          b.Interpolate(a, into / length).Oriented(!forward), &way, span};
}

CRailConnector& TrainRig::PointAt(Vector2 place) {
  for (CRailConnector& connector : CurrentScene->Track().Connectors()) {
    if (connector.IsPoint() && Distance(connector.Pos(), OnRails(place)) < kReach) return connector;
  }
  throw std::runtime_error("There is no point there.");
}

// Replaces the train's list for this point, and turns off the default so that the list is what
// counts.
void TrainRig::SetRoutine(CRailConnector& point, const CTrainGroup* train,
                          std::initializer_list<PointChoice> choices) {
  CElementList& list = point.pointInst.GetList(train);
  list.Clear();
  list.useDefault = false;
  for (const PointChoice choice : choices) {
    const int index = list.InsertNew(nullptr);
    static_cast<CPointElement&>(*list.Elements()[index]).point = choice;
  }
}

void TrainRig::SetTimetable(CStation& station, std::initializer_list<CDiaElement> elements) {
  CElementList& list = station.Timetable().GetList(nullptr);
  list.Clear();
  for (const CDiaElement& element : elements) {
    const int index = list.InsertNew(nullptr);
    static_cast<CDiaElement&>(*list.Elements()[index]) = element;
  }
}

// 3725 seconds become 1 hour, 2 minutes and 5 seconds.
CDiaElement TrainRig::Stay(int seconds, float offset) {
  CDiaElement element;
  element.hours = seconds / 3600;
  element.minutes = seconds / 60 % 60;
  element.seconds = seconds % 60;
  element.offset = offset;
  return element;
}

CTrainPlugin& TrainRig::TrainPlugin(std::string_view name) { return *PluginsOf<CTrainPlugin>().Find(name); }

CTrainGroup& TrainRig::AddTrain(int cars) {
  CTrainGroup& train = CurrentLayout->AddTrainGroup();
  // The flag is set for the last car, but not when it is also the first.
  for (int i = 0; i < cars; ++i) train.AddCar(Kestrel(), i > 0 && i + 1 == cars);
  return train;
}

bool TrainRig::Put(CTrainGroup& train, Vector2 front, Vector2 heading, StartDirection lever) {
  return train.Start(NodeAt(front, heading), lever);
}

int TrainRig::CarsOnTrack() {
  int cars = 0;
  for (const auto& train : CurrentLayout->TrainGroups()) cars += train->IsEnabled() ? train->CarCount() : 0;
  return cars;
}

// A single line from z -200 to 200 that forks at both ends into a track at x and one at x + 8. The
// line goes down first, so that the branches attach to its ends and make the points. Each train
// starts on its own track and heads for the line, and they can only meet there, where the rail
// block has to keep them apart.
std::pair<CTrainGroup*, CTrainGroup*> TrainRig::AddSingleLine(float x) {
  const Ways line = Lay({{x, -200}, {x, 200}});
  for (const float north : {-1.0f, 1.0f}) {
    Lay({{x, 200 * north}, {x, 450 * north}});
    Lay({{x, 200 * north}, {x, 240 * north}, {x + 8, 300 * north}, {x + 8, 450 * north}});
  }
  SetRailBlock(line, "Single line");

  CTrainGroup &first = AddTrain(2), &second = AddTrain(3);
  // Left going north and right going south are both the side of x, so the first train keeps to
  // that track at either end. The second has the opposite choices and keeps to x + 8.
  SetRoutine(PointAt({x, 200}), &first, {PointChoice::Left});
  SetRoutine(PointAt({x, -200}), &first, {PointChoice::Right});
  SetRoutine(PointAt({x, 200}), &second, {PointChoice::Right});
  SetRoutine(PointAt({x, -200}), &second, {PointChoice::Left});
  Put(first, {x, -380}, {0, 1}, StartDirection::Forward);
  Put(second, {x + 8, 380}, {0, -1}, StartDirection::Forward);
  return {&first, &second};
}

// Steps before it asks, so the answer is at least 1 even if the condition held already.
int TrainRig::StepUntil(const std::function<bool()>& done) {
  for (int steps = 1; steps <= kPatience; ++steps) {
    Step(1);
    if (done()) return steps;
  }
  throw std::runtime_error("What was waited for did not happen.");
}

void TrainRig::Load(const std::string& text) {
  if (const std::optional<LayoutFault> fault = builder_.Reload(text)) throw FatalError(fault->parseError);
}

std::string_view TrainRig::FindTrainFault() {
  for (const auto& train : CurrentLayout->TrainGroups()) {
    if (const std::string_view fault = FindFault(*train); !fault.empty()) return fault;
  }
  // Comes after the trains, whose own faults say more about what went wrong.
  if (!HoldsAgree()) return "Connectors and trains disagree on who holds what.";
  return FindRailBlockFault();
}

int TrainRig::SoakSteps() {
  const char* const asked = std::getenv("MARAVEL_SOAK_STEPS");
  // Text that is not a number counts as 0 steps.
  return asked ? std::atoi(asked) : kShortSoak;
}

// Seeds the program's shared generator and returns the seed, so that a test can report it and a
// failing run can be repeated. It is 1 unless the environment sets another.
std::uint32_t TrainRig::SeedSoak() {
  const char* const asked = std::getenv("MARAVEL_SOAK_SEED");
  const auto seed = asked ? static_cast<std::uint32_t>(std::strtoul(asked, nullptr, 10)) : 1;
  SeedRandom(seed);
  return seed;
}

}  // namespace maravel
