/*
 * Redirects drawing to an off-screen target between Begin and End, and starts scene frames either
 * there or in the ordinary way.
 */
#include "foundation/draw/render_target.h"

#include <utility>

#include "foundation/device/device.h"

namespace maravel {

CRenderTarget::CRenderTarget() = default;
CRenderTarget::~CRenderTarget() { Release(); }

bool CRenderTarget::Create(int width, int height) {
  Release();
  if (Device && width > 0 && height > 0) target_ = Device->CreateRenderTarget({width, height});
  return target_ != nullptr;
}

void CRenderTarget::Release() {
  End();
  target_.reset();
}

bool CRenderTarget::Begin(Color clearColor) {
  if (!target_) return false;
  Device->SetRenderTarget(target_.get());
  // Is set before BeginFrame, so that End can take the redirection back when the frame does not
  // start.
  drawing_ = true;
  if (!BeginFrame(clearColor)) End();
  return drawing_;
}

void CRenderTarget::End() {
  // A second End does nothing, so Release may call it at any time, even once Device is null.
  if (std::exchange(drawing_, false) && Device) Device->SetRenderTarget(nullptr);
}

Image CRenderTarget::ReadPixels() const { return target_ ? Device->ReadPixels(target_.get()) : Image(); }

bool BeginSceneFrame(Color clearColor) {
  const TiledCapture& capture = HighQualityCaptureState;
  return capture.active && capture.target ? capture.target->Begin(clearColor) : BeginFrame(clearColor);
}

}  // namespace maravel
