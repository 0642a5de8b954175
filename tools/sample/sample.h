// The steps that make the sample layout, in the current scene of a LayoutBuilder.
//
// The ground is the default island: x runs east and z north, the river flows south along x = 305, and the
// land is level at height 0 on both its banks.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

namespace maravel {

class LayoutBuilder;
class ModelInstance;

// A double-track ring through Riverside and Highfield, and the branch from Riverside to Orchard End.
void BuildRailway(LayoutBuilder& builder);
// The village, the farms, the trees and the ship. They keep clear of the track.
void BuildScenery();
// With their timetables and their routes through the points.
void StartTrains();

// Sets a model's switches by the names that its plugin gives them.
using Appearance = std::initializer_list<std::pair<std::string_view, int>>;
void SetAppearance(ModelInstance& model, Appearance appearance);

}  // namespace maravel
