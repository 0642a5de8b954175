/*
 * Brings up a real window, graphics device and input on SDL's offscreen video driver, and reads
 * back, saves and compares what they draw. The driver is chosen through the environment, so that
 * has to happen before the window is created. Reading a frame needs a live Device; saving or
 * comparing an image does not.
 */
#include "support/offscreen_device.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "foundation/core/scoped_value.h"
#include "foundation/core/settings.h"
#include "foundation/device/frame_timer.h"
#include "foundation/device/input.h"
#include "platform/formats/image_file.h"
#include "platform/system/files.h"

namespace maravel {

void UseOffscreenVideo() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

OffscreenDevice::OffscreenDevice(Point size) {
  const ScopedValue windowed(CurrentSettings.fullScreen, false);
  UseOffscreenVideo();
  ScreenWidth = size.x;
  ScreenHeight = size.y;
  PaceFrames = false;
  if (!CreateMainWindow() || !InitDirect3D() || !InitDirectInput()) {
    throw std::runtime_error("There is no offscreen device.");
  }
  PumpMessages();  // The new window's own events must not mingle with a script's.
}

OffscreenDevice::~OffscreenDevice() {
  FreeInput();
  // The reverse of the order of creation, so the device goes while its window still exists.
  FreeDirect3D();
  DestroyMainWindow();
}

Image ReadFrame() { return Device->ReadPixels(); }

// Reads back the whole frame for one pixel; for many pixels, keep one ReadFrame.
Color ReadPixel(int x, int y) { return ReadFrame().At(x, y); }

void SaveFrame(std::string_view name) { SaveImage(name, ReadFrame()); }

void SaveImage(std::string_view name, const Image& image) {
  const char* const directory = std::getenv("MARAVEL_FRAMES");
  if (!directory) return;
  EnsureDirectory(directory);
  const Path file = Path(directory) / (std::string(name) + ".png");
  if (!WriteFileSafely(file, EncodePng(image), Durability::Cached)) {
    throw std::runtime_error("Cannot write " + file.string());
  }
}

int ColorDistance(Color a, Color b) {
  // 0xFF102030 and 0xFF132028 differ by 3, 0 and 8, which gives 8. Alpha is not compared.
  return std::max(
      {std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
}

int CountPixels(const Image& image, Color color) {
  return static_cast<int>(std::ranges::count(image.pixels, color));
}

}  // namespace maravel
