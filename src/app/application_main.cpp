#include "app/application_main.h"

#include "foundation/device/device.h"
#include "foundation/device/frame_timer.h"
#include "foundation/device/input.h"

namespace maravel {

void ApplicationMain() {
  constexpr Color kBackground = 0xFF204060;
  Device->WarmUp();
  while (PumpMessages()) {
    PollInput();
    if (IsAltDown() && IsKeyPressed(Key::F4)) return;
    if (BeginFrame(kBackground)) EndFrame();
    WaitFrame();
  }
}

}  // namespace maravel
