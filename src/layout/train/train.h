// One car of a train group: a placed model whose pose follows its axle points.
#pragma once

#include <vector>

#include "layout/scene/placed_model.h"
#include "layout/train/axle_point.h"

namespace maravel {

class CListViewItem;
class CTrainPlugin;
struct CabinView;
struct TrainInfo;

class CTrain final : public CPlacedModel {
 public:
  // For the reader.
  explicit CTrain(CTrainGroup& group) : group_(&group) {}
  // Its switches take the values that the plugin's definitions hold now.
  CTrain(CTrainPlugin& trainPlugin, CTrainGroup& group, bool reversed);
  ~CTrain() override;

  // Null for a car that has none. Its figures are then all 0.
  CTrainPlugin* TrainPlugin() const;
  const TrainInfo& Info() const;
  float GetLength() const;

  // It stands turned round in the train, with its tail to the train's front.
  bool IsReversed() const { return reverse_; }
  // Refused, with a message, while the train is on the track.
  void ToggleReverse();
  // The plugin's name and whether the car is reversed, in a row of two columns.
  void UpdateRow(CListViewItem& row) const;

  const std::vector<CAxlePoint>& AxlePoints() const { return axlePoints_; }
  // Its end toward the front of the train.
  Vector3 FrontCoupling() const;

  CTrainGroup* GetTrainGroup() const override { return group_; }
  // Null off the track and while warping.
  CScene* GetScene() const override;
  // It straddles a warp, and is neither drawn nor picked.
  bool IsWarping() const override { return warping_; }
  // Also sets _SEASON. A car without a scene is in every one.
  bool IsInCurrentScene() const;

  void Draw();
  // Answers the PickQuery that has been set.
  bool Pick();
  // Looks out of the cab at the front of the train, or else at its rear. `eyeOffset` and `view` are in the
  // cab's axes. False, with the view unchanged, while the car is in no scene.
  bool PlaceCabCamera(bool rear, Vector3 eyeOffset, Vector3 view);

  void DrawInfo() override;
  void OnDeleteKey() override;
  void ShareSwitchWithGroup(const CSwitchDef& definition, int value) override;

  // What stands inside its block.
  void Read(DataReader& in);
  void Write(DataWriter& out) const;

 private:
  friend class CAxlePoint;
  friend class CTrainGroup;

  void Update() override;

  void MakeAxlePoints();
  // Appends its axles, for a car that begins `front` metres behind the front of the train.
  void LayOutBogies(float front, std::vector<CTrackPointEntry>& axles);
  void SettleOnTrack();
  void LeaveTrack();

  void UpdatePose(bool advance);
  void FollowAxles();
  void ResetPoseHistory();
  CabinView GetCabinView(bool front);

  CTrainGroup* group_;
  bool reverse_ = false;
  std::vector<CAxlePoint> axlePoints_;  // In the plugin's order.

  bool pendingWarp_ = false;  // While axles are being laid: one end axle has been, and the other not yet.
  bool warping_ = false, wasWarping_ = false;

  Vector3 previousPos_, oldPos_;  // One and two steps ago.
  Vector3 tiltDir_;
};

// The car that the cab camera rides in. Every step clears it.
inline CTrain* CabCar = nullptr;

}  // namespace maravel
