// The TrainGroup block of a layout file.
#include <algorithm>
#include <bit>
#include <utility>

#include "foundation/data/data_reader.h"
#include "layout/scene/platform.h"
#include "layout/track/rail_connector.h"
#include "layout/track/rail_way.h"
#include "layout/train/train_group.h"

namespace maravel {
namespace {

// Gives the id of its rail way.
ObjectId ReadLocation(DataReader& in, std::string_view name, CRailLocation& location) {
  // The rail way itself is not set here. Its object may not have been read yet, so the id goes
  // back to the caller and waits in saved_ until ResolveIds turns it into a pointer.
  in.Begin(name);
  location.ReadAddress(in);
  // Taken before the statement is read, so that a bad end index is reported at the statement that
  // holds it and not after it.
  const char* const statement = in.Cursor();
  ObjectId railWay{};
  in.Read("Location", location.end, location.distance, railWay);
  RequireIndex(statement, location.end, 2);
  in.End();
  return railWay;
}

// Keeps to the order in which ReadLocation asks: the address first, then end, distance and the id
// of the rail way.
void WriteLocation(LayoutWriter& out, std::string_view name, const CRailLocation& location) {
  out.Begin(name);
  out.WriteAddress(location);
  out.Write("Location", location.end, location.distance, out.IdOf(location.railWay));
  out.End();
}

// Six decimals of a day would be nearly three steps. So a time is kept bit for bit, in two words that are
// written like ids, the low one first.
double ReadExactly(DataReader& in, std::string_view key) {
  // The high word is widened before it is shifted, as a 32-bit value cannot be shifted by 32. For
  // 1.0, whose bits are 0x3FF0000000000000, low is 0 and high is 0x3FF00000.
  ObjectId low{}, high{};
  in.Read(key, low, high);
  return std::bit_cast<double>(static_cast<std::uint64_t>(high) << 32 | static_cast<std::uint64_t>(low));
}

// The cast to 32 bits drops the upper half, which leaves the low word. The shift then brings down
// the high one, so ReadExactly gets back the very same double.
void WriteExactly(DataWriter& out, std::string_view key, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  out.Write(key, ObjectId{static_cast<std::uint32_t>(bits)},
            ObjectId{static_cast<std::uint32_t>(bits >> 32)});
}

}  // namespace

// The first of three stages. Links to other objects stay behind as ids in saved_, ResolveIds turns
// them into pointers, and RestoreOnTrack then lays the cars. A group that is not enabled has no
// running state in the file, only its name, cabs and cars.
void CTrainGroup::Read(DataReader& in) {
  ReadAddress(in);
  name = in.Require<FreeText>("Name").text;
  in.Read("CabinPos", cabs_[0].eye, cabs_[1].eye);
  in.Read("CabinDir", cabs_[0].view, cabs_[1].view);
  in.Read("Enabled", enabled_);
  if (enabled_) ReadRunningState(in);
  while (in.TryBegin("Train")) {
    cars_.emplace_back(std::make_unique<CTrain>(*this))->Read(in);
    in.End();
  }
}

void CTrainGroup::ReadRunningState(DataReader& in) {
  const char* const statement = in.Cursor();
  const int state = in.Require<int>("State");
  // The range is tested on the plain number, before the cast, so state_ cannot take a value that
  // the switches on it do not know.
  if (state < static_cast<int>(TrainState::Running) || state > static_cast<int>(TrainState::DoorsClosed))
    ThrowOutOfRange(statement, state, static_cast<int>(TrainState::Running),
                    static_cast<int>(TrainState::DoorsClosed));
  state_ = TrainState{state};
  // Both are set because Run copies the lever to effectiveTarget only outside a session.
  effectiveTarget = targetSpeed = in.Require<float>("TargetSpeed");
  in.Read("CurrentSpeed", currentSpeed_);
  in.Read("StopTarget", stopTarget_);
  departureTime_ = ReadExactly(in, "DepartureTime");
  in.Read("DoorWait", doorWait_);
  in.Read("OpenDoor", openDoor_[0], openDoor_[1]);
  in.Read("Reverse", reverse_);
  // The elements of a braced list are evaluated from left to right, so the three blocks are read
  // in the order in which they are written.
  saved_.railWays = {ReadLocation(in, "GroupEnd0", ends_[0]), ReadLocation(in, "GroupEnd1", ends_[1]),
                     ReadLocation(in, "Seeker", seeker_)};
  in.TryList("PointList", saved_.pointList);
  in.TryList("SeekList", saved_.seekList);
  if (!diaElement_.Read(in)) in.Fail();
  in.Read("Platform", saved_.platform);
}

void CTrainGroup::ResolveIds() {
  // The exchange leaves saved_ empty, so the ids are used up by this call. Places 0, 1 and 2 of
  // railWays are the two ends and the seeker, as ReadRunningState filled them.
  const SavedLinks saved = std::exchange(saved_, {});
  ends_[0].railWay = ResolveObjectId<CRailWay>(saved.railWays[0]);
  ends_[1].railWay = ResolveObjectId<CRailWay>(saved.railWays[1]);
  seeker_.railWay = ResolveObjectId<CRailWay>(saved.railWays[2]);
  pointList_ = ResolveObjectIds<CRailConnector>(saved.pointList);
  seekList_ = ResolveObjectIds<CRailConnector>(saved.seekList);
  platform_ = ResolveObjectId<CPlatform>(saved.platform);
  UpdatePerformance();
  // The cars installed now may be slower than those the layout was saved with. A car whose plugin is
  // missing has no top speed, and the lever is kept for when it is back.
  if (std::ranges::all_of(cars_, [](const auto& car) { return car->plugin != nullptr; })) ClampTargets();
}

bool CTrainGroup::LiesOnTrack() const {
  return enabled_ && !cars_.empty() && ends_[0].railWay && ends_[1].railWay;
}

// Must come after ResolveIds: before it the rail ways of the ends are still null, LiesOnTrack says
// no, and the train would be stopped. The axle list is built first, since Relay has to have axles
// to lay.
void CTrainGroup::RestoreOnTrack() {
  if (LiesOnTrack()) {
    BuildAxleList();
    Relay();
  } else {
    Stop();
  }
}

void CTrainGroup::Write(LayoutWriter& out) const {
  out.WriteAddress(*this);
  out.Write("Name", name);
  out.Write("CabinPos", cabs_[0].eye, cabs_[1].eye);
  out.Write("CabinDir", cabs_[0].view, cabs_[1].view);
  out.Write("Enabled", enabled_);
  if (enabled_) WriteRunningState(out);
  for (const auto& car : cars_) {
    out.Begin("Train");
    car->Write(out);
    out.End();
  }
}

// The lever is written, not effectiveTarget, which reading sets from it. The speed limit and the
// previous speed are left out because Run sets both anew at the start of a step.
void CTrainGroup::WriteRunningState(LayoutWriter& out) const {
  out.Write("State", static_cast<int>(state_));
  out.Write("TargetSpeed", targetSpeed);
  out.Write("CurrentSpeed", currentSpeed_);
  out.Write("StopTarget", stopTarget_);
  WriteExactly(out, "DepartureTime", departureTime_);
  out.Write("DoorWait", doorWait_);
  out.Write("OpenDoor", openDoor_[0], openDoor_[1]);
  out.Write("Reverse", reverse_);
  WriteLocation(out, "GroupEnd0", ends_[0]);
  WriteLocation(out, "GroupEnd1", ends_[1]);
  WriteLocation(out, "Seeker", seeker_);
  out.WriteLinks("PointList", pointList_);
  out.WriteLinks("SeekList", seekList_);
  diaElement_.Write(out);
  out.WriteLink("Platform", platform_);
}

}  // namespace maravel
