// One car: its length and performance, its axles, the bodies and mechanisms that ride on them, and its
// cabs. One step of a car is
//
//   plugin.Bind(car);
//   CarTiltAcceleration = ...;
//   for (const auto& axle : plugin.Axles()) axle->PlaceOnTrack(...);
//   plugin.AnimateInstance(car);
#pragma once

#include <functional>

#include "plugin/model_plugin.h"
#include "plugin/objects/object_3d.h"
#include "plugintypes/train/axle.h"
#include "plugintypes/train/body.h"

namespace maravel {

struct TrainInfo {
  float EntireLength() const { return frontLimit - tailLimit; }

  float frontLimit = 0, tailLimit = 0;             // The car's ends on its z axis.
  float maxVelocity = 0;                           // km/h
  float maxAcceleration = 0, maxDeceleration = 0;  // km/h a frame
  float tiltSpeed = 1;                             // The weight of the newest acceleration, 0 to 1.
  float doorClosingTime = 0;                       // Seconds.
};

enum class Cabin { Front, Tail };

struct CabinView {
  Vector3 eye, forward, up;
};

class CTrainPlugin final : public CModelPlugin {
 public:
  static constexpr PluginType kType{"Train", "Train2.txt", "Kestrel01", "Train.txt"};

  explicit CTrainPlugin(std::string directoryName) : CModelPlugin(kType, std::move(directoryName)) {}

  void Select() override;
  CModelObject* FindObject(std::string_view name) override;
  bool SoundEnabled() const override;

  const TrainInfo& Info() const { return info_; }

  // From one end to the other. A car keeps one axle point for each, and places them in this order.
  const std::vector<std::unique_ptr<CTrainAxle>>& Axles() const { return axles_; }
  // The first and the last, of two or more.
  bool IsEndAxle(std::size_t index) const {
    return axles_.size() >= 2 && (index == 0 || index + 1 == axles_.size());
  }

  // Poses the bodies and link parts of whatever is bound, right after its axles have been placed.
  void SolveBodies();

  // Binds the car, and makes its records the parts' current ones.
  void RebindParts(ModelInstance& car);

  // In the world, as the car was last posed. Nothing when the plugin has no such cab.
  std::optional<CabinView> GetCabinView(ModelInstance& car, Cabin cabin);

  // The passes. Each binds the car itself.
  void TestPickInstance(ModelInstance& car);
  // While the simulation is held the car is posed anew, for which `placeAxles` is called with it bound.
  void RenderInstance(ModelInstance& car, const std::function<void()>& placeAxles);
  // Once the axles have been placed.
  void AnimateInstance(ModelInstance& car);

  // Poses and draws the plugin at `offset` on the z axis, with the values that its switch definitions hold.
  // For a car of a train, call BindSwitches first.
  void PoseForPreview(float offset, bool reversed);

 private:
  bool LoadBody(DataReader& text) override;
  bool LoadOldBody(OldFileReader& in) override;
  void ReadAssembly(ModelReader& in);
  void LoadParts();
  void AddUnseenAxles();

  void BeginPass(ModelInstance& car);
  void PoseOnAxles(ModelInstance& car);
  void DrawParts(ModelInstance* car);

  TrainInfo info_;
  std::vector<std::unique_ptr<CTrainAxle>> axles_;
  std::vector<std::unique_ptr<CTrainBody>> bodies_;
  std::vector<std::unique_ptr<CSceneNode>> linkParts_;
  std::optional<CJoint3D> frontCabin_, tailCabin_;
};

// The current train plugin, unless a folder is chosen in its place.
void DrawTrainPreview();

}  // namespace maravel
