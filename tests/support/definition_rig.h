// Loads plugins of the real types from texts in a test, and stands in for the layout under a car.
#pragma once

#include "plugintypes/train/train_plugin.h"
#include "support/model_rig.h"
#include "support/observers.h"

namespace maravel {

// Beside Box.x its directory has the same box as Model.x, a square Wheel.x, and Rod.x from z = 0 to 1.
class DefinitionRig : public ModelRig {
 public:
  DefinitionRig();

  // Adds a header on the body's first line. A fault in the body throws FatalError.
  template <class Plugin>
  Plugin& Load(std::string_view body) {
    return *Open<Plugin>(Header(Plugin::kType) + std::string(body), Edition::Second);
  }

  // From a whole file. Null when the body does not load.
  template <class Plugin>
  Plugin* Open(std::string_view text, Edition edition) {
    return static_cast<Plugin*>(Add(std::make_unique<Plugin>("Test"), text, edition));
  }

  template <class Plugin>
  std::string ErrorOf(std::string_view body) {
    return FatalMessageOf([&] { Load<Plugin>(body); });
  }

  // Two coupled axles, and one of every mechanism.
  CTrainPlugin& LoadLocomotive();

 private:
  static std::string Header(const PluginType& type);
  CPlugin* Add(std::unique_ptr<CPlugin> plugin, std::string_view text, Edition edition);

  std::vector<std::unique_ptr<CPlugin>> loaded_;
};

// A car at the origin, heading along z on level track that is straight or bends toward +x.
class TestCar : public TestInstance {
 public:
  explicit TestCar(CTrainPlugin& train) : TestInstance(train), train_(train) {}

  void PlaceAxles() const;
  void Step();
  void Draw();

  float radius = 0;  // 0 is straight.
  float revolutions = 0;
  Vector3 acceleration;

 private:
  CTrainPlugin& train_;
};

}  // namespace maravel
