/*
 * Writes model files derived from one box, loads plugin definitions through a text file on disk,
 * and places a test car's axles on an imagined track. The rig owns each plugin it loads. TestCar's
 * Step and Draw both place the axles from its public fields, so a changed field counts from the
 * next call.
 */
#include "support/definition_rig.h"

#include "foundation/core/format.h"

namespace maravel {
namespace {

// Keeps the text before the first "Mesh" as it is and wraps the rest in a Frame whose matrix
// scales it and then moves it along z.
std::string Reshape(const std::string& model, Vector3 size, float shiftZ) {
  const std::size_t mesh = model.find("Mesh");
  return model.substr(0, mesh) +
         Format("Frame { FrameTransformMatrix { %f,0,0,0, 0,%f,0,0, 0,0,%f,0, 0,0,%f,1;; }\n", size.x, size.y,
                size.z, shiftZ) +
         model.substr(mesh) + "}\n";
}

}  // namespace

DefinitionRig::DefinitionRig() {
  const std::string box = Read("Box.x");
  Write("Model.x", box);
  Write("Wheel.x", Reshape(box, {1.2f, 1.13f, 1.13f}, 0));
  // The box runs from z = -0.5 to 0.5, so a shift of 0.5 makes the rod run from 0 to 1.
  Write("Rod.x", Reshape(box, {0.03f, 0.04f, 1}, 0.5f));
}

std::string DefinitionRig::Header(const PluginType& type) {
  return Format(
      R"(PluginHeader{ MaravelVersion = 2.13; PluginType = %s; PluginName = "Test"; PluginAuthor = ""; } )",
      type.name);
}

CPlugin* DefinitionRig::Add(std::unique_ptr<CPlugin> plugin, std::string_view text, Edition edition) {
  // Each call overwrites the same file.
  const Path file = Write("Definition.txt", text);
  edition == Edition::First ? plugin->LoadOld(file) : plugin->Load(file);
  // The plugin stays in loaded_ even when EnsureLoaded gives null.
  return loaded_.emplace_back(std::move(plugin))->EnsureLoaded();
}

CTrainPlugin& DefinitionRig::LoadLocomotive() {
  return *Open<CTrainPlugin>(ReadFile(SourceDirectory() / "tests/fuzz/corpus/plugin/locomotive.txt").value(),
                             Edition::Second);
}

void TestCar::PlaceAxles() const {
  CarTiltAcceleration = acceleration;
  for (const auto& axle : train_.Axles()) {
    const float along = axle->Coord().z;
    if (radius == 0) {
      axle->PlaceOnTrack(kAxisZ * along, kAxisZ, kAxisY, revolutions);
    } else {
      // The curve's centre is at x = radius, and `along` is the arc length from the origin. With
      // radius 100 and along 10 the angle is 0.1, which gives about (0.5, 0, 9.98) and a heading
      // of (0.0998, 0, 0.995).
      const float sine = std::sin(along / radius), cosine = std::cos(along / radius);
      axle->PlaceOnTrack(Vector3{1 - cosine, 0, sine} * radius, {sine, 0, cosine}, kAxisY, revolutions);
    }
  }
}

void TestCar::Step() {
  TickAnimations();
  train_.Bind(*this);
  PlaceAxles();
  train_.AnimateInstance(*this);
}

void TestCar::Draw() {
  train_.RenderInstance(*this, [this] { PlaceAxles(); });
}

}  // namespace maravel
