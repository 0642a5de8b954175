// Finds models on the screen: the one nearest to a point, or those inside a box. A pick pass goes over the
// objects as a draw would, and each tests itself against the one query.
#pragma once

#include "platform/math/vector.h"

namespace maravel {

class CFrame;
class CModelObject;
class ModelInstance;

// The questions that the editors ask of everything in a scene.
enum class PickKind {
  Nearest = 0,  // The object nearest to a point.
  Spot = 1,     // A place on the track, or a pole's arm. No model answers.
  Box = 2,      // Marks what lies inside a box.
  Commit = 3,   // Turns the marks into the selection.
  Point = 4,    // As Nearest, and clears the marks.
  Ends = 5,     // An end of the track. Models lose mark and selection.
  Marked = 6,   // Selects the models that are marked, whatever keys are held.
};

struct ModelPickQuery {
  PickKind kind = PickKind::Nearest;
  Vector2 min{}, max{};                      // Pixels. A point is given in `min`.
  ModelInstance* currentInstance = nullptr;  // The one being stepped, drawn or tested.

  bool hit = false;         // Set by every successful test; clear it before testing an instance.
  float bestDistance = -1;  // Negative until something is found.
  const CModelObject* bestObject = nullptr;
  ModelInstance* bestInstance = nullptr;
  const CFrame* bestFrame = nullptr;

  void ForgetBest();
};

inline ModelPickQuery PickQuery;

// The corners of a box may come in any order.
void SetPickRegion(PickKind kind, Vector2 min, Vector2 max);

void TestPickModel(const CModelObject& object, const CFrame& frame);

}  // namespace maravel
