// scripts/install, run from a small project of its own so that the stock files can change between runs.

#include <gtest/gtest.h>

#include "support/command.h"
#include "support/files.h"

namespace maravel {
namespace {

// Runs the install script from a temporary project and checks what it leaves in a temporary home.
// Run makes a release out of nothing but a version string: the program and each stock file hold
// that text, so one Read tells which release a file came from. The home directory outlives each
// Run, and Write changes files there between runs as a user would. Each test is thus a sequence of
// releases, and its order matters.
class Install : public testing::Test {
 protected:
  Install() { std::filesystem::copy(SourceDirectory() / "scripts", project_ / "scripts"); }

  // Installs a release in which the program and every stock file hold `version`.
  void Run(std::string_view version, std::initializer_list<const char*> stock) {
    // The last release's stock must go first, or a file missing from the new list would still be
    // shipped and never count as withdrawn.
    std::filesystem::remove_all(project_ / "data");
    for (const char* file : stock) project_.Write(Path("data") / file, version);
    const std::string program = project_.Write("program", version);
    OutputOf({"env", "MARAVEL_PROGRAM=" + program, project_ / "scripts/install", home_ / kDirectory});
  }

  void Write(const char* file, std::string_view bytes) { home_.Write(Path(kDirectory) / file, bytes); }
  std::string Read(const char* file) const { return home_.Read(Path(kDirectory) / file); }

 private:
  // The space and the Japanese characters make every run a check of the script's quoting too.
  static constexpr const char* kDirectory = "my 鉄道/maravel";

  TemporaryDirectory project_, home_;
};

TEST_F(Install, UpdatesWhatNobodyHasChangedAndKeepsAllElse) {
  Run("old", {"Config.txt", "Layout/Sample.mv2", "Layout/Saved over.mv2", "Rail/A/Rail2.txt",
              "Rail/Edited/Rail2.txt", "Rail/Withdrawn/Rail2.txt"});
  // Two of these overwrite installed stock, and Namesake is a user's file whose name the next
  // release also takes.
  const auto usersFiles = {"Layout/Saved over.mv2", "Layout/Mine.mv2",      "Rail/Edited/Rail2.txt",
                           "Rail/Mine/Rail2.txt",   "Rail/A/Rail2.txt.new", "Rail/Namesake/Rail2.txt"};
  for (const char* file : usersFiles) Write(file, "mine");

  // The repeated release must change nothing, and must not stop the newest one from still updating
  // the same files.
  for (const char* version : {"new", "new", "newest"}) {
    Run(version, {"Config.txt", "Layout/Sample.mv2", "Layout/Saved over.mv2", "Rail/A/Rail2.txt",
                  "Rail/Edited/Rail2.txt", "Rail/Namesake/Rail2.txt", "Tie/Added/Tie2.txt"});
    for (const char* file : {"maravel", "Layout/Sample.mv2", "Rail/A/Rail2.txt", "Tie/Added/Tie2.txt"}) {
      EXPECT_EQ(Read(file), version) << file;
    }
    for (const char* file : usersFiles) EXPECT_EQ(Read(file), "mine") << file;
    for (const char* file : {"Config.txt", "Rail/Withdrawn/Rail2.txt"}) EXPECT_EQ(Read(file), "old") << file;
  }
}

TEST_F(Install, KnowsItsFilesAgainAfterLosingTheirRecord) {
  Run("old", {"Language.txt"});
  // With the record emptied, the run of the same release meets files equal to its own, and only
  // then does a new release follow.
  Write(".installed", "");
  Run("old", {"Language.txt"});
  Run("new", {"Language.txt"});
  EXPECT_EQ(Read("Language.txt"), "new");
}

}  // namespace
}  // namespace maravel
