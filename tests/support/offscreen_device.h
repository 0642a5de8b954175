// The real window and graphics device with no display behind them, and the frames that they draw.
#pragma once

#include <string_view>

#include "foundation/device/device.h"

namespace maravel {

// Makes windows that are created from now on invisible, and in need of no display.
void UseOffscreenVideo();

// Brings up MainWindow, Device and the input for the length of a scope, and turns frame pacing off.
class OffscreenDevice {
 public:
  explicit OffscreenDevice(Point size = {640, 480});
  OffscreenDevice(const OffscreenDevice&) = delete;
  OffscreenDevice& operator=(const OffscreenDevice&) = delete;
  ~OffscreenDevice();
};

// What Device has drawn, before or after EndFrame. Every pixel is opaque.
Image ReadFrame();
Color ReadPixel(int x, int y);

// Writes NAME.png into the directory $MARAVEL_FRAMES, when that is set, for a person to look at.
void SaveFrame(std::string_view name);
void SaveImage(std::string_view name, const Image& image);

// The largest difference in red, green or blue: EXPECT_LE(ColorDistance(ReadPixel(3, 4), 0xFF808080), 1).
int ColorDistance(Color a, Color b);

int CountPixels(const Image& image, Color color);

}  // namespace maravel
