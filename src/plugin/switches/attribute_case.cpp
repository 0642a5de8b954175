/*
 * Reads attribute statements into lists and lets a whole ApplySwitch or If stand in such a list as
 * one attribute. ParseStatement builds that attribute from CApplySwitch, whose bodies call
 * ParseBody again, so conditionals can be nested. Prepare and Register reach the bodies of all
 * cases, while GetModel and the Apply methods go to those that the switch values select at the
 * time of the call.
 */
#include "plugin/switches/attribute_case.h"

#include "plugin/attributes/attribute_factory.h"
#include "plugin/switches/apply_switch.h"

namespace maravel {
namespace {

class CApplySwitchAttr final : public CModelAttribute {
 public:
  explicit CApplySwitchAttr(CApplySwitch<CAttributeCase> cases) : cases_(std::move(cases)) {}

  // The union over all cases, since a body that is inactive now may act later; Add files the
  // statement by it.
  AttributeKinds Kind() const override { return cases_.Kind(); }

  void Prepare(const CModelPlugin& plugin) override {
    cases_.ForEach([&](CAttributeCase& body) { body.Prepare(plugin); });
  }
  void Register(CModelObject& object) override {
    cases_.ForEach([&](CAttributeCase& body) { body.Register(object); });
  }

  const ScaledMesh* GetModel() const override {
    const ScaledMesh* model = nullptr;
    cases_.ForEachActive([&](const CAttributeCase& body) {
      // ForEachActive cannot be stopped, so bodies after the first that has a model are passed
      // over here.
      if (!model) model = body.GetModel();
    });
    return model;
  }
  void ApplyTransform(CFrame& frame) override {
    cases_.ForEachActive([&](const CAttributeCase& body) { body.ApplyTransform(frame); });
  }
  void ApplyMaterial(CMesh& mesh, MaterialPass& pass) const override {
    cases_.ForEachActive([&](const CAttributeCase& body) { body.ApplyMaterial(mesh, pass); });
  }

 private:
  CApplySwitch<CAttributeCase> cases_;
};

std::unique_ptr<CModelAttribute> ParseStatement(ModelReader& in) {
  if (auto attribute = ParseAttribute(in)) return attribute;
  auto cases = CApplySwitch<CAttributeCase>::Parse(in);
  return cases ? std::make_unique<CApplySwitchAttr>(std::move(*cases)) : nullptr;
}

}  // namespace

void CAttributeCase::ParseBody(ModelReader& in) {
  while (auto attribute = ParseStatement(in)) Add(std::move(attribute));
}

// An attribute with several kinds enters several lists. Their plain pointers stay valid when the
// owner moves into attributes_ and when that vector grows, because the attribute itself stays
// where it is.
void CAttributeCase::Add(std::unique_ptr<CModelAttribute> attribute) {
  const AttributeKinds kinds = attribute->Kind();
  if (kinds & kChangesMaterial) materialChangers_.push_back(attribute.get());
  if (kinds & kChangesModel) modelChangers_.push_back(attribute.get());
  if (kinds & kChangesTransform) transformChangers_.push_back(attribute.get());
  kinds_ |= kinds;
  attributes_.push_back(std::move(attribute));
}

void CAttributeCase::Prepare(const CModelPlugin& plugin) {
  for (const auto& attribute : attributes_) attribute->Prepare(plugin);
}

void CAttributeCase::Register(CModelObject& object) {
  for (const auto& attribute : attributes_) attribute->Register(object);
}

}  // namespace maravel
