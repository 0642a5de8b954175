// The three trains: an electric one each way round the ring, and a steam train up and down the branch.
#include "layout/track/rail_connector.h"
#include "places.h"
#include "sample.h"
#include "support/train_rig.h"

namespace maravel {
namespace {

constexpr float kElectricSpeed = 100, kSteamSpeed = 45;  // km/h
constexpr int kMinute = 60;

CTrainGroup& AddTrain(std::string_view name) {
  CTrainGroup& train = CurrentLayout->AddTrainGroup();
  train.name = name;
  return train;
}

CTrainGroup& AddElectric(std::string_view name, int livery) {
  constexpr int kCars = 4, kCab = 0, kMiddle = 1, kRaised = 0, kNone = 2;
  CTrainGroup& train = AddTrain(name);
  for (int i = 0; i < kCars; ++i) {
    const bool last = i + 1 == kCars;
    // The four cars come out as cab, middle, middle, cab, with the pantograph raised on the first
    // and third.
    SetAppearance(*train.AddCar(TrainRig::Kestrel(), last), {{"Type", i == 0 || last ? kCab : kMiddle},
                                                             {"Livery", livery},
                                                             {"Pantograph", i % 2 == 0 ? kRaised : kNone}});
  }
  return train;
}

CTrainGroup& AddSteam(std::string_view name) {
  CTrainGroup& train = AddTrain(name);
  for (const std::string_view car : {"Dipper01", "Linnet01", "Linnet01"})
    train.AddCar(TrainRig::TrainPlugin(car), false);
  return train;
}

// Finds a station by the name that BuildRailway gave it from the same StationSite, so the railway
// must be built first.
CStation& StationAt(const StationSite& site) {
  for (const auto& station : CurrentScene->Stations()) {
    if (station->Timetable().name == site.name) return *station;
  }
  throw std::runtime_error("A station is missing.");
}

// Minutes are those of the layout's clock.
void SetCall(const StationSite& site, const CTrainGroup* train, DiaAction action, int minutes) {
  CElementList& list = StationAt(site).Timetable().GetList(train);
  list.Clear();
  list.useDefault = false;
  const int index = list.InsertNew(nullptr);
  auto& call = static_cast<CDiaElement&>(*list.Elements()[index]);
  // The assignment overwrites the entire element, so the action has to be set after it. Eight
  // minutes become 480 seconds.
  call = TrainRig::Stay(minutes * kMinute);
  call.action = action;
}

void SetRoutines(const CTrainGroup& steam) {
  SetCall(kRiverside, nullptr, DiaAction::Stop, 8);
  // Without its own entry the steam train would follow the general call, and stop at Riverside
  // without turning back.
  SetCall(kRiverside, &steam, DiaAction::Return, 6);
  SetCall(kHighfield, nullptr, DiaAction::Stop, 6);
  SetCall(kOrchardEnd, nullptr, DiaAction::Return, 12);

  CRailConnector &junction = TrainRig::PointAt(kJunction), &throat = TrainRig::PointAt(kTerminusThroat);
  junction.pointInst.name = "Riverside junction";
  TrainRig::SetRoutine(junction, nullptr, {PointChoice::Right});
  TrainRig::SetRoutine(junction, &steam, {PointChoice::Left});
  throat.pointInst.name = "Orchard End throat";
  // Two choices, since the throat leads to both platforms of the terminus.
  TrainRig::SetRoutine(throat, nullptr, {PointChoice::Right, PointChoice::Left});
}

void Start(CTrainGroup& train, Vector2 front, Vector2 heading, float speed) {
  // Each position must lie on a track with room for the whole train, or the sample is abandoned
  // with the train's name in the message.
  if (!TrainRig::Put(train, front, heading)) throw std::runtime_error(train.name + " does not fit there.");
  train.targetSpeed = speed;
}

}  // namespace

void StartTrains() {
  // Removes the group that is current at the outset; the outer train takes over that role at the
  // end.
  CurrentLayout->RemoveTrainGroup(CurrentTrainGroup);
  CTrainGroup& outer = AddElectric("Outer circle", 0);
  CTrainGroup& inner = AddElectric("Inner circle", 1);
  CTrainGroup& steam = AddSteam("Orchard End local");
  // Comes after the trains are created, as the entries refer to the steam train, and before any of
  // them is put on the track.
  SetRoutines(steam);

  Start(outer, {200, -202}, {1, 0}, kElectricSpeed);
  Start(inner, {700, -205}, {-1, -1}, kElectricSpeed);
  // On the branch between (205, -178) and (405, -78), which gains 100 in z over 200 in x. At 17
  // past the west bank that makes -178 + 8.5 = -169.5, so moving those points means working this
  // out again.
  Start(steam, {222, -169.5f}, {1, 0}, kSteamSpeed);
  CurrentTrainGroup = &outer;
}

}  // namespace maravel
