// The screens of a network session. The other member is this executable again, in a process of its own.

#include <gmock/gmock.h>
#include <unistd.h>

#include "layout/editing.h"
#include "layout/layout_file.h"
#include "layout/lockstep.h"
#include "network/chat_log.h"
#include "network/session_control.h"
#include "support/child_process.h"
#include "support/program.h"
#include "ui/edit_ctrl.h"
#include "ui/modal_boxes.h"

namespace maravel {
namespace {

using testing::ElementsAre;

constexpr std::string_view kSharedNote = "The host's line";

class SessionScreensTest : public testing::Test {
 protected:
  SessionScreensTest() {
    program.Start();
    CurrentLayout->info.note = kSharedNote;
    program.directory.Write("Layout/shared.mv2", LayoutToText(*CurrentLayout));
    CurrentLayout->info.note = "unsaved work";
    program.Enter(ModeId::File);
  }

  void FillIn(std::initializer_list<std::string_view> texts) {
    std::vector<CEditCtrl*> rows = program.All<CEditCtrl>();
    std::ranges::sort(rows, {}, &CControl::y);
    program.Picture(CurrentModalBox()->caption);
    for (auto row = rows.begin(); const std::string_view text : texts) {
      program.Click(**row++);
      program.Tap(Key::Backspace);
      program.Type(text);
    }
    program.Confirm();
  }

  void ChooseForFile(std::string_view menuItem) {
    program.ClickRow("shared.mv2", MouseButton::Right);
    program.ChooseMenuItem({menuItem});
  }

  void Host(std::string_view port, std::string_view interval = "3", std::string_view name = "Ada") {
    ChooseForFile(LanguageTexts.CreateSession);
    FillIn({port, interval, name});
  }

  // Ports may be taken, by another run of this test for one.
  std::string HostOnAFreePort() {
    for (int port = 20000 + getpid() % 10000;; ++port) {
      Host(std::to_string(port));
      if (ActiveSession) return std::to_string(port);
      ExpectBox(LanguageTexts.FailedCreateSession);
    }
  }

  // The guest runs the same test, and knows its part by this.
  static const char* HostAddress() { return std::getenv("HOST_ADDRESS"); }
  void PlayDownloadingGuest();
  void PlayGuestWithACopy();

  static ChildProcess StartGuest(const std::string& port) {
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    return ChildProcess({"env", "HOST_ADDRESS=127.0.0.1:" + port,
                         std::filesystem::read_symlink("/proc/self/exe"), "--gtest_filter=*." + test});
  }

  void ExpectBox(const std::string& text) {
    EXPECT_EQ(program.BoxText(), text);
    program.Confirm();
  }

  bool RunsUntil(const std::function<bool()>& condition) {
    return Eventually([&] { return program.Frame(), condition(); });
  }

  bool Hears(std::string_view words) {
    return RunsUntil([words] {
      return std::ranges::any_of(ChatLog(), [&](const ChatLine& line) { return line.text.ends_with(words); });
    });
  }

  void Say(std::string_view words) {
    program.Tap(Key::LeftCtrl, Key::F);
    program.Type(words);
    program.Tap(Key::Enter);
    program.Tap(Key::LeftCtrl, Key::F);
  }

  ProgramRig program;
};

TEST_F(SessionScreensTest, ARefusalCostsNoWork) {
  const std::string refusedHosts[][4] = {{"70000", "10", "Ada", LanguageTexts.InvalidHostPort},
                                         {"0", "2", "Ada", LanguageTexts.InvalidSyncInterval},
                                         {"0", "151", "Ada", LanguageTexts.InvalidSyncInterval},
                                         {"0", "150", "", LanguageTexts.ScreenNameEmpty}};
  for (const auto& [port, interval, name, message] : refusedHosts) {
    Host(port, interval, name);
    ExpectBox(message);
  }
  const std::string refusedJoins[][4] = {{"127.0.0.1:9", "x", "Bo", LanguageTexts.InvalidLocalPort},
                                         {"127.0.0.1", "0", "Bo", LanguageTexts.InvalidAddressFormat},
                                         {"127.0.0.1:9", "0", "Bo", LanguageTexts.FailedJoinSession}};
  for (const auto& [address, port, name, message] : refusedJoins) {
    program.Click(LanguageTexts.Download);
    FillIn({address, port, name});
    ExpectBox(message);
  }
  RemoveFile(program.directory / "Layout/shared.mv2");
  Host("0");
  ExpectBox(LanguageTexts.CannotOpenFile);
  EXPECT_FALSE(ActiveSession);
  EXPECT_EQ(CurrentLayout->info.note, "unsaved work");
}

TEST_F(SessionScreensTest, ASessionLocksWhatMustStayShared) {
  Host("0");
  EXPECT_EQ(CurrentLayout->info.note, kSharedNote);
  EXPECT_FALSE(program.Find(LanguageTexts.NewFile)->enabled || program.Find(LanguageTexts.Open)->enabled);
  program.ClickRow("Ada");
  program.Click(LanguageTexts.DeleteMember);
  EXPECT_THAT(program.TakeSounds(), ElementsAre(SkinSound::Error));
  RecordUndo();
  EXPECT_TRUE(ListDirectory(program.directory / "Undo").empty());

  program.Enter(ModeId::SimulationSetting);
  EXPECT_FALSE(program.Find("1 min")->enabled || program.Find(LanguageTexts.ManualControl)->enabled);
  EXPECT_TRUE(program.Find("10 x")->enabled);

  program.Enter(ModeId::File);
  program.Click(LanguageTexts.Disconnect);
  program.Confirm();
  program.Frame();
  EXPECT_FALSE(program.Find(LanguageTexts.Network));
  EXPECT_TRUE(program.Find(LanguageTexts.NewFile)->enabled);
}

TEST_F(SessionScreensTest, AGuestDownloadsRunsChatsAndLeaves) {
  if (HostAddress()) return PlayDownloadingGuest();
  ChildProcess guest = StartGuest(HostOnAFreePort());
  ASSERT_TRUE(Hears("loaded")) << guest.Output();
  program.Picture("Session");
  program.Click(LanguageTexts.CloseEntry);
  program.Confirm();
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
  ASSERT_TRUE(RunsUntil([] { return CurrentLayout->FrameCounter() > 20; })) << guest.Output();
  Say("all aboard");
  program.Picture("Chat");

  ASSERT_TRUE(Hears(LanguageTexts.HasLeft)) << guest.Output();
  const int frame = CurrentLayout->FrameCounter();
  EXPECT_TRUE(RunsUntil([frame] { return CurrentLayout->FrameCounter() > frame + 10; }));
  EXPECT_EQ(guest.Wait(), 0) << guest.Output();
}

void SessionScreensTest::PlayDownloadingGuest() {
  program.Click(LanguageTexts.Download);
  FillIn({HostAddress(), "0", "Bo"});
  program.Enter(ModeId::Video);  // The layout arrives whichever screen is open.
  ASSERT_TRUE(RunsUntil([] { return CurrentLayout->info.note == kSharedNote; }));
  EXPECT_EQ(CurrentLayout->fileName, "");
  Say("loaded");
  ASSERT_TRUE(Hears("all aboard"));
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
  EXPECT_GT(CurrentLayout->FrameCounter(), 10);

  program.Enter(ModeId::File);
  EXPECT_TRUE(program.Find(LanguageTexts.JoinedSession));
  EXPECT_FALSE(program.Find(LanguageTexts.CloseEntry)->enabled ||
               program.Find(LanguageTexts.DeleteMember)->enabled);
  program.Click(LanguageTexts.Disconnect);
  program.Confirm();
  EXPECT_TRUE(RunsUntil([] { return !ActiveSession; }));
  EXPECT_EQ(CurrentLayout->info.note, kSharedNote);
}

TEST_F(SessionScreensTest, AGuestJoinsWithItsOwnCopyAndIsRemoved) {
  if (HostAddress()) return PlayGuestWithACopy();
  setenv("HOST_FILE", (program.directory / "Layout/shared.mv2").c_str(), 1);
  ChildProcess guest = StartGuest(HostOnAFreePort());
  ASSERT_TRUE(Hears("loaded")) << guest.Output();
  program.ClickRow("Cy");
  program.Click(LanguageTexts.DeleteMember);
  program.Confirm();
  EXPECT_TRUE(RunsUntil([&] { return !guest.IsRunning(); }));
  EXPECT_EQ(SessionMembers().size(), 1u);
  EXPECT_EQ(guest.Wait(), 0) << guest.Output();
}

void SessionScreensTest::PlayGuestWithACopy() {
  program.directory.Write("Layout/shared.mv2", *ReadFile(std::getenv("HOST_FILE")));
  ChooseForFile(LanguageTexts.JoinSession);
  FillIn({HostAddress(), "0", "Cy"});
  ASSERT_TRUE(RunsUntil([this] { return program.Find("File name: \"shared.mv2\""); }));
  Say("loaded");
  ASSERT_TRUE(RunsUntil([] { return !ActiveSession; }));
  ExpectBox(LanguageTexts.DisconnectedByHost);
  EXPECT_FALSE(program.Find(LanguageTexts.Network));
  EXPECT_EQ(CurrentLayout->info.note, kSharedNote);
}

}  // namespace
}  // namespace maravel
