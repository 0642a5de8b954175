/*
 * Turns a head, a pitch, a distance and a focus into the view and projection that the scene is
 * drawn with. UpdateView leads: it deals with a followed model that has left the scene, lets Aim
 * place the eye, and only then has UpdateProjection work out the zoom, which depends on where the
 * eye lies. Aim and UpdateAngles are each other's inverse, one going from angles to eye and the
 * other from eye to angles. The results go to globals such as ProjectionMatrix and
 * CameraZoomRatio, so the camera updated last decides them.
 */
#include "layout/view/camera.h"

#include <algorithm>
#include <utility>

#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "foundation/device/device.h"
#include "foundation/draw/render_target.h"
#include "foundation/draw/view.h"
#include "layout/scene/scene.h"
#include "plugin/objects/model_object.h"
#include "plugin/world.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

constexpr Color kLitAmbient = 0xFF808080, kUnlitAmbient = 0xFF202020;

// Zooming in brings the far plane no nearer; a wide angle brings both planes in, by up to this factor.
constexpr float kNearestDepthRange = 0.1f;

float ViewportAspect() {
  const Rect viewport = Device ? Device->Viewport() : Rect{0, 0, ClientWidth, ClientHeight};
  return static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
}

// The projection of the tile that is being captured. Thin lines are drawn once for each pixel of the tile
// that makes up a pixel of the screen, each time with a projection moved by that much.
Matrix4 ProjectCaptureTile(float fieldOfView, float nearZ, float farZ) {
  // The edges of a tile are shares of the whole picture, from -0.5 to 0.5, so multiplying them by
  // the full width and height gives the tile's part of the near plane.
  TiledCapture& capture = HighQualityCaptureState;
  const float height = 2 * nearZ * std::tan(fieldOfView / 2);
  const float width = height * ViewportAspect();
  const auto movedBy = [&](float pixelsRight, float pixelsUp) {
    const float x = pixelsRight * (capture.right - capture.left) / static_cast<float>(capture.textureSize);
    const float y = pixelsUp * (capture.top - capture.bottom) / static_cast<float>(capture.textureSize);
    return Matrix4::PerspectiveOffCenter((capture.left + x) * width, (capture.right + x) * width,
                                         (capture.bottom + y) * height, (capture.top + y) * height, nearZ,
                                         farZ);
  };
  // Centres the shifts on the pixel: for a tile count of 4 they are -1.5, -0.5, 0.5 and 1.5
  // pixels.
  const float middle = static_cast<float>(capture.tileCount - 1) / 2;
  for (int row = 0; row < capture.tileCount; ++row) {
    for (int column = 0; column < capture.tileCount; ++column) {
      capture.projections[row][column] =
          movedBy(static_cast<float>(column) - middle, static_cast<float>(row) - middle);
    }
  }
  return movedBy(0, 0);
}

Vector3 ViewToWorld(Vector3 v) {
  // The columns of the view matrix are the camera's axes in the world. Its translation is left
  // out, so this suits directions and not points.
  return TransformByAxes(v, ViewMatrix.Column(0), ViewMatrix.Column(1), ViewMatrix.Column(2));
}

}  // namespace

CCamera::~CCamera() {
  // The global is a bare pointer and would otherwise outlive the camera.
  if (CurrentCamera == this) CurrentCamera = nullptr;
}

void CCamera::Init(float defaultDistance, float minDistance, float maxDistance, bool clampFocus) {
  // Stored before the call of Reset, which falls back on the default distance when it is given a
  // negative one.
  defaultDistance_ = defaultDistance;
  minDistance_ = minDistance;
  maxDistance_ = maxDistance;
  clampFocus_ = clampFocus;
  fixViewpoint_ = autoZoom_ = false;
  mode_ = CameraMode::World;
  approach_ = 0;
  Reset(-kPi / 4, kPi / 4);
  ResetLight();
}

void CCamera::Reset(float newHead, float newPitch, float distance) {
  head = newHead;
  pitch = newPitch;
  dist = distance < 0 ? defaultDistance_ : distance;
  fieldOfView = kDefaultFieldOfView;
  focus = {};
  readoutTimer_ = 0;
}

void CCamera::ResetLight() {
  lightOn = true;
  lightInterlocked_ = false;
  lightDirection = kDefaultLight;
}

void CCamera::SetLightInterlock(bool on) {
  // While interlocked, the direction is kept in view space, otherwise in world space. It is
  // converted at the moment of switching, so the light does not jump. Setting the same state again
  // must do nothing, or the direction would be converted twice.
  if (std::exchange(lightInterlocked_, on) == on) return;
  lightDirection = on ? TransformDirection(lightDirection, ViewMatrix) : ViewToWorld(lightDirection);
}

void CCamera::SetTargetFocus(Vector3 target, float approach) {
  targetFocus_ = target;
  approach_ = approach;
}

void CCamera::SetTrackTarget(const PickedModel& target) {
  const bool wasFollowing = std::exchange(following_, static_cast<bool>(target));
  // Taken only when following begins. A change from one model to another keeps the old reference
  // distance.
  if (following_ && !wasFollowing) autoZoomDistance_ = Distance(eye_, target.Frame()->GetWorldCenter());
  // Auto zoom needs a subject. The angle it had reached becomes the plain one, so the picture
  // keeps its size when the subject goes.
  if (wasFollowing && !following_) fieldOfView = effectiveFieldOfView_;
  followed_ = target;
  // The axes that the angles are measured in may have changed with the target, so they are worked
  // out again from the eye and focus.
  if (following_ || wasFollowing) UpdateAngles();
}

void CCamera::SetAutoZoom(bool on) {
  autoZoom_ = on;
  readoutTimer_ = kReadoutFrames;
  if (on) {
    // With the present distance as reference the zoom factor starts at 1, and switching on does
    // not change the picture.
    autoZoomDistance_ = dist;
  } else {
    fieldOfView = effectiveFieldOfView_;
  }
}

void CCamera::SetMode(CameraMode mode, const CFrame* frame) {
  mode_ = mode;
  // After the mode, because LocalAxes reads it. The eye and focus stay, and only the angles that
  // describe them change.
  UpdateAngles(frame);
  readoutTimer_ = kReadoutFrames;
}

// What Head and Pitch are measured in; nothing for the world's own axes.
std::optional<CCamera::Axes> CCamera::LocalAxes(const CFrame* frame) const {
  if (mode_ == CameraMode::World || !HasSubject(frame)) return std::nullopt;
  const CFrame& subject = frame ? *frame : *followed_.Frame();
  const auto levelled = [](Vector3 forward) {
    const Vector3 z = Normalize(Vector3{forward.x, 0, forward.z});
    const Vector3 x = Normalize(Cross(kAxisY, z));
    return Axes{x, Normalize(Cross(z, x)), z, kAxisY};
  };

  // An axle spins, so only its X axis tells where it is heading.
  const Vector3 x = subject.GetAxisX(), y = subject.GetAxisY();
  // The level direction at right angles to that axis: X along (1, 0, 0) gives (0, 0, 1). This
  // comes before the test for Heading, so it holds for that mode too.
  if (!frame && followed_.Object()->GetKind() == ObjectKind::Axle) return levelled({-x.z, 0, x.x});
  if (mode_ == CameraMode::Heading) return levelled(subject.GetAxisZ());
  // Here the view tilts along with the subject. If the subject is upside down, up is turned over
  // so that the picture stays upright.
  return Axes{x, y, subject.GetAxisZ(), y.y < 0 ? -y : y};
}

void CCamera::UpdateAngles(const CFrame* frame) {
  Vector3 sight = Normalize(focus - eye_);
  if (const std::optional<Axes> axes = LocalAxes(frame)) {
    sight = Normalize(Vector3{Dot(sight, axes->x), Dot(sight, axes->y), Dot(sight, axes->z)});
  }
  pitch = -Asin(sight.y);
  // Straight up or down there is no heading, and the last one stays.
  if (sight.x != 0 || sight.z != 0) head = std::atan2(sight.z, sight.x) + (sight.z < 0 ? kTwoPi : 0);
  dist = Distance(focus, eye_);
}

void CCamera::Activate() {
  CurrentCamera = this;
  buttons_ = {};
  zoomSpeed_ = 0;
  Pointer.Release();
  UpdateView(PreviewLight::Yes);
}

void CCamera::UpdateView(PreviewLight light, const CFrame* frame) {
  // The tiles of a picture share one view, which must not glide on between them.
  if (HighQualityCaptureState.active) return UpdateProjection(kDefaultNearPlane, frame);
  // The followed model is gone. This comes before the steps below, which would otherwise still
  // count on a target.
  if (following_ && !followed_) SetTrackTarget({});
  if (FollowIntoScene()) return;

  Aim(frame);
  // Moves the finished view only. eye_ stays in the middle, so distances and zoom are the same for
  // both eyes.
  if (StereoEyeShift != 0) ViewTranslate(kAxisX * StereoEyeShift);
  ClampFloat(fieldOfView, kMinFieldOfView, kMaxFieldOfView);
  // After Aim, because an interlocked light is turned into the world with the new view.
  if (light == PreviewLight::Yes) ApplyPreviewLight();
  UpdateProjection(kDefaultNearPlane, frame);
}

// True when the followed model is not in the current scene, and the view is to stay as it is.
bool CCamera::FollowIntoScene() {
  const CPlacedModel* const model = followed_.Model();
  if (!model) return false;
  if (model->IsWarping()) return true;
  CScene* const scene = model->GetScene();
  if (!scene || scene == CurrentScene) return false;
  CarryCameraInto(*scene);
  return true;
}

void CCamera::Aim(const CFrame* frame) {
  // A fixed eye only turns toward its subject. The angles and distance are kept up to date, so the
  // view does not jump once the eye is freed.
  if (IsEyeFixed(frame)) {
    focus = frame ? frame->GetTranslation() : followed_.Frame()->GetWorldCenter();
    LookAt(eye_, focus, kAxisY);
    UpdateAngles(frame);
    return;
  }

  if (followed_) {
    focus = followed_.Frame()->GetWorldCenter();
  } else if (frame) {
    focus = frame->GetTranslation();
  } else if (approach_ != 0) {
    // Each update covers the share approach_ of the way left: at 0.25 a gap of 8 becomes 6. A
    // share of 0 leaves the focus alone.
    focus = Lerp(focus, targetFocus_, approach_);
  }

  // A positive pitch looks down. With a head of -45 and a pitch of 45 degrees the sight is about
  // (0.5, -0.71, -0.5), so the eye lies above the focus.
  Vector3 sight{std::cos(head) * std::cos(pitch), -std::sin(pitch), std::sin(head) * std::cos(pitch)};
  Vector3 up = kAxisY;
  if (const std::optional<Axes> axes = LocalAxes(frame)) {
    sight = Normalize(TransformByAxes(sight, axes->x, axes->y, axes->z));
    up = axes->up;
  }
  eye_ = focus - sight * dist;
  LookAt(eye_, focus, up);
}

void CCamera::ApplyPreviewLight() const {
  if (Device) Device->Change({.ambient = lightOn ? kLitAmbient : kUnlitAmbient});
  SetSunLight(lightInterlocked_ ? ViewToWorld(lightDirection) : lightDirection,
              ToColorF(lightOn ? kWhite : kBlack));
}

void CCamera::AdoptView(float nearBase, const CFrame* frame) {
  // The view was set elsewhere. The eye is taken from it first, because the projection measures
  // auto zoom from there; the angles and focus stay as they are.
  eye_ = GetViewEye();
  UpdateProjection(nearBase, frame);
}

void CCamera::UpdateProjection(float nearBase, const CFrame* frame) {
  effectiveFieldOfView_ = fieldOfView;
  if (const float distance = Distance(eye_, focus); autoZoom_ && HasSubject(frame) && distance > 0) {
    // Keeps the subject the same size. At twice the reference distance the tangent is halved, so
    // 60 degrees become about 32. An eye right at the focus is left out, since it would divide by
    // zero.
    effectiveFieldOfView_ = 2 * std::atan(std::tan(fieldOfView / 2) * autoZoomDistance_ / distance);
  }
  CameraZoomRatio = std::tan(effectiveFieldOfView_ / 2) / std::tan(kDefaultFieldOfView / 2);

  // At a zoom ratio of 0.5 the factor is held at 1, at 4 it is 0.25, and at 20 it is held at 0.1.
  // Both planes are scaled alike, so the ratio between them stays the same.
  const float range = std::clamp(1 / CameraZoomRatio, kNearestDepthRange, 1.0f);
  const float nearZ = range * nearBase, farZ = range * kDefaultFarPlane;
  ProjectionMatrix = HighQualityCaptureState.active
                         ? ProjectCaptureTile(effectiveFieldOfView_, nearZ, farZ)
                         : Matrix4::Perspective(effectiveFieldOfView_, ViewportAspect(), nearZ, farZ);
  if (Device) Device->SetProjection(ProjectionMatrix);
}

bool CCamera::Read(DataReader& in) {
  if (!in.TryBegin("Camera")) return false;
  in.Read("Head", head);
  in.Read("Pitch", pitch);
  in.Read("Dist", dist);
  in.Read("FieldOfView", fieldOfView);
  in.Read("Focus", focus);
  in.End();
  // Only a file edited by hand or damaged holds what the input could not set, such as a distance of 0.
  ClampFloat(fieldOfView, kMinFieldOfView, kMaxFieldOfView);
  const float zoomRatio = std::tan(fieldOfView / 2) / std::tan(kDefaultFieldOfView / 2);
  // The limits hold for the default angle and grow as the angle narrows: at a zoom ratio of 0.5 a
  // minimum of 2 becomes 4. The angle is clamped first because the ratio comes from it.
  ClampFloat(dist, minDistance_ / zoomRatio, maxDistance_ / zoomRatio);
  return true;
}

void CCamera::Write(DataWriter& out) const {
  out.Begin("Camera");
  out.Write("Head", head);
  out.Write("Pitch", pitch);
  // The plain angle is written, not the one auto zoom has reached. Mode, light and followed model
  // are not kept.
  out.Write("Dist", dist);
  out.Write("FieldOfView", fieldOfView);
  out.Write("Focus", focus);
  out.End();
}

void CarryCameraInto(CScene& scene) {
  // A copy and not a reference, because making the scene current changes the cameras. It is put in
  // place before that as well, so that the scene starts out with the carried view.
  const CCamera carried = CurrentCamera ? *CurrentCamera : scene.Camera();
  scene.Camera() = carried;
  scene.MakeCurrent(ActivateCamera::Yes);
  scene.Camera() = carried;  // Becoming current has made it stop following.
}

}  // namespace maravel
