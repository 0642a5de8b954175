// A layout in which to run trains. It is flat, so places are given as (x, z), and its clock runs in real
// time.
//
//   rig.Lay({{0, 0}, {0, 500}});
//   CTrainGroup& train = rig.AddTrain(3);
//   rig.Put(train, {0, 100}, {0, 1}, StartDirection::Forward);
//   rig.StepUntil([&] { return train.IsReversed(); });
#pragma once

#include <functional>

#include "foundation/core/scoped_value.h"
#include "layout/simulation_settings.h"
#include "layout/train/train_group.h"
#include "support/layout_builder.h"

namespace maravel {

class TrainRig {
 public:
  using Ways = std::vector<CRailWay*>;

  // With one scene and no train group.
  TrainRig();

  // Track

  // The first and the last point join the track that they lie on, if any.
  Ways Lay(std::initializer_list<Vector2> points);
  Ways LayRing(Vector2 center, float radius);
  CScene& AddScene();
  // From end 1 of one rail way to end 0 of the other.
  void Warp(CRailWay& from, CRailWay& to);

  // The stock station. Its first platform runs toward +z at x = 2, and its second back at x = -2.
  CStation& AddStation(Vector2 center);

  static void Select(const Ways& ways);
  static void SetRailBlock(const Ways& ways, std::string_view name);
  static void SetSpeedLimit(const Ways& ways, int limit);

  // The nearest place on the track.
  static CTrackNode NodeAt(Vector2 place, Vector2 heading);
  // Throws when there is none.
  static CRailConnector& PointAt(Vector2 place);

  // Null is the default routine.
  static void SetRoutine(CRailConnector& point, const CTrainGroup* train,
                         std::initializer_list<PointChoice> choices);
  static void SetTimetable(CStation& station, std::initializer_list<CDiaElement> elements);
  static CDiaElement Stay(int seconds, float offset = 0);

  // Trains

  static CTrainPlugin& TrainPlugin(std::string_view name);
  static CTrainPlugin& Kestrel() { return TrainPlugin("Kestrel01"); }
  // Of Kestrels. The last of several is reversed.
  static CTrainGroup& AddTrain(int cars);
  static bool Put(CTrainGroup& train, Vector2 front, Vector2 heading, StartDirection lever = {});
  static Vector3 FrontOf(const CTrainGroup& train) { return train.Cars().front()->FrontCoupling(); }
  // Of all trains.
  static int CarsOnTrack();

  // The block "Single line" from z = -200 to 200, with two sidings at either end, and two running trains that
  // each keep to their own sidings. The first starts in the south.
  std::pair<CTrainGroup*, CTrainGroup*> AddSingleLine(float x);

  // Running

  static void Step(int steps) { CurrentLayout->Step(steps); }
  // Takes at least one step, and gives their number. Throws when ten minutes are not enough.
  static int StepUntil(const std::function<bool()>& done);

  // A text that does not load throws FatalError.
  void Load(const std::string& text);
  void Reload() { Load(LayoutToText(*CurrentLayout)); }

  // The first rule that the trains break; empty when all hold.
  static std::string_view FindTrainFault();

  // MARAVEL_SOAK_STEPS gives the soaks their length, and MARAVEL_SOAK_SEED their chance.
  static constexpr int kShortSoak = 20'000;
  static int SoakSteps();
  // Seeds the generator, with 1 unless asked otherwise, and gives the seed.
  static std::uint32_t SeedSoak();

 private:
  ScopedValue<SimulationSettings> settings_;
  LayoutBuilder builder_;
};

}  // namespace maravel
