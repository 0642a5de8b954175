// The one graphics device, the matrices that all drawing shares, the sun, and the bounds of a frame.
// Anybody may change the device's state during a frame, and restores what others rely on.
#pragma once

#include "foundation/device/main_window.h"
#include "platform/graphics/graphics_device.h"

namespace maravel {

// Null until InitDirect3D has succeeded.
inline GraphicsDevice* Device = nullptr;

inline bool HasStencil = true;
inline int MaxPrimitiveCount = 0xFFFFF;  // In one draw call.

inline constexpr float kDefaultFieldOfView = kPi / 4;
inline constexpr float kDefaultNearPlane = 0.5f;
inline constexpr float kDefaultFarPlane = 10000;

// Set by the camera before a frame.
inline Matrix4 ViewMatrix;
inline Matrix4 ProjectionMatrix;
inline Matrix4 ViewportMatrix;  // From clip space to pixels.

// Derived by BeginFrame.
inline Matrix4 InverseViewMatrix;
inline Matrix4 WorldToScreenMatrix;
inline Matrix4 ScreenToWorldMatrix;

// The way that the sun's light travels, of unit length.
inline Vector3 LightDirection = kAxisZ;

// Needs the main window. A failure has been reported when it returns false.
bool InitDirect3D();
void FreeDirect3D();

// World, view, projection and TextureWindow as at the start.
void InitViewState();
void SetDefaultRenderStates();

// The default projection, and the viewport matrix, for the client size.
void SetProjection();

// Clears depth and stencil, and the picture unless the colour is 0; loads ViewMatrix.
// Draw, and call EndFrame, only when it returns true.
bool BeginFrame(Color clearColor);
void EndFrame();

// Linear or point filtering, as CurrentSettings asks.
void ApplyTextureFilter();

inline constexpr Material kDefaultMaterial{.diffuse = {0.8f, 0.8f, 0.8f, 1},
                                           .ambient = {0.8f, 0.8f, 0.8f, 1}};
inline constexpr Material kWhiteMaterial{.diffuse = {1, 1, 1, 1}, .ambient = {0.4f, 0.4f, 0.4f, 1}};

void SetDefaultMaterial();
void SetWhiteMaterial();

// Also turns the light on. It needs no device.
void SetSunLight(Vector3 direction, ColorF color);
void EnableSunLight(bool on);

// Flattens geometry onto a plane along the sun's light.
Matrix4 GetShadowMatrix(Vector3 pointOnPlane, Vector3 planeNormal);

}  // namespace maravel
