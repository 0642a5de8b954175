// The two kinds of routine: which branch a train takes at a point, and what it does at a platform.
#pragma once

#include "layout/element_list.h"

namespace maravel {

enum class PointChoice { Random = 0, Left = 1, Right = 2 };

class CPointElement final : public CElement {
 public:
  // 0 for the left-hand branch in the direction of travel, 1 for the right-hand one.
  int Choose() const;

  std::string GetLabel() const override;
  bool Read(DataReader& in) override;
  void Write(DataWriter& out) const override;

  PointChoice point = PointChoice::Random;
};

// A file may hold any number: a train passes at all from Pass on.
enum class DiaAction : int { Stop = 0, Return = 1, Pass = 2 };
enum class DiaTimeType : int { Duration = 0, Clock = 1 };

class CDiaElement final : public CElement {
 public:
  std::string GetLabel() const override;
  bool Read(DataReader& in) override;
  void Write(DataWriter& out) const override;

  DiaAction action = DiaAction::Stop;
  DiaTimeType timeType = DiaTimeType::Duration;
  int hours = 1, minutes = 0, seconds = 0;  // The length of the stay, or the time of departure.
  float offset = 0;                         // Where along the platform to stop, from -1 to 1.
};

class CPointInst : public CElementInst {
 public:
  CPointInst();

  // The element for a train that comes now. With `rotate`, the next train gets the next one.
  CPointElement& Take(const CTrainGroup* group, bool rotate = true) {
    return static_cast<CPointElement&>(FindList(group).TakeFront(rotate));
  }

  // What the default list has in front. Unlike Take, it makes no list or element that is missing.
  PointChoice NextDefault() const;
};

class CDiaInst : public CElementInst {
 public:
  CDiaInst();

  CDiaElement& Take(const CTrainGroup* group) {
    return static_cast<CDiaElement&>(FindList(group).TakeFront(true));
  }
};

}  // namespace maravel
