/*
 * Checks the basic helpers: formatting, text and file names, the command line, the log, fatal
 * errors, random numbers and MD5. Several of them keep state for the whole program, so order
 * matters: tests that set a command line clear it again, and the random test seeds before it
 * draws. Strings in code page 932 recur because the second byte of some characters equals a
 * backslash.
 */
#include <gmock/gmock.h>

#include <thread>

#include "foundation/core/boxes.h"
#include "foundation/core/command_line.h"
#include "foundation/core/log.h"
#include "foundation/core/md5.h"
#include "foundation/core/random.h"
#include "foundation/core/text.h"
#include "support/files.h"

namespace maravel {
namespace {

using testing::HasSubstr;

TEST(Format, PrintsLikePrintf) {
  EXPECT_EQ(
      Format("%4d/%02d %.2f%% %-4s|%4.3s %x %p %lu%c", 7, 3, 2.13f, "ab", "a表b"_cp932, -1, 0xBEEFu, 5u, '!'),
      "   7/03 2.13% ab  | a表 ffffffff 0000BEEF 5!"_cp932);
}

TEST(Format, PrintsAConversionThatDoesNotSuitAsItStands) {
  // The unsuitable %s stays as text but still uses up its argument, so %d gets the 2.
  EXPECT_EQ(Format("%s and %d", 1, 2), "%s and 2");
  EXPECT_EQ(Format("%d %f %s", "one", 2), "%d %f %s");
  EXPECT_EQ(Format("%n %*d %1$s 100%", 1), "%n %*d %1$s 100%");
  EXPECT_EQ(Format("%999999999d", 1), "%999999999d");
}

TEST(Format, KeepsEightResultsForEachThreadAndCutsLongOnes) {
  const std::string& first = Format("first");
  for (int i = 0; i < 7; ++i) Format("%d", i);
  std::thread([] { Format("elsewhere"); }).join();
  // This ninth result takes over the storage of the first, which is also its argument, so the text
  // must be complete before it is stored. Afterwards the old reference shows the new text. The
  // call in the other thread uses none of these eight places.
  EXPECT_EQ(Format("%s again", first), "first again");
  EXPECT_EQ(first, "first again");
  // The text has 1022 + 2 = 1024 bytes. The cut drops the two-byte character whole and does not
  // keep half of it, hence 1022 and not 1023.
  EXPECT_EQ(Format("%s表"_cp932, std::string(1022, 'x')).size(), 1022u);
}

TEST(Text, EnsuresAnExtension) {
  const std::pair<const char*, const char*> cases[] = {{"a", "a.txt"},       {"a.", "a.txt"},
                                                       {"a.TXT", "a.TXT"},   {"txt", "txt.txt"},
                                                       {"atxt", "atxt.txt"}, {".txt", ".txt"}};
  for (const auto& [name, expected] : cases) EXPECT_EQ(EnsureExtension(name, "txt"), expected);
}

TEST(Text, SplitsNamesAtRealSeparatorsOnly) {
  // The second byte of the first character is 0x5C, the same as a backslash, so a search by single
  // bytes would find a separator here.
  EXPECT_FALSE(HasPathSeparator("表示"_cp932));
  EXPECT_TRUE(HasPathSeparator("../x"));
  EXPECT_EQ(CutToDirectory("a\\表.x"_cp932), "a\\");
  EXPECT_EQ(GetFileNamePart("a/b\\表.x"_cp932), "表.x"_cp932);
  // Pairs are taken from the left: two apostrophes become a quote and the third stays.
  EXPECT_EQ(UnescapeQuotes("'''"), "\"'");
}

TEST(CommandLine, FindsSwitchesAndOnlyAnAbsolutePluginFile) {
  SetCommandLine({"-WIN", "/3ds", "Rail/Rail2.txt", "/a.txt", "/plugins/Rail2.TXT", "/plugins/Tie2.txt"});
  EXPECT_TRUE(HasSwitch("-win"));
  EXPECT_FALSE(HasSwitch("-dbf"));
  // The relative path and /a.txt are passed over, and of the two plugin files that remain the
  // first wins. Its capital extension does not matter.
  EXPECT_EQ(PluginViewerFile, "/plugins/Rail2.TXT");
  SetCommandLine({});
}

TEST(Log, GoesToAFileOnlyWhenAskedAndThenGrows) {
  const TemporaryProgramDirectory directory;
  InitDebugStream();
  EXPECT_FALSE(FileExists(directory / "debug.txt"));

  directory.Write("debug.txt", "earlier\n");
  SetCommandLine({"-dbf"});
  InitDebugStream();
  Log("%s\n", std::string(300, 'x'));
  const std::string log = directory.Read("debug.txt");
  EXPECT_TRUE(log.starts_with("earlier\n" + std::string(40, '-') + "\nInitDebugStream\n")) << log;
  EXPECT_THAT(log, HasSubstr("利用可能／搭載メモリ = "));
  // A message is cut to 255 characters but still ends its line; the newline in front proves that
  // no more than 255 were written.
  EXPECT_TRUE(log.ends_with("\n" + std::string(255, 'x') + "\n"));
  SetCommandLine({});
}

TEST(FatalBoxDeathTest, SaysWhyAndEndsWithAFailure) {
  // With no observer set, FatalBox really ends the process, which the death test runs as a child.
  const ScopedValue unobserved(FatalErrorObserver, nullptr);
  EXPECT_EXIT(FatalBox("no %s", "track"), testing::ExitedWithCode(1), "no track");
}

TEST(Random, RepeatsForASeedAndCoversItsRange) {
  SeedRandom(7);
  const int first = Random();
  int lowest = first, highest = first;
  // A million draws have to reach both 0 and kRandomMax. The fixed seed makes the outcome the same
  // in every run.
  for (int i = 0; i < 1'000'000; ++i) {
    const int value = Random();
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_EQ(std::pair(lowest, highest), std::pair(0, kRandomMax));
  SeedRandom(7);
  EXPECT_EQ(Random(), first);
}

// The values are md5sum's.
TEST(MD5, DigestsMessagesAroundTheBlockEdgesInAnyPieces) {
  // MD5 works in blocks of 64 bytes and adds one marker byte and an 8-byte length. At 55 bytes
  // these just fit, 55 + 1 + 8 = 64, while 56 needs a second block.
  const std::pair<std::size_t, const char*> cases[] = {
      {0, "d41d8cd98f00b204e9800998ecf8427e"},   {55, "ef1772b6dff9a122358552954ad0df65"},
      {56, "3b0c8ac703f828b04c6c197006d17218"},  {63, "b06521f39153d618550606be297466d5"},
      {64, "014842d480b571495a4a0363793f7367"},  {65, "c743a45e0d2e6a95cb859adae0248435"},
      {1000, "cabe45dcc9ae5b66ba86600cca6b8ba8"}};
  for (const auto& [length, expected] : cases) {
    const std::string message(length, 'a');
    MD5 md5;
    // 64 is no multiple of 7, so longer messages have pieces that run across the edge of a block.
    // For length 0, update is never called.
    for (std::size_t at = 0; at < length; at += 7) md5.update(message.substr(at, 7));
    md5.finalize();
    EXPECT_EQ(md5.hex_digest(), expected) << length;
    EXPECT_EQ(md5.raw_digest(), MD5::Of(message));
  }
}

TEST(MD5, MisuseIsReportedAndChangesNothing) {
  testing::internal::CaptureStderr();
  MD5 md5;
  EXPECT_EQ(md5.hex_digest(), "");
  md5.update("abc");
  md5.finalize();
  md5.update("more");
  md5.finalize();
  // This is the digest of \"abc\" alone, so the late update and the second finalize left it
  // untouched.
  EXPECT_EQ(md5.hex_digest(), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "MD5::hex_digest:  Can't get digest if you haven't finalized the digest!\n"
            "MD5::update:  Can't update a finalized digest!\n"
            "MD5::finalize:  Already finalized this digest!\n");
}

}  // namespace
}  // namespace maravel
