/*
 * Parses the statements that alter an object's look and applies them to a mesh for each drawing
 * pass. A parser turns its statement into an attribute that holds the values read. Prepare then
 * fetches the mesh or texture that the attribute names, and ApplyMaterial goes through the listed
 * subsets and changes them. Flags are added to those already set, whereas working textures and
 * materials are overwritten, so among attributes that write the same one the last applied counts.
 */
#include "plugin/attributes/appearance.h"

#include "foundation/core/settings.h"
#include "foundation/data/language.h"
#include "foundation/draw/mesh.h"
#include "foundation/draw/shadow_volume.h"
#include "plugin/attributes/tex_animation.h"
#include "plugin/model_plugin.h"
#include "plugin/model_reader.h"
#include "plugin/world.h"

namespace maravel {
namespace {

using Materials = std::vector<int>;

// The scale is known from parsing, but the mesh stays null until Prepare has run. GetModel hands
// out a pointer into this object, so it is good only as long as the attribute lives.
class CChangeModel final : public CModelAttribute {
 public:
  CChangeModel(std::string fileName, float scale) : fileName_(std::move(fileName)), model_{nullptr, scale} {}

  AttributeKinds Kind() const override { return kChangesModel; }
  void Prepare(const CModelPlugin& plugin) override { model_.mesh = plugin.GetMesh(fileName_); }
  const ScaledMesh* GetModel() const override { return &model_; }

 private:
  std::string fileName_;
  ScaledMesh model_;
};

// Does one thing to each of the materials that its statement lists.
class CMaterialAttribute : public CModelAttribute {
 public:
  explicit CMaterialAttribute(Materials materials) : materials_(std::move(materials)) {}

  void ApplyMaterial(CMesh& mesh, MaterialPass& pass) const final {
    const std::span subsets = mesh.Subsets();
    // The range is tested at every call because the mesh is passed in anew and may have fewer
    // subsets than the statement expects. An index listed twice does no harm: the attributes that
    // take a list set flags or assign values, so a second time changes nothing.
    for (const int index : materials_) {
      if (index >= 0 && index < std::ssize(subsets)) Change(subsets[index], pass);
    }
  }

 private:
  virtual void Change(MeshSubset& subset, MaterialPass& pass) const = 0;

  Materials materials_;
};

struct ShadowRule {
  std::string_view key;
  bool noCast, noReceive, transparent;
};

constexpr ShadowRule kShadowRules[] = {
    {"NoCastShadow", true, false, false},
    {"NoReceiveShadow", false, true, false},
    {"NoShadow", true, true, false},
    {"Transparent", true, true, true},
};

// A material escapes shadows by being drawn after them: hidden in the main phase, shown in a later one.
class CShadowOption final : public CMaterialAttribute {
 public:
  CShadowOption(Materials materials, const ShadowRule& rule)
      : CMaterialAttribute(std::move(materials)), rule_(rule) {}

 private:
  // With a shadow pass, NoReceiveShadow hides the subset in the main phase, sets
  // hasAfterShadowParts and shows it again in AfterShadows. Transparent does the same with
  // hasTransparentParts and the Transparent phase, even without a shadow pass. NoCastShadow sets
  // its one flag and stays in the main phase.
  void Change(MeshSubset& subset, MaterialPass& pass) const override {
    if (pass.phase != DrawPhase::Main) {
      const DrawPhase own = rule_.transparent ? DrawPhase::Transparent : DrawPhase::AfterShadows;
      if (rule_.noReceive && pass.phase == own) subset.flags |= SubsetShown;
    } else if (rule_.transparent || ShadowPassActive) {
      if (rule_.noCast) subset.flags |= SubsetNoShadow;
      if (rule_.noReceive) {
        subset.flags |= SubsetHidden;
        (rule_.transparent ? pass.hasTransparentParts : pass.hasAfterShadowParts) = true;
      }
    }
  }

  // Refers to an entry of kShadowRules, which is static, so it stays valid however long the
  // attribute lives.
  const ShadowRule& rule_;
};

class CEnvMap final : public CMaterialAttribute {
 public:
  using CMaterialAttribute::CMaterialAttribute;

 private:
  void Change(MeshSubset& subset, MaterialPass&) const override {
    // Read at each call, so a change of the setting takes effect without parsing again.
    if (CurrentSettings.envMap) subset.flags |= SubsetEnvMap;
  }
};

class CAlphaZeroTest final : public CMaterialAttribute {
 public:
  using CMaterialAttribute::CMaterialAttribute;

 private:
  void Change(MeshSubset& subset, MaterialPass&) const override { subset.flags |= SubsetAlphaTest; }
};

class CChangeTexture final : public CMaterialAttribute {
 public:
  CChangeTexture(int material, std::string fileName)
      : CMaterialAttribute({material}), fileName_(std::move(fileName)) {}

  // Has to run before Change, which passes on whatever texture_ holds at that moment.
  void Prepare(const CModelPlugin& plugin) override { texture_ = plugin.GetTexture(fileName_); }

 private:
  void Change(MeshSubset& subset, MaterialPass&) const override { subset.workingTexture = texture_.get(); }

  std::string fileName_;
  TextureHandle texture_;
};

class CTransformTexture final : public CMaterialAttribute {
 public:
  CTransformTexture(int material, TextureTransform transform)
      : CMaterialAttribute({material}), transform_(transform) {}

 private:
  void Change(MeshSubset& subset, MaterialPass&) const override { transform_.ApplyTo(subset); }

  TextureTransform transform_;
};

class CSetAnimation final : public CMaterialAttribute {
 public:
  CSetAnimation(int material, const CTexAnimation& animation)
      : CMaterialAttribute({material}), animation_(animation) {}

 private:
  // Shows the frame that the last CTexAnimation::Advance chose, so the animation has to be
  // advanced first.
  void Change(MeshSubset& subset, MaterialPass&) const override { animation_.Apply(subset); }

  // Not owned: the animation has to outlive this attribute.
  const CTexAnimation& animation_;
};

// This and ChangeMaterial each start from the loaded material, so the later of the two decides all of it.
class CChangeAlpha final : public CMaterialAttribute {
 public:
  struct Alpha {
    float fixed = 0;
    const float* following = nullptr;  // A published factor that takes its place.
  };

  CChangeAlpha(int material, Alpha alpha) : CMaterialAttribute({material}), alpha_(alpha) {}

 private:
  void Change(MeshSubset& subset, MaterialPass&) const override {
    subset.workingMaterial = subset.material;
    // A followed factor is read through its pointer at every call, so the alpha moves with it; a
    // fixed one stays as parsed.
    subset.workingMaterial.diffuse.a = alpha_.following ? *alpha_.following : alpha_.fixed;
  }

  Alpha alpha_;
};

CChangeAlpha::Alpha ReadAlpha(DataReader& in) {
  // A number is tried first. A negative one becomes 0, so -0.5 gives 0, while nothing here caps a
  // large one. Anything else has to be one of the two words.
  if (float number = 0; in.TryValue(number)) return {.fixed = std::max(number, 0.0f)};
  const char* const position = in.Cursor();
  const std::string word = in.Value<Identifier>().text;
  if (word == "DayAlpha") return {.following = &DaylightFactor};
  if (word == "NightAlpha") return {.following = &NightFactor};
  FailOnName(position, LanguageTexts.InvalidAlphaValue, word);
}

class CChangeMaterial final : public CMaterialAttribute {
 public:
  using CMaterialAttribute::CMaterialAttribute;

  // A negative alpha or power counts as not given.
  void ReadValues(DataReader& in) {
    // A negative alpha drops the whole colour: 1, 0, 0, -1 leaves diffuse_ empty, and Change then
    // keeps the loaded diffuse.
    if (ColorF c; in.TryValues("Diffuse", c.r, c.g, c.b, c.a) && c.a >= 0) diffuse_ = c;
    // The statement gives three numbers for this colour and the two below, so their alpha is fixed
    // at 1.
    if (ColorF c{.a = 1}; in.TryValues("Ambient", c.r, c.g, c.b)) ambient_ = c;
    if (ColorF c{.a = 1}; in.TryValues("Specular", c.r, c.g, c.b)) specular_ = c;
    if (ColorF c{.a = 1}; in.TryValues("Emissive", c.r, c.g, c.b)) emissive_ = c;
    if (float power = 0; in.TryValues("Power", power) && power >= 0) power_ = power;
  }

 private:
  // A value that was not given falls back to the loaded material, not to what an earlier attribute
  // left in workingMaterial.
  void Change(MeshSubset& subset, MaterialPass&) const override {
    const Material& loaded = subset.material;
    subset.workingMaterial = {diffuse_.value_or(loaded.diffuse), ambient_.value_or(loaded.ambient),
                              specular_.value_or(loaded.specular), emissive_.value_or(loaded.emissive),
                              power_.value_or(loaded.power)};
  }

  std::optional<ColorF> diffuse_, ambient_, specular_, emissive_;
  std::optional<float> power_;
};

// `key = index, index;`
template <class Attribute, class... Arguments>
std::unique_ptr<Attribute> ParseMaterials(DataReader& in, std::string_view key,
                                          const Arguments&... arguments) {
  // The result has the concrete type, not the base, because ParseChangeMaterial goes on to call
  // ReadValues on it.
  Materials materials;
  if (!in.TryList(key, materials)) return nullptr;
  return std::make_unique<Attribute>(std::move(materials), arguments...);
}

// `key = index,`, which a value must follow.
std::optional<int> TryMaterialKey(DataReader& in, std::string_view key) {
  // Only a missing key gives null. Once it has matched, the index and the comma are required.
  if (!in.TryKey(key)) return std::nullopt;
  const int material = in.Value<int>();
  in.Symbol(',');
  return material;
}

}  // namespace

std::unique_ptr<CModelAttribute> ParseChangeModel(ModelReader& in) {
  std::string fileName;
  float scale = 0;
  if (!in.TryValues("ChangeModel", fileName, scale)) return nullptr;
  return std::make_unique<CChangeModel>(std::move(fileName), std::max(scale, 0.0f));
}

std::unique_ptr<CModelAttribute> ParseShadowOption(ModelReader& in) {
  for (const ShadowRule& rule : kShadowRules) {
    if (auto option = ParseMaterials<CShadowOption>(in, rule.key, rule)) return option;
  }
  return nullptr;
}

std::unique_ptr<CModelAttribute> ParseEnvMap(ModelReader& in) {
  return ParseMaterials<CEnvMap>(in, "EnvMap");
}

std::unique_ptr<CModelAttribute> ParseAlphaZeroTest(ModelReader& in) {
  return ParseMaterials<CAlphaZeroTest>(in, "AlphaZeroTest");
}

std::unique_ptr<CModelAttribute> ParseChangeTexture(ModelReader& in) {
  int material = 0;
  std::string fileName;
  if (!in.TryValues("ChangeTexture", material, fileName)) return nullptr;
  return std::make_unique<CChangeTexture>(material, std::move(fileName));
}

std::unique_ptr<CModelAttribute> ParseTransformTexture(ModelReader& in) {
  int material = 0;
  const std::optional transform = TextureTransform::Parse(in, &material);
  if (!transform) return nullptr;
  return std::make_unique<CTransformTexture>(material, *transform);
}

std::unique_ptr<CModelAttribute> ParseSetAnimation(ModelReader& in) {
  const std::optional material = TryMaterialKey(in, "SetAnimation");
  if (!material) return nullptr;
  const char* const position = in.Cursor();
  const std::string name = in.Value<std::string>();
  // The name is looked up at once, so the animation has to be defined before the statement that
  // uses it.
  const CTexAnimation* const animation = in.plugin.FindAnimation(name);
  if (!animation) FailOnName(position, LanguageTexts.UndefinedAnimation, name);
  in.Symbol(';');
  return std::make_unique<CSetAnimation>(*material, *animation);
}

std::unique_ptr<CModelAttribute> ParseChangeAlpha(ModelReader& in) {
  const std::optional material = TryMaterialKey(in, "ChangeAlpha");
  if (!material) return nullptr;
  const CChangeAlpha::Alpha alpha = ReadAlpha(in);
  in.Symbol(';');
  return std::make_unique<CChangeAlpha>(*material, alpha);
}

std::unique_ptr<CModelAttribute> ParseChangeMaterial(ModelReader& in) {
  const char* const start = in.Cursor();
  if (!in.TryBegin("ChangeMaterial")) return nullptr;
  auto change = ParseMaterials<CChangeMaterial>(in, "MaterialID");
  if (!change) {
    // TryBegin has already moved past the opening, so the cursor goes back to leave the statement
    // unread, as ParseAttribute promises.
    in.Seek(start);
    return nullptr;
  }
  change->ReadValues(in);
  in.End();
  return change;
}

}  // namespace maravel
