// The orbiting camera of every 3-D view: each scene has one, and so has each preview. It circles a focus,
// or a model that it follows even into other scenes, and turns mouse, wheel and keys into movement.
//
// Where an operation takes a frame, that stands in for the followed model: a whole train, for one.
#pragma once

#include <array>
#include <optional>

#include "layout/view/picked_model.h"
#include "platform/math/matrix.h"
#include "platform/window/events.h"

namespace maravel {

class CScene;
class DataReader;
class DataWriter;

// What Head and Pitch are measured against.
enum class CameraMode { World = 0, Heading = 1, Object = 2 };

enum class DragStyle {
  ViewPlane = 0,    // A left or middle drag moves the focus across the view.
  GroundPlane = 1,  // The same over the ground.
  TurnOnly = 2,     // The left and middle buttons are only reported.
  EdgePan = 3,   // As GroundPlane, but a left drag leaves the pointer free, and pans at the screen's edges.
  ZoomOnly = 4,  // Only the field of view changes.
};

// A click is the release of a button that has not dragged.
enum class CameraInput {
  None = 0,
  Zoomed = 1,
  LeftPressed = 10,
  LeftHeld = 11,
  LeftClicked = 12,
  MiddlePressed = 20,
  MiddleHeld = 21,
  MiddleClicked = 22,
  RightPressed = 30,
  RightHeld = 31,
  RightClicked = 32,
};

enum class PreviewLight : bool { No, Yes };

class CCamera {
 public:
  static constexpr float kDefaultDistance = -1;

  CCamera() = default;
  CCamera(const CCamera&) = default;
  CCamera& operator=(const CCamera&) = default;
  ~CCamera();

  // With `clampFocus`, dragging keeps the focus over the current scene's ground.
  void Init(float defaultDistance, float minDistance, float maxDistance, bool clampFocus);
  void Reset(float newHead, float newPitch, float distance = kDefaultDistance);

  void ResetLight();
  // An interlocked light turns with the camera. It points the same way at the moment of the change.
  void SetLightInterlock(bool on);
  bool IsLightInterlocked() const { return lightInterlocked_; }

  // The focus covers `approach` of the remaining way in every frame, until it is dragged.
  void SetTargetFocus(Vector3 target, float approach);
  // Starts following a model, or with `{}` stops.
  void SetTrackTarget(const PickedModel& target);
  const PickedModel& TrackTarget() const { return followed_; }

  void SetAutoZoom(bool on);
  void SetMode(CameraMode mode, const CFrame* frame = nullptr);
  // Head, Pitch and Dist from where the eye and the focus are.
  void UpdateAngles(const CFrame* frame = nullptr);

  // Becomes CurrentCamera.
  void Activate();
  // Once a frame, before it is begun. Sets the view, the projection and CameraZoomRatio.
  void UpdateView(PreviewLight light, const CFrame* frame = nullptr);
  void UpdateProjection(float nearBase, const CFrame* frame = nullptr);

  // In the place of UpdateView, for a view that somebody else has set: the one out of a cab.
  void AdoptView(float nearBase, const CFrame* frame);
  // The read-out that shows for two seconds after a change; the gauge is left out where it would lie
  // over something that must stay readable, and its figures say the same.
  void DrawInfo(bool showOptions, bool showGauge = true);
  // Home and End.
  void HandleKeys(const CFrame* frame = nullptr);
  // The wheel, Page Up and Down, and the mouse buttons.
  CameraInput ProcessInput(DragStyle style, const CFrame* frame = nullptr);

  Vector3 Eye() const { return eye_; }  // As of the last view.
  float EffectiveFieldOfView() const { return effectiveFieldOfView_; }

  // The Camera block. False when it is not there.
  bool Read(DataReader& in);
  void Write(DataWriter& out) const;

  // Radians. Head 0 looks along x and grows toward z; a positive pitch looks down.
  float head = -kPi / 4, pitch = kPi / 4;
  float dist = 1;
  float fieldOfView = kPi / 4;
  Vector3 focus;

  bool lightOn = true;
  Vector3 lightDirection = kDefaultLight;  // In the camera's axes while it is interlocked.

 private:
  static constexpr Vector3 kDefaultLight{1.5f, -2, -1};
  static constexpr float kMinFieldOfView = 0.0017453294f, kMaxFieldOfView = 3.1241395f;
  static constexpr int kReadoutFrames = 60;

  enum class Button { Idle, Dragging, Armed };

  struct Axes {
    Vector3 x, y, z;
    Vector3 up;  // For the view.
  };

  bool HasSubject(const CFrame* frame) const { return frame || followed_; }
  bool IsEyeFixed(const CFrame* frame) const { return fixViewpoint_ && HasSubject(frame); }
  std::optional<Axes> LocalAxes(const CFrame* frame) const;
  bool FollowIntoScene();
  void Aim(const CFrame* frame);
  void ApplyPreviewLight() const;

  bool Zoom(DragStyle style, const CFrame* frame);
  void ZoomFieldOfView(int impulse);
  CameraInput ProcessButton(MouseButton button, DragStyle style, const CFrame* frame);
  void Drag(MouseButton button, DragStyle style, const CFrame* frame);
  void Turn();
  void PanAtScreenEdge();
  void UpdateMove(DragStyle style, const CFrame* frame);

  std::array<Button, 3> buttons_{};  // By MouseButton.
  int readoutTimer_ = 0;
  float zoomSpeed_ = 0;
  float defaultDistance_ = 1, minDistance_ = 1, maxDistance_ = 1;
  float effectiveFieldOfView_ = kPi / 4;  // Differs from fieldOfView under AutoZoom.
  float autoZoomDistance_ = 1;            // Where the two are equal.
  float approach_ = 0;
  bool lightInterlocked_ = false, clampFocus_ = false, fixViewpoint_ = false, autoZoom_ = false;
  CameraMode mode_ = CameraMode::World;
  Vector3 targetFocus_, eye_;
  PickedModel followed_;
  bool following_ = false;  // Outlasts a followed model that is deleted, until the next view.
};

// The one activated last. Null once that is destroyed.
inline CCamera* CurrentCamera = nullptr;

// Metres to the right of the eye's place, while one half of a stereoscopic picture is drawn.
inline float StereoEyeShift = 0;

// Makes another scene current and carries the current camera over into it, with whatever it follows.
void CarryCameraInto(CScene& scene);

}  // namespace maravel
