#include "platform/system/instance_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdlib>

#include "support/child_process.h"

namespace maravel {
namespace {

// The program shows a message box from a forked copy of itself. When the program is killed while the box is
// open, the box lives on, and must not keep the program from starting again.
TEST(InstanceLock, IsFreedWhenTheProgramDiesThoughAForkedChildLivesOn) {
  const TemporaryDirectory directory;
  const auto takeLock = [&] {
    setenv("XDG_RUNTIME_DIR", directory.Root().c_str(), 1);
    return InstanceLock("test mutex");
  };
  const auto isHeld = [&] {
    return ChildProcess([&] { _exit(takeLock().IsHeldByAnother() ? 3 : 0); }).Wait() == 3;
  };

  ChildProcess program([&] {
    const InstanceLock lock = takeLock();
    const pid_t box = fork();
    if (box == 0) {
      alarm(30);  // Never outlives the test by much.
      pause();
      _exit(0);
    }
    directory.Write("box", std::to_string(box));
    pause();
  });
  ASSERT_TRUE(Eventually([&] { return !directory.Read("box").empty(); }));
  const std::string text = directory.Read("box");
  pid_t box = 0;
  std::from_chars(text.data(), text.data() + text.size(), box);
  ASSERT_GT(box, 0);
  EXPECT_TRUE(isHeld());

  program.Signal(SIGKILL);
  program.Wait();
  EXPECT_EQ(kill(box, 0), 0) << "the box has gone with the program";
  EXPECT_FALSE(isHeld());
  kill(box, SIGKILL);
}

}  // namespace
}  // namespace maravel
