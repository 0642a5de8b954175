/*
 * Builds a fixed layout of track, trains and a house, keeps its text, and connects it to the
 * network session, so that a layout sent by a session replaces the builder's own. Such a reload
 * ends the life of all pointers from Group, TrackPoints and RailWays, which must then be fetched
 * again.
 */
#include "support/junction.h"

#include <sstream>

#include "layout/simulation_settings.h"
#include "layout/track/rail_connector.h"
#include "network/session_control.h"
#include "plugintypes/model/struct_plugin.h"
#include "plugintypes/plugin_lists.h"
#include "plugintypes/train/train_plugin.h"

namespace maravel {

Junction::Junction() {
  CurrentSimulation = {};
  // The straights lie at x = -100 and x = 100, from z = -200 to 200. Both sidings and both trains
  // on the ring start from places on them.
  LayOval({0, 0, 0}, 400, 100);
  Lay({NodeAt({-100, 0, 50}, kAxisZ)}, {{-130, 0, 250}});
  Lay({NodeAt({100, 0, -50}, -kAxisZ)}, {{130, 0, -250}});
  Scene().AddStruct(*PluginsOf<CStructPlugin>().Find("House"), {});

  AddTrain(Group(0), 4, NodeAt({-100, 0, -20}, kAxisZ));
  AddTrain(Layout().AddTrainGroup(), 3, NodeAt({100, 0, 20}, -kAxisZ));
  // An empty node is not attached, so AddTrain fills this group but never starts it on the track.
  AddTrain(Layout().AddTrainGroup(), 2, {});

  text_ = LayoutToText(Layout());
  // Reload returns a fault or nothing, so the negation reports success as true.
  SessionShell.loadLayout = [this](const SessionLayout& layout) { return !Reload(layout.text); };
}

Junction::~Junction() {
  // The session ends while its shell is still set. The shell's callback holds `this` and must not
  // outlive the junction.
  EndSession();
  SessionShell = {};
}

void Junction::AddTrain(CTrainGroup& group, int cars, const CTrackNode& place) {
  while (group.CarCount() < cars) group.AddCar(*PluginsOf<CTrainPlugin>().Find("Kestrel01"), false);
  if (place.IsAttached()) group.Start(place, StartDirection::Stand);
}

std::vector<CRailConnector*> Junction::TrackPoints() const {
  std::vector<CRailConnector*> points;
  for (CRailConnector& connector : Track().Connectors()) {
    if (connector.IsPoint()) points.push_back(&connector);
  }
  return points;
}

std::vector<CRailWay*> Junction::RailWays() const {
  std::vector<CRailWay*> ways;
  for (CRailWay& way : Track().RailWays()) ways.push_back(&way);
  return ways;
}

std::string Junction::SharedState() const {
  std::istringstream text(LayoutToText(Layout()));
  std::string state;
  bool inWind = false;
  for (std::string line; std::getline(text, line);) {
    // The tab and " =" around the key make it match a whole name, not the end of a longer one.
    const auto sets = [&](const std::string& key) { return line.find('\t' + key + " =") != line.npos; };
    // The line that closes the wind block already counts as outside, so "Wind{" and its contents
    // are dropped but the "}" stays in the text. That does no harm in a comparison, as both sides
    // keep it.
    inWind = line == "Wind{" || (inWind && line != "}");
    if (!inWind && !sets("Date") && !sets("TargetSpeed") && !sets("SimulationSpeed")) state += line + '\n';
  }
  return state;
}

}  // namespace maravel
