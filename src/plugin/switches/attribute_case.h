// A list of attribute statements: all those of a model object, or one case of an ApplySwitch or If.
#pragma once

#include <memory>
#include <vector>

#include "plugin/model_attribute.h"

namespace maravel {

class ModelReader;

class CAttributeCase {
 public:
  // Reads statements for as long as there are any.
  void ParseBody(ModelReader& in);

  AttributeKinds Kind() const { return kinds_; }

  void Prepare(const CModelPlugin& plugin);
  void Register(CModelObject& object);

  // The first active replacement.
  const ScaledMesh* GetModel() const {
    for (const CModelAttribute* attribute : modelChangers_) {
      if (const ScaledMesh* model = attribute->GetModel()) return model;
    }
    return nullptr;
  }
  void ApplyTransform(CFrame& frame) const {
    for (CModelAttribute* attribute : transformChangers_) attribute->ApplyTransform(frame);
  }
  void ApplyMaterial(CMesh& mesh, MaterialPass& pass) const {
    for (const CModelAttribute* attribute : materialChangers_) attribute->ApplyMaterial(mesh, pass);
  }

 private:
  void Add(std::unique_ptr<CModelAttribute> attribute);

  std::vector<std::unique_ptr<CModelAttribute>> attributes_;
  // The same again by kind, so that each operation visits only those that it concerns.
  std::vector<CModelAttribute*> materialChangers_, modelChangers_, transformChangers_;
  AttributeKinds kinds_ = 0;
};

}  // namespace maravel
