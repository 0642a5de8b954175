// A part of a model plugin that poses itself: one object on its joint, or a mechanism of several.
#pragma once

#include <string_view>

namespace maravel {

class CModelObject;
class CModelPlugin;

class CSceneNode {
 public:
  virtual ~CSceneNode() = default;

  virtual CModelObject* FindByName(std::string_view name) = 0;
  virtual void Load(const CModelPlugin& plugin) = 0;

  // Each of these takes one frame record for each of the node's objects.
  virtual void Update() = 0;
  virtual void AcquireTransforms() = 0;
  virtual void TestPick() = 0;
  virtual void Draw() = 0;
};

}  // namespace maravel
