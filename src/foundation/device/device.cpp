/*
 * Brings up the graphics device and keeps the matrices, sun and default states that drawing
 * shares. Start-up picks a display, decides between window and full screen, makes the device, fits
 * the window to the desktop, and then loads the default view, render states and light. In a frame,
 * BeginFrame clears, loads the camera's ViewMatrix and derives the combined matrices from it, and
 * EndFrame presents. The projection depends on the client size, so SetProjection must run again
 * when that size changes.
 */
#include "foundation/device/device.h"

#include "foundation/core/boxes.h"
#include "foundation/core/command_line.h"
#include "foundation/core/log.h"
#include "foundation/core/settings.h"
#include "foundation/device/texture_window.h"
#include "platform/system/code_page.h"
#include "platform/window/desktop_window.h"

namespace maravel {
namespace {

std::unique_ptr<GraphicsDevice> OwnedDevice;
DirectionalLight Sun;

// An adapter is one of the desktop's displays.
int SelectAdapter() {
  const int count = MainWindow->DisplayCount();
  // The switch counts only when there is a second display; otherwise display 0 is used.
  const int adapter = count > 1 && HasSwitch("-2nd") ? 1 : 0;
  Log("アダプタ数 = %d\n"_cp932, count);
  Log("アダプタID = %s\n"_cp932, adapter == 1 ? "1" : "D3DADAPTER_DEFAULT");
  Log("アダプタ名 = %s\n"_cp932, MainWindow->DescribeDisplay(adapter).name);
  return adapter;
}

// A desktop of no size is one whose mode could not be asked.
bool IsDesktopKnown(const Display& display) {
  return MainWindow->HasDesktop() && display.size.x > 0 && display.size.y > 0;
}

// Full screen keeps the desktop's own mode and scales the frame to it, so any size will do there. A window
// that the desktop cannot hold whole, beside its panels and inside its frame, becomes the largest of the
// frame's shape that it can hold, and shows the frame scaled down. The size it is given.
Point FitWindowToDesktop(int adapter) {
  const Point frame{ClientWidth, ClientHeight};
  Point size = frame;
  if (IsWindowed && IsDesktopKnown(MainWindow->DescribeDisplay(adapter))) {
    const Point room = MainWindow->RoomForFrame(adapter);
    // A frame of 1920 x 1080 in a room of 1600 x 1000 gets a window of 1600 x 900, while
    // ClientWidth and ClientHeight keep the full frame.
    if (room.x > 0 && room.y > 0 && (frame.x > room.x || frame.y > room.y)) {
      const Rect fitted = FitInside(frame, room);
      size = {fitted.width, fitted.height};
    }
  }
  MainWindow->SetWindowSize(size);
  return size;
}

void SelectDisplayMode(int adapter) {
  const Display display = MainWindow->DescribeDisplay(adapter);
  // Full screen needs the setting, no plugin to view and no -win. FitWindowToDesktop reads the
  // result, so this runs before it.
  IsWindowed = !CurrentSettings.fullScreen || !PluginViewerFile.empty() || HasSwitch("-win");
  Log("アダプタのモード数 = %d\n"_cp932, display.modeCount);
  Log("現在のモード = %d x %d %s\n"_cp932, display.size.x, display.size.y, display.pixelFormat);
  Log("ウインドウ化 = %s\n"_cp932, IsWindowed ? "ON" : "OFF");
  Log("選択されたモード = %d x %d %s (D24S8)\n"_cp932, ClientWidth, ClientHeight, display.pixelFormat);
}

// At the size chosen so far, or else at the fallback size.
bool MakeDevice() {
  Device = nullptr;
  OwnedDevice = GraphicsDevice::Create(*MainWindow, {ClientWidth, ClientHeight});
  // False when the size is the fallback already, so there is at most one retry. It changes the
  // screen size and the window but not the client size, which is therefore copied here.
  if (!OwnedDevice && FallBackToScreenSize("the device cannot draw a frame of this size")) {
    ClientWidth = ScreenWidth;
    ClientHeight = ScreenHeight;
    OwnedDevice = GraphicsDevice::Create(*MainWindow, {ClientWidth, ClientHeight});
  }
  Device = OwnedDevice.get();
  if (!Device) StartupErrorBox("3Dデバイスが作成できません."_cp932);
  return Device;
}

bool CreateDevice() {
  const int adapter = SelectAdapter();
  SelectDisplayMode(adapter);
  if (!MakeDevice()) return false;
  // Comes after MakeDevice, which may have changed the client size.
  FitWindowToDesktop(adapter);
  CenterMainWindow(adapter);
  MainWindow->Show(!IsWindowed);
  // Only a shown window learns the size of the frame around it.
  const Point window = FitWindowToDesktop(adapter);
  CenterMainWindow(adapter);
  if (window != Point{ClientWidth, ClientHeight}) {
    Log("Resolution %d x %d: the desktop has room for a window of %d x %d, and shows the picture scaled to "
        "that.\n",
        ClientWidth, ClientHeight, window.x, window.y);
  }
  return true;
}

void LogDeviceCaps() {
  const DeviceCapabilities caps = Device->Capabilities();
  Log("デバイスタイプ = %s\n"_cp932, caps.accelerated ? "TnLHAL" : "REF");
  Log("%s\n", caps.renderer);
  Log("最大プリミティブ = %d\n最大ライト = 1\n"_cp932, MaxPrimitiveCount);
  Log("フォグ{\n\t頂点 = 0\n\tピクセル = 0\n\t範囲 = 0\n}\n"_cp932);
  Log("テクスチャー{\n\t利用可能メモリ = %d KB\n\t最大サイズ = %d x %d\n\t最大ステージ = %d\n"_cp932,
      caps.freeTextureKilobytes, caps.maxTextureSize, caps.maxTextureSize, kTextureStageCount);
  Log("\tアルファブレンド = 1\n\tミップマップ = 1\n\tバンプマップ = 0\n}\n"_cp932);
}

}  // namespace

bool InitDirect3D() {
  LogStep("InitDirect3D");
  if (!MainWindow) {
    StartupErrorBox("Direct3Dの初期化に失敗しました."_cp932);
    return false;
  }
  if (!CreateDevice()) return false;
  LogDeviceCaps();
  InitViewState();
  SetDefaultRenderStates();
  SetSunLight({1, -1, 1}, {0.5f, 0.5f, 0.5f, 0});
  return true;
}

void FreeDirect3D() {
  LogStep("FreeDirect3D");
  Device = nullptr;
  OwnedDevice.reset();
}

void InitViewState() {
  ViewMatrix = Matrix4::LookAt(-kAxisZ, {}, kAxisY);
  Device->SetWorld(IdentityMatrix);
  Device->SetView(ViewMatrix);
  TextureWindow = {};
  SetProjection();
}

void SetDefaultRenderStates() {
  Device->SetState({});
  for (int stage = 0; stage < kTextureStageCount; ++stage) Device->SetStage(stage, {});
  Device->Clear(kBlack);
}

void SetProjection() {
  if (!Device) return;
  const float halfWidth = ClientWidth * 0.5f, halfHeight = ClientHeight * 0.5f;
  ProjectionMatrix =
      Matrix4::Perspective(kDefaultFieldOfView, halfWidth / halfHeight, kDefaultNearPlane, kDefaultFarPlane);
  Device->SetProjection(ProjectionMatrix);
  // Maps -1..1 to pixels with y turned downwards: at 640 x 480, (-1, 1) goes to (0, 0) and (1, -1)
  // to (640, 480).
  ViewportMatrix =
      Matrix4::FromAxes(kAxisX * halfWidth, kAxisY * -halfHeight, kAxisZ, {halfWidth, halfHeight, 0});
}

bool BeginFrame(Color clearColor) {
  if (!Device) return false;
  Device->Clear(clearColor != 0 ? std::optional(clearColor) : std::nullopt);
  Device->SetView(ViewMatrix);
  InverseViewMatrix = Inverse(ViewMatrix);
  // Applied from left to right: world to view, to clip space, to pixels. A transformed point still
  // needs dividing by its w.
  WorldToScreenMatrix = ViewMatrix * ProjectionMatrix * ViewportMatrix;
  ScreenToWorldMatrix = Inverse(WorldToScreenMatrix);
  return true;
}

void EndFrame() { Device->Present(); }

void ApplyTextureFilter() {
  Device->Change({.filter = CurrentSettings.linearFilter ? Filter::Linear : Filter::Point});
}

void SetDefaultMaterial() { Device->SetMaterial(kDefaultMaterial); }

void SetWhiteMaterial() { Device->SetMaterial(kWhiteMaterial); }

void SetSunLight(Vector3 direction, ColorF color) {
  Sun.direction = LightDirection = Normalize(direction);
  Sun.color = color;
  EnableSunLight(true);
}

void EnableSunLight(bool on) {
  // Remembered even without a device; with one, the whole light is sent, direction and colour
  // included.
  Sun.enabled = on;
  if (Device) Device->SetLight(Sun);
}

// A point moves along the light until its dot product with the normal equals that of pointOnPlane.
// With light along (1, -1, 0), normal (0, 1, 0) and the plane through the origin, slide is (-1, 1,
// 0), and (0, 2, 0) lands on (2, 0, 0). The normal's length cancels out, so it need not be 1.
Matrix4 GetShadowMatrix(Vector3 pointOnPlane, Vector3 planeNormal) {
  const float approach = Dot(LightDirection, planeNormal);
  // Light parallel to the plane never meets it. The identity avoids a division by zero and leaves
  // the geometry as it is.
  if (approach == 0) return IdentityMatrix;
  const Vector3 slide = LightDirection / approach;
  const auto flatten = [&](Vector3 v) { return v - slide * Dot(v, planeNormal); };
  return Matrix4::FromAxes(flatten(kAxisX), flatten(kAxisY), flatten(kAxisZ),
                           slide * Dot(pointOnPlane, planeNormal));
}

}  // namespace maravel
