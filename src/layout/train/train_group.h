// One train: its cars, and while it stands on the track its place, its speed and what it holds there.
//
// Speeds are in km/h and signed: positive is toward the first car. Its front and rear are those of the row of
// cars; it is the leading and the trailing end that change places when it turns round.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "layout/object_ids.h"
#include "layout/routines.h"
#include "layout/track/rail_location.h"
#include "layout/train/passage.h"
#include "layout/train/speed_law.h"
#include "layout/train/train.h"
#include "platform/math/matrix.h"

namespace maravel {

class CListView;
class CPlatform;
class CPluginTree;
class CRailConnector;
struct CTrackNode;
enum class Key : std::uint8_t;

// Where it is in a stop at a platform. Only automatic operation changes it.
enum class TrainState : int { Running = 0, Stopping = 1, DoorsOpen = 2, DoorsClosed = 3 };

// Where the lever stands when a train is put on the track.
enum class StartDirection { Stand = 0, Forward = 1, Backward = 2 };

// Ctrl asks for full speed, and with Shift for full speed backward.
StartDirection StartDirectionFromKeys();

class CTrainGroup : public Addressable {
 public:
  explicit CTrainGroup(std::string groupName = {});
  CTrainGroup(const CTrainGroup&) = delete;
  CTrainGroup& operator=(const CTrainGroup&) = delete;
  // Leaves the track alone, which may be gone: Stop it first if the layout lives on.
  ~CTrainGroup() override;

  // Cars. Changes are refused, with a message, while it is on the track.

  const std::vector<std::unique_ptr<CTrain>>& Cars() const { return cars_; }
  int CarCount() const { return static_cast<int>(cars_.size()); }
  // Null when refused.
  CTrain* AddCar(CTrainPlugin& plugin, bool reversed);
  void RemoveCar(const CTrain* car);
  // Afterwards the car that stood at `from` stands at `to`. False when refused.
  bool MoveCar(int from, int to);
  void ApplySwitchToCars(const CSwitchDef& definition, int value);

  const TrainPerformance& Performance() const { return performance_; }

  // The train editor

  // Name, cars and whether it is on the track, in a row of three columns. Rows do not follow by themselves.
  void UpdateRow(CListViewItem& row) const;
  // A row's data is its `CTrain*`. No car is selected afterwards.
  void FillCarListView(CListView& view);
  // Follows the list's selection, and shows a newly selected car's plugin in the tree.
  CTrain* SelectCar(const CListView& view, CPluginTree& tree);
  CTrain* SelectedCar() const { return selectedCar_; }
  // Poses and draws the cars in a line, gliding to where the selected one stands at the origin.
  void LayoutCars();

  // On the track

  bool IsEnabled() const { return enabled_; }
  // Puts its front at the place. When it cannot, it says why and stays off the track.
  bool Start(const CTrackNode& place, StartDirection direction);
  // Takes it off the track.
  void Stop();
  // Lets go of the connectors that its look-ahead holds, but not of its blocks: it stands in some of them.
  void ReleaseLookAhead();
  // One simulation step. It may couple with another group, which is then deleted.
  void Run();

  // Takes over the cars of `other` and deletes it. The flags tell which end of each meets the other; when
  // those ends do not meet, nothing happens.
  void Couple(CTrainGroup& other, bool atRear, bool otherAtRear);
  // The cars from `index` on become a new group, next in the layout's list.
  void Split(int index);

  TrainState State() const { return state_; }
  float CurrentSpeed() const { return currentSpeed_; }
  float GetLength() const { return length_; }
  // It runs toward its last car.
  bool IsReversed() const { return reverse_; }
  // The one at which it stops or stands, or which it passes.
  CPlatform* Platform() const { return platform_; }
  void ForgetPlatform(const CPlatform* platform);

  // 0 is its front and 1 its rear. Each is measured from the end of its rail way that lies beyond the train.
  const CRailLocation& GroupEnd(int index) const { return ends_[index]; }
  // Where the last look-ahead ended.
  const CRailLocation& Seeker() const { return seeker_; }
  // The connectors that it holds under itself, and ahead of itself.
  const std::vector<CRailConnector*>& PointList() const { return pointList_; }
  const std::vector<CRailConnector*>& SeekList() const { return seekList_; }

  // Lays the axles again where they stand, after the track under them has been cut.
  void Relay();
  // For a rail way that is about to be deleted.
  void ForgetRailWay(const CRailWay& way);

  // Driving and looking

  // The lever keys, Delete, and the split gesture.
  void HandleInput();
  // Lets the mouse move the eye in the leading cab, and looks out of it. False while there is no such view.
  bool HandleCabCamera();
  // The middle of the train, facing its front. It follows the train into another scene, and is false while
  // part of the train is elsewhere.
  bool GetFollowCameraFrame(Matrix4& frame);

  void DrawCars();
  void DrawStatus() const;
  // Lets its cars answer the PickQuery that has been set.
  bool Pick();

  // What stands inside its block.
  void Read(DataReader& in);
  void ResolveIds();
  // Once the whole layout is resolved, after ReconcileHolds.
  void RestoreOnTrack();
  void Write(LayoutWriter& out) const;

  std::string name;
  int number = 0;  // In the layout's list.

  float targetSpeed = 0;      // The lever, as the keys set it.
  float effectiveTarget = 0;  // The lever in force. In a network session only events change it.

 private:
  friend class LookAhead;
  friend class AxleWalk;
  friend void ReconcileHolds();

  struct Cab {
    Vector3 eye, view = kAxisZ;
  };

  struct SavedLinks {
    std::array<ObjectId, 3> railWays{};  // Of the two ends and the seeker.
    std::vector<ObjectId> pointList, seekList;
    ObjectId platform = ObjectId::None;
  };

  CRailLocation& LeadingEnd() { return ends_[reverse_]; }
  CRailLocation& TrailingEnd() { return ends_[!reverse_]; }

  bool RefusesChange(const std::string& message) const;
  void ShowMessage(const std::string& text) const;
  void UpdatePerformance();
  void ClampTargets();

  void ListAxles();
  void BuildAxleList();
  bool PlaceAxles(Laying laying);
  void DetachEnds();
  bool LiesOnTrack() const;
  void ReleasePoints();
  void ReleaseHeld();
  void ReleaseSeek();

  // Told by the walks over the track.
  bool AddToSeekList(CRailConnector& connector);
  void ApproachPlatform(CPlatform& platform, float distance, bool fromSide);
  void Enter(const CRailWay& way);
  void ApplySpeedLimit(int limit);
  void ArmCarFlags();

  const CRailLocation* Advance();
  void CoupleIfAsked(const CRailLocation* met);
  void DriveAutomatically();
  bool BrakeWithin(float room, float deceleration);
  void FollowTimetable(Obstacle obstacle);
  void Arrive(Obstacle obstacle);
  void DropStop();
  void FollowLever();
  void InvertLever() { effectiveTarget = 0 - effectiveTarget; }  // Never a negative zero.
  void SetReverse(bool reverse);
  float LimitedTargetSpeed() const;
  void UpdateCars();
  void PublishCarSwitches(std::size_t index) const;

  void TakeCars(CTrainGroup& from, int first, bool atRear, bool turned);

  void HandleLeverKey(Key key, int sign);
  void HandleSplitGesture();
  int NearestCouplingToPointer() const;
  void DrawMapLabel() const;

  void ReadRunningState(DataReader& in);
  void WriteRunningState(LayoutWriter& out) const;

  std::vector<std::unique_ptr<CTrain>> cars_;
  TrainPerformance performance_;
  float length_ = 0;
  std::vector<CTrackPointEntry> axles_;  // From the front, with the two markers.

  bool enabled_ = false;
  bool reverse_ = false;
  float currentSpeed_ = 0, previousSpeed_ = 0;
  int frameSpeedLimit_ = -1;  // The lowest that this step has met; negative for none.

  std::array<CRailLocation, 2> ends_;
  CRailLocation seeker_;
  std::vector<CRailConnector*> pointList_, seekList_;
  std::vector<CRailConnector*> previousSeekList_;  // Only compared: they may be gone.

  TrainState state_ = TrainState::Running;
  CPlatform* platform_ = nullptr;
  bool platformSeen_ = false;  // This step's look-ahead has met one where trains stop.
  CDiaElement diaElement_;
  float stopTarget_ = 0;            // Metres still to run while stopping.
  std::array<bool, 2> openDoor_{};  // Left and right in the direction of travel.
  int doorWait_ = 0;                // Steps that the doors need to close.
  double departureTime_ = 0;        // Days.

  std::array<Cab, 2> cabs_;
  int keyRepeat_ = 0;
  int splitCandidate_ = -1;  // Marked in the next picture.
  CTrain* selectedCar_ = nullptr;
  float viewOffset_ = 0;

  SavedLinks saved_;
};

// Set by coupling and splitting. The modes that list the trains refill their list, and clear it.
inline bool TrainListChanged = false;

}  // namespace maravel
