// Somebody who works the whole program at random. To get anywhere they aim most clicks at controls, track
// and models, and begin on a small railway with a station, a point and a running train. They stay off the
// network.
#pragma once

#include <cstdint>
#include <random>

#include "support/modeller.h"

namespace maravel {

class RandomUser : public Modeller {
 public:
  explicit RandomUser(std::uint32_t seed) : random_(seed) {}

  // Throws when the track breaks a rule, or when a layout that was saved does not load.
  void Run(int actions);

 private:
  void BuildRailway();
  void Act();
  void CheckLayouts();

  void ChangeMode();
  void ClickControl();
  void ClickInScene();
  void DragAnywhere();
  void MoveMouse();
  void PressKey();
  void PressShortcut();
  void TypeText();
  void TurnWheel();
  void LayTrack();
  void ChooseFromMenu();

  int Below(int count) { return static_cast<int>(random_() % static_cast<unsigned>(count)); }
  template <class Range>
  auto& OneOf(Range& range) {
    return *std::next(std::begin(range), Below(static_cast<int>(std::size(range))));
  }
  Point AnywhereIn(Rect area);
  Point AnywhereOnScreen();
  Vector3 AnyLandmark();
  MouseButton AnyButton();

  std::mt19937 random_;
};

}  // namespace maravel
