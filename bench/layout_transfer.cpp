// A download over loopback, from the join to the verified text. Host and client are processes of their own
// and tick thirty times a second, as the program does.

#include "bench.h"
#include "foundation/core/format.h"
#include "network/peer.h"
#include "network/session_control.h"
#include "platform/system/clock.h"
#include "support/child_process.h"

using namespace maravel;

namespace {

constexpr std::size_t kLayoutSize = 5 << 20;
constexpr std::uint32_t kFrameMs = 33;
constexpr int kPatienceFrames = 600;

void TickUntil(const bool& done) {
  for (int frame = 0; frame < kPatienceFrames; ++frame) {
    NetworkTick();
    if (done) return;
    SleepMilliseconds(kFrameMs);
  }
}

}  // namespace

MARAVEL_BENCHMARK("layout_transfer") {
  const TemporaryProgramDirectory directory;
  directory.Write("Layout/Large.mv2", std::string(kLayoutSize, 'x'));
  bool verified = false;
  SessionShell.loadLayout = [&](const SessionLayout& layout) {
    return verified = layout.text.size() == kLayoutSize;
  };

  const ChildProcess host([&] {
    StartHost(0, kDefaultSyncInterval, "Host", "Large.mv2");
    directory.Write("address", Format("127.0.0.1:%d\n", NetGetLocalPort()));
    TickUntil(false);
  });
  Eventually([&] { return directory.Read("address").ends_with('\n'); });

  const double milliseconds = Milliseconds([&] {
    ConnectToHost(directory.Read("address"), 0, "Client");
    TickUntil(verified);
  });
  EndSession();
  ReportAtMost("layout_transfer", milliseconds / 1000, "s", 1);
}
