/*
 * Checks conversion between UTF-8 and code page 932, the lookup of Windows-style paths on a
 * case-sensitive file system, and reading and saving files. The tests work on real files in
 * temporary directories, with a forked process and a simulated full disk where a crash or a failed
 * write is needed. Saving goes through a temporary file that carries the writer's process id and
 * is renamed into place, which is what the last three tests rest on.
 */
#include "support/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/code_page.h"
#include "support/full_disk.h"

namespace maravel {
namespace {

// The second byte of 表 is 0x5C, the code of a backslash. What cannot be converted becomes one
// question mark for a whole character, not one for each of its bytes; a lead byte without its
// trail byte gives one too.
TEST(CodePage, ConvertsBothWaysAndMarksWhatCannotBeHeld) {
  EXPECT_EQ(FromUtf8("表\\①ｱ"), "\x95\x5C\\\x87\x40\xB1");
  EXPECT_EQ(ToUtf8("\x95\x5C\\\x87\x40\xB1"), "表\\①ｱ");
  EXPECT_EQ(FromUtf8("a🚂b\xFF"), "a?b?");
  EXPECT_EQ(ToUtf8("a\x95"), "a?");
}

TEST(CodePage, NeverTakesATrailByteForACharacter) {
  // A search by bytes would find 1, inside 表, instead of the real backslash at 2.
  EXPECT_EQ(FindChar("表\\"_cp932, "\\"), 2u);
  // Two bytes would end in the middle of 表, so the cut moves back to 1.
  EXPECT_EQ(CutAtChar("a表b"_cp932, 2), "a");
  EXPECT_TRUE(EqualsNoCase("アRail"_cp932, "アrAIL"_cp932));
  // The trail bytes are those of A and a, yet these are two different characters.
  EXPECT_FALSE(EqualsNoCase("\x83\x41", "\x83\x61"));
}

TEST(Files, ResolvesNamesAsWindowsAuthorsWriteThem) {
  const TemporaryDirectory directory;
  const Path base = directory / "Café 🚂";
  const Path model = directory.Write(base / "Train/表示/Body.X", "");
  const Path upper = directory.Write(base / "A.txt", "");
  const Path lower = directory.Write(base / "a.txt", "");
  // A name in raw code page bytes, as an archive unpacked without conversion leaves it.
  const Path unconverted = directory.Write(base / "\x95\x5C.png", "");

  EXPECT_EQ(ResolvePath(base, "train\\表示\\\\body.x"_cp932), model);
  // Train/Other does not exist, so the two dots must be resolved in the text and not by the file
  // system.
  EXPECT_EQ(ResolvePath(base / "Train", "./Other/..\\表示/Body.X"_cp932), model);
  // With both spellings present, the exact one wins over a match that ignores case.
  EXPECT_EQ(ResolvePath(base, "A.txt"), upper);
  EXPECT_EQ(ResolvePath(base, "a.txt"), lower);
  EXPECT_EQ(ResolvePath(base, "表.PNG"_cp932), unconverted);
  // For a file still to be created, the directory takes its spelling from the disk and the new
  // name is converted to UTF-8.
  EXPECT_EQ(ResolvePath(base, "TRAIN\\新.mv2"_cp932), base / "Train/新.mv2");
}

TEST(Files, ListsInOrderAndReadsOnlyRegularFiles) {
  const TemporaryDirectory directory;
  directory.Write("b/inner", "");
  directory.Write("C", "one\r\ntwo");
  // Opening a pipe that has no writer for reading normally blocks, so a reader that did not check
  // the file type could hang here.
  mkfifo((directory / "a").c_str(), 0600);

  std::string names;
  for (const DirectoryEntry& entry : ListDirectory(directory.Root()))
    names += entry.name + (entry.isDirectory ? "/" : " ");
  // In byte order C would come before a and b.
  EXPECT_EQ(names, "a b/C ");
  EXPECT_EQ(ReadFile(directory / "C"), "one\r\ntwo");
  EXPECT_EQ(ReadFileHead(directory / "C", 3), "one");
  // The text is 3 + 2 + 3 = 8 bytes long, so a limit of 8 still admits it and 7 does not.
  EXPECT_EQ(ReadFile(directory / "C", 8), "one\r\ntwo");
  EXPECT_FALSE(ReadFile(directory / "C", 7));
  for (const char* name : {"a", "b", "missing"}) EXPECT_FALSE(ReadFile(directory / name)) << name;
}

TEST(Files, AHugeFileIsRefusedBeforeItsBytesAreTaken) {
  const TemporaryDirectory directory;
  const Path sparse = directory.Write("Huge.mv2", "DatafileHeader{");
  // Gives the file a length of 64 GiB, without writing the bytes where the file system supports
  // sparse files.
  std::filesystem::resize_file(sparse, std::uintmax_t{64} << 30);

  EXPECT_FALSE(ReadFile(sparse));
  EXPECT_EQ(ReadFileHead(sparse, 15), "DatafileHeader{");
}

// A save killed between its write and its rename leaves its temporary file.
TEST(Files, AWriteRemovesWhatKilledWritesLeftAndNothingElse) {
  const TemporaryDirectory directory;
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  // Until it is waited for, an ended child remains as a zombie whose id still counts as in use.
  waitpid(gone, nullptr, 0);
  const std::string killed = ".maravel-" + std::to_string(gone) + ".tmp";
  // The parent is alive, and the other names do not have exactly the form that a write gives its
  // temporary file; a leading zero is enough to differ.
  const std::vector<std::string> kept{".maravel-" + std::to_string(getppid()) + ".tmp",  // May be writing.
                                      ".maravel-x.tmp", ".maravel-0" + std::to_string(gone) + ".tmp",
                                      "maravel-" + std::to_string(gone) + ".tmp", "Mine.tmp"};
  for (const std::string& name : kept) directory.Write(name, "x");
  directory.Write(killed, "half a layout");

  ASSERT_TRUE(WriteFileSafely(directory / "Railway.mv2", "whole"));
  EXPECT_FALSE(FileExists(directory / killed));
  for (const std::string& name : kept) EXPECT_TRUE(FileExists(directory / name)) << name;
  EXPECT_EQ(ReadFile(directory / "Railway.mv2"), "whole");

  directory.Write("Undo/" + killed, "x");
  RemoveWriteLeftovers(directory / "Undo");
  EXPECT_FALSE(FileExists(directory / "Undo" / killed));
}

TEST(Files, AWriteThatFailsPartWayLeavesTheOldFileAlone) {
  const TemporaryDirectory directory;
  const Path layout = directory.Write("Months.mv2", "of work");

  {
    // Room for 100 of the 1000 bytes, so the write breaks off midway. The block ends the shortage
    // before the results are read.
    const FullDisk disk(100);
    EXPECT_FALSE(WriteFileSafely(layout, std::string(1000, 'x')));
  }
  EXPECT_EQ(ReadFile(layout), "of work");
  // One entry means that the failed write has removed its temporary file.
  EXPECT_EQ(ListDirectory(directory.Root()).size(), 1u);
}

TEST(Files, SavingKeepsLinksAndPermissions) {
  const TemporaryDirectory directory;
  const Path real = directory.Write("Backup/Real.mv2", "old");
  chmod(real.c_str(), 0600);
  std::filesystem::create_symlink(real, directory / "Link.mv2");

  // A rename onto the link itself would replace it with a plain file and leave the real one old,
  // and a new file would not have the old one's permissions by itself.
  ASSERT_TRUE(WriteFileSafely(directory / "Link.mv2", "new"));
  EXPECT_EQ(ReadFile(real), "new");
  EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms{0600});
}

}  // namespace
}  // namespace maravel
