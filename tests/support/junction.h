// A small layout with something for every kind of network event: a ring with two sidings, two trains on it
// and one beside it, and a house. The builder's layout follows whatever a session loads.
#pragma once

#include "layout/train/train_group.h"
#include "support/layout_builder.h"

namespace maravel {

class Junction : public LayoutBuilder {
 public:
  Junction();
  ~Junction();

  // As it was built.
  const std::string& Text() const { return text_; }

  CTrainGroup& Group(int index) const { return *Layout().TrainGroups().at(index); }
  std::vector<CRailConnector*> TrackPoints() const;
  std::vector<CRailWay*> RailWays() const;

  // The layout's text now, without what members do not share: the date, the wind and the levers.
  std::string SharedState() const;

 private:
  void AddTrain(CTrainGroup& group, int cars, const CTrackNode& place);

  std::string text_;
};

}  // namespace maravel
