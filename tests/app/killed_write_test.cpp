// A program that is killed in the middle of a write, as by a crash, leaves the earlier file whole.

#include <gtest/gtest.h>

#include <algorithm>

#include "layout/layout_file.h"
#include "shell/config_file.h"
#include "support/child_process.h"
#include "support/full_disk.h"
#include "support/program.h"

namespace maravel {
namespace {

// Runs each write in a child process that dies once a file would grow past the limit. The parent
// then checks that a cut file lies beside the target, while the target still reads as it did
// before. At the end the program starts on that same directory and must load the layout.
constexpr int kBytesBeforeDeath = 200;

bool HoldsACutFile(const Path& directory) {
  return std::ranges::any_of(ListDirectory(directory), [](const DirectoryEntry& file) {
    return ReadFile(file.path).value_or("").size() == kBytesBeforeDeath;
  });
}

TEST(KilledWriteTest, TheEarlierLayoutAndSettingsStayWhole) {
  const std::pair<Path, void (*)()> writes[] = {
      {"Config.txt", [] { WriteConfig(); }},
      {"Layout/Sample.mv2",
       [] { SaveLayout(*CurrentLayout, LayoutDirectory(), "Sample.mv2", {.overwrite = true}); }},
  };
  ProgramRig program(ProgramRig::Sample::Installed);
  for (const auto& write : writes) {
    const Path& file = write.first;
    const std::string before = program.directory.Read(file);
    ChildProcess victim([&] {
      program.Start();
      const FullDisk disk(kBytesBeforeDeath);
      // The system sends SIGXFSZ when a write passes the file size limit. SIGKILL cannot be
      // caught, so no destructor gets to tidy up behind the cut file.
      std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
      write.second();
    });
    EXPECT_EQ(victim.Wait(), -1) << victim.Errors();
    // A file of exactly 200 bytes proves that the child died inside the write; otherwise an
    // untouched target would show nothing.
    EXPECT_TRUE(HoldsACutFile((program.directory / file).parent_path())) << "It died elsewhere: " << file;
    EXPECT_TRUE(program.directory.Read(file) == before) << file;
  }
  program.Start();
  EXPECT_EQ(CurrentLayout->fileName, "Sample.mv2");
}

}  // namespace
}  // namespace maravel
