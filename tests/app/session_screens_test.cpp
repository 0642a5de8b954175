// The screens of a network session. The other members are this executable again, each in a process of its
// own.

#include <gmock/gmock.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <regex>

#include "foundation/core/format.h"
#include "foundation/core/md5.h"
#include "layout/editing.h"
#include "layout/layout_file.h"
#include "layout/lockstep.h"
#include "network/chat_log.h"
#include "network/layout_transfer.h"
#include "network/messages.h"
#include "network/peer.h"
#include "network/session_control.h"
#include "platform/network/transport.h"
#include "plugin/world.h"
#include "plugintypes/model/struct_plugin.h"
#include "plugintypes/plugin_lists.h"
#include "plugintypes/train/train_plugin.h"
#include "shell/open_layout.h"
#include "shell/scene_mode.h"
#include "support/child_process.h"
#include "support/ignored_drawing.h"
#include "support/offscreen_device.h"
#include "support/program.h"
#include "support/train_rig.h"
#include "ui/edit_ctrl.h"
#include "ui/list_view.h"
#include "ui/modal_boxes.h"

namespace maravel {
namespace {

using testing::ElementsAre;

// Marks the layout that is in the shared file. The fixture saves the file with this note and then
// gives the layout in memory another, so info.note later tells whether a member holds the shared
// layout or still its own.
constexpr std::string_view kSharedNote = "The host's line";

// A test with a guest has two halves in one body. Without HOST_ADDRESS it hosts, and starts this
// executable again, filtered to the same test; there HOST_ADDRESS is set, and the body goes
// straight to a Play method. The fixture is built in both processes. They keep step through the
// session alone, by chat lines and by members joining and leaving, and a guest's failed
// expectations reach the host as a nonzero exit status.
class SessionScreensTest : public testing::Test {
 protected:
  SessionScreensTest() {
    program.Start();
    // The order matters: the file must be written between the two notes, or file and memory would
    // carry the same one.
    CurrentLayout->info.note = kSharedNote;
    program.directory.Write("Layout/shared.mv2", LayoutToText(*CurrentLayout));
    CurrentLayout->info.note = "unsaved work";
    program.Enter(ModeId::File);
  }

  // Answers the open box, which must have at least as many edit controls as there are texts. They
  // are sorted by y, so the texts go in from top to bottom, whatever order All returns them in.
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

  // Doesn't check that a session came of it: callers look at ActiveSession or at the box that
  // refused. The default name matters, since ListedMembers knows its list by "Ada". Port "0"
  // serves the tests in which nobody has to be told the port.
  void Host(std::string_view port, std::string_view interval = "3", std::string_view name = "Ada") {
    ChooseForFile(LanguageTexts.CreateSession);
    FillIn({port, interval, name});
  }

  // Ports may be taken, by another run of this test for one.
  std::string HostOnAFreePort() {
    // Starting from the process id keeps runs at the same time apart: process 34567 tries 24567
    // first, then 24568. Each failure must show the expected box, which has to be closed before
    // the next try.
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
  void PlayGuestWithAnotherCopy();
  void PlayGuestWithoutAPlugin();
  void PlayGuestWithoutATrain();

  // Puts a car of the train plugin that a member may lack into the shared layout.
  void ShareALinnet() {
    CurrentLayout->GetTrainGroupByIndex(0)->AddCar(*PluginsOf<CTrainPlugin>().Find("Linnet01"), false);
    // The constructor left "unsaved work" in memory, so the note has to be set again before the
    // file is overwritten.
    CurrentLayout->info.note = kSharedNote;
    program.directory.Write("Layout/shared.mv2", LayoutToText(*CurrentLayout));
  }

  // As a user who lacks it starts the program.
  void StartWithoutALinnet() {
    // The plugin has to be gone before Start, so that the program comes up without it. The note is
    // then set once more, for the tests to see whether this layout survived.
    std::filesystem::remove_all(program.directory / "Train/Linnet01");
    program.Start();
    CurrentLayout->info.note = "unsaved work";
    program.Enter(ModeId::File);
  }

  void ExpectStandInBox() {
    // A failed ASSERT leaves only this helper, before the null box is read; the calling test goes
    // on.
    ASSERT_TRUE(CurrentModalBox());
    EXPECT_EQ(CurrentModalBox()->caption, LanguageTexts.LackedPlugin);
    ExpectBox("Train\\Linnet01\n" + LanguageTexts.LackedPluginListSaved);
    EXPECT_EQ(program.directory.Read("LackPlugin.txt"), "Train\\Linnet01\n");
  }

  // Behind whatever box is open.
  static const CControl* NetworkWindow() {
    const auto& windows = CurrentMode->Root().Children();
    const auto found = std::ranges::find(windows, LanguageTexts.Network, &CControl::caption);
    return found == windows.end() ? nullptr : *found;
  }
  // False for a window that is hidden and for one that no longer exists. NetworkTitleBar, in
  // contrast, needs the window to exist, though not to be shown.
  static bool NetworkWindowShown() { return NetworkWindow() && NetworkWindow()->shown; }

  // The pixels of a frame where the Network window's title bar stands, or would stand.
  static std::vector<Color> NetworkTitleBar(const Image& frame) {
    const CControl& window = *NetworkWindow();
    std::vector<Color> pixels;
    constexpr int kTitleHeight = 16;
    for (int y = window.y; y < window.y + kTitleHeight; ++y) {
      for (int x = window.x; x < window.x + window.w; ++x) pixels.push_back(frame.At(x, y));
    }
    return pixels;
  }

  // The rows of the Network window's list.
  std::vector<std::string> ListedMembers() const {
    // Finds the list by its first row, so the host must be called Ada and stand at the top.
    // GetItem gives null past the last row, which skips empty lists and ends the loop. Without
    // such a list the result is empty.
    for (CListView* const list : program.All<CListView>()) {
      if (!list->GetItem(0) || list->GetItem(0)->Text() != "Ada") continue;
      std::vector<std::string> names;
      for (int row = 0; list->GetItem(row); ++row) names.push_back(list->GetItem(row)->Text());
      return names;
    }
    return {};
  }

  // Call it only inside a running test, whose name becomes the filter. env adds the variables for
  // the child alone, so this process goes on as the host. An empty GUEST_NAME is for tests whose
  // guest brings its own name.
  static ChildProcess StartGuest(const std::string& port, const std::string& name = {}) {
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    return ChildProcess({"env", "HOST_ADDRESS=127.0.0.1:" + port, "GUEST_NAME=" + name,
                         std::filesystem::read_symlink("/proc/self/exe"), "--gtest_filter=*." + test});
  }

  void ExpectBox(const std::string& text) {
    // Not fatal, so a box with the wrong text is still closed and doesn't block the steps after
    // it.
    EXPECT_EQ(program.BoxText(), text);
    program.Confirm();
  }

  // Runs a frame before each look at the condition, so this member keeps its part in the session
  // going while it waits. False means that Eventually gave up.
  bool RunsUntil(const std::function<bool()>& condition) {
    return Eventually([&] { return program.Frame(), condition(); });
  }

  // Searches the whole log and takes nothing out of it, so words heard once are heard at every
  // later call, and each signal in a test needs words of its own. A line ending in "Bo : loaded"
  // answers to "loaded" as well as to "Bo : loaded".
  bool Hears(std::string_view words) {
    return RunsUntil([words] {
      return std::ranges::any_of(ChatLog(), [&](const ChatLine& line) { return line.text.ends_with(words); });
    });
  }

  void Say(std::string_view words) {
    // The same keys open the text entry and close it. It has to be closed on return, or the keys a
    // test taps next could end up as text.
    program.Tap(Key::LeftCtrl, Key::F);
    program.Type(words);
    program.Tap(Key::Enter);
    while (TextEditingFlag) program.Tap(Key::LeftCtrl, Key::F);  // The start may take the keyboard meanwhile.
  }

  void Disconnect() {
    program.Enter(ModeId::File);
    program.Click(LanguageTexts.Disconnect);
    // Confirm isn't the same as tapping Enter here: Enter answers this box with No.
    program.Confirm();
    EXPECT_TRUE(RunsUntil([] { return !ActiveSession; }));
  }

  // The goal is fixed when the call is made: from frame 200 it waits for frame 211. It fails if
  // the simulation stands still, as it would when a member who left still held up the others.
  bool RunsOn() {
    return RunsUntil(
        [goal = CurrentLayout->FrameCounter() + 10] { return CurrentLayout->FrameCounter() > goal; });
  }

  ProgramRig program;
};

TEST_F(SessionScreensTest, ARefusalCostsNoWork) {
  // Each row has one wrong value and the message it must get. The intervals 2 and 151 are refused
  // as such, while 150 gets the message for the empty name.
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
  // The file goes while its row is still listed, so the row can be chosen and only the opening
  // fails.
  RemoveFile(program.directory / "Layout/shared.mv2");
  Host("0");
  ExpectBox(LanguageTexts.CannotOpenFile + '\n' + std::strerror(ENOENT));  // And why.
  EXPECT_FALSE(ActiveSession);
  // Holds after all the refusals above: none of them may have replaced the layout in memory.
  EXPECT_EQ(CurrentLayout->info.note, "unsaved work");
}

TEST_F(SessionScreensTest, ASessionLocksWhatMustStayShared) {
  Host("0");
  EXPECT_EQ(CurrentLayout->info.note, kSharedNote);
  EXPECT_FALSE(program.Find(LanguageTexts.NewFile)->enabled || program.Find(LanguageTexts.Open)->enabled);
  // The host can't remove itself: there is an error sound instead of a question.
  program.ClickRow("Ada");
  program.Click(LanguageTexts.DeleteMember);
  EXPECT_THAT(program.TakeSounds(), ElementsAre(SkinSound::Error));
  const CControl& files = *program.Find(LanguageTexts.File);
  program.ClickAt({files.x + files.w - 64, files.y + 8});  // On the title bar, beside the Network window.
  ChooseForFile(LanguageTexts.Open);
  EXPECT_FALSE(CurrentModalBox());
  EXPECT_THAT(program.TakeSounds(), ElementsAre(SkinSound::Error));
  // No undo file may be written during a session.
  RecordUndo();
  EXPECT_TRUE(ListDirectory(program.directory / "Undo").empty());

  program.Enter(ModeId::SimulationSetting);
  EXPECT_FALSE(program.Find("1 min")->enabled || program.Find(LanguageTexts.ManualControl)->enabled);
  EXPECT_TRUE(program.Find("10 x")->enabled);

  Disconnect();
  EXPECT_FALSE(program.Find(LanguageTexts.Network));
  EXPECT_TRUE(program.Find(LanguageTexts.NewFile)->enabled);
}

// As everywhere, Return and Esc answer a box while the session runs on under it.
TEST_F(SessionScreensTest, ABoxInASessionClosesWithReturnAndEsc) {
  Host("0");
  // Both keys are tapped raw, and neither may end the session, so the second round finds it still
  // open. Only the Disconnect after the loop, which uses Confirm, ends it.
  for (const Key key : {Key::Enter, Key::Escape}) {
    program.Enter(ModeId::File);
    program.Click(LanguageTexts.Disconnect);
    ASSERT_NE(program.BoxText(), "");
    program.Tap(key);
    EXPECT_EQ(CurrentModalBox(), nullptr);
    EXPECT_TRUE(ActiveSession) << "No is the answer of both";
    EXPECT_TRUE(IsCurrentMode(ModeId::File));
  }
  Disconnect();
}

TEST_F(SessionScreensTest, AGuestDownloadsRunsChatsAndLeaves) {
  if (HostAddress()) return PlayDownloadingGuest();
  ChildProcess guest = StartGuest(HostOnAFreePort());
  ASSERT_TRUE(Hears("loaded")) << guest.Output();
  program.Picture("Session");
  // Closing the entry is what sets the simulation going: the mode turns to Neutral and the frame
  // counter starts to climb.
  program.Click(LanguageTexts.CloseEntry);
  program.Confirm();
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
  // The guest expects to be past frame 10 when it hears "all aboard". Speaking only after frame 20
  // leaves it room to be some frames behind.
  ASSERT_TRUE(RunsUntil([] { return CurrentLayout->FrameCounter() > 20; })) << guest.Output();
  Say("all aboard");
  program.Picture("Chat");

  ASSERT_TRUE(Hears(LanguageTexts.HasLeft)) << guest.Output();
  EXPECT_TRUE(RunsOn());
  EXPECT_EQ(guest.Wait(), 0) << guest.Output();
}

void SessionScreensTest::PlayDownloadingGuest() {
  program.Click(LanguageTexts.Download);
  FillIn({HostAddress(), "0", "Bo"});
  program.Enter(ModeId::Video);  // The layout arrives whichever screen is open.
  ASSERT_TRUE(RunsUntil([] { return CurrentLayout->info.note == kSharedNote; }));
  // A download has no file on the guest's disk, so the name is empty. A guest who joins with its
  // own copy shows the file's name instead.
  EXPECT_EQ(CurrentLayout->fileName, "");
  Say("loaded");
  ASSERT_TRUE(Hears("all aboard"));
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
  EXPECT_GT(CurrentLayout->FrameCounter(), 10);

  program.Enter(ModeId::File);
  EXPECT_TRUE(program.Find(LanguageTexts.JoinedSession));
  EXPECT_FALSE(program.Find(LanguageTexts.CloseEntry)->enabled ||
               program.Find(LanguageTexts.DeleteMember)->enabled);
  Disconnect();
  // Leaving doesn't bring the old layout back: the guest keeps the one it downloaded.
  EXPECT_EQ(CurrentLayout->info.note, kSharedNote);
}

TEST_F(SessionScreensTest, AGuestJoinsWithItsOwnCopyAndIsRemoved) {
  if (HostAddress()) return PlayGuestWithACopy();
  // The guest inherits the variable, and reads the host's file through it to have the same bytes.
  // It must be set before the guest starts.
  setenv("HOST_FILE", (program.directory / "Layout/shared.mv2").c_str(), 1);
  ChildProcess guest = StartGuest(HostOnAFreePort());
  ASSERT_TRUE(Hears("loaded")) << guest.Output();
  program.ClickRow("Cy");
  program.Click(LanguageTexts.DeleteMember);
  program.Confirm();
  // Waits in frames rather than in Wait, so the host goes on running its side while the guest
  // takes note of its removal and quits.
  EXPECT_TRUE(RunsUntil([&] { return !guest.IsRunning(); }));
  EXPECT_EQ(SessionMembers().size(), 1u);
  EXPECT_EQ(guest.Wait(), 0) << guest.Output();
}

void SessionScreensTest::PlayGuestWithACopy() {
  program.directory.Write("Layout/shared.mv2", *ReadFile(std::getenv("HOST_FILE")));
  ChooseForFile(LanguageTexts.JoinSession);
  FillIn({HostAddress(), "0", "Cy"});
  // The note can't serve as the signal alone that the join is complete, so this waits for the
  // session's line with the file name.
  ASSERT_TRUE(RunsUntil([this] { return program.Find("File name: \"shared.mv2\""); }));
  Say("loaded");
  ASSERT_TRUE(RunsUntil([] { return !ActiveSession; }));
  // Already in the frame in which the session ended, though a box is open.
  const std::vector<Color> whenEnded = NetworkTitleBar(ReadFrame());
  EXPECT_TRUE(whenEnded == NetworkTitleBar(program.Picture("Removed")));
  EXPECT_FALSE(NetworkWindowShown());
  ExpectBox(LanguageTexts.DisconnectedByHost);
  EXPECT_FALSE(program.Find(LanguageTexts.Network));
  EXPECT_EQ(CurrentLayout->info.note, kSharedNote);
}

TEST_F(SessionScreensTest, AGuestWhoseCopyDiffersIsRefusedAndKeepsItsWork) {
  if (HostAddress()) return PlayGuestWithAnotherCopy();
  setenv("HOST_FILE", (program.directory / "Layout/shared.mv2").c_str(), 1);
  ChildProcess guest = StartGuest(HostOnAFreePort());
  // The guest is a member for a moment: it joins, finds that its copy differs, and leaves by
  // itself. Hence both lines are awaited, in this order.
  ASSERT_TRUE(Hears("Di " + LanguageTexts.HasJoined)) << guest.Output();
  ASSERT_TRUE(Hears("Di " + LanguageTexts.HasLeft)) << guest.Output();
  program.Frame();
  EXPECT_THAT(ListedMembers(), ElementsAre("Ada"));
  EXPECT_EQ(guest.Wait(), 0) << guest.Output() << guest.Errors();
}

// The host's file as saved again, which changes only its date.
void SessionScreensTest::PlayGuestWithAnotherCopy() {
  std::string text = *ReadFile(std::getenv("HOST_FILE"));
  // The search text is 8 characters long, so the replacement starts right after the quotation mark
  // and changes the 4 digits of the year. The length stays the same and the layout reads the same,
  // but its digest differs.
  text.replace(text.find("Date = \"") + 8, 4, "1999");
  program.directory.Write("Layout/shared.mv2", text);
  ChooseForFile(LanguageTexts.JoinSession);
  FillIn({HostAddress(), "0", "Di"});
  ASSERT_TRUE(RunsUntil([] { return !ActiveSession; }));
  program.Picture("Another copy");
  ExpectBox(LanguageTexts.LayoutDataHashMismatch);
  EXPECT_FALSE(program.Find(LanguageTexts.Network));
  EXPECT_EQ(CurrentLayout->info.note, "unsaved work");
}

TEST_F(SessionScreensTest, AGuestWhoCannotLoadTheDownloadKeepsItsOwnWork) {
  if (HostAddress()) return PlayGuestWithoutAPlugin();
  CurrentScene->AddStruct(*PluginsOf<CStructPlugin>().Find("Vessel"), {});
  // The file must be written again after the structure is added, and before hosting, since the
  // guest is to receive what is in the file.
  program.directory.Write("Layout/shared.mv2", LayoutToText(*CurrentLayout));
  ChildProcess guest = StartGuest(HostOnAFreePort());
  EXPECT_TRUE(Hears(LanguageTexts.HasLeft));
  EXPECT_EQ(guest.Wait(), 0) << guest.Output();
}

void SessionScreensTest::PlayGuestWithoutAPlugin() {
  std::filesystem::remove_all(program.directory / "Struct/Vessel");
  program.Start();
  CurrentLayout->info.note = "unsaved work";
  program.Enter(ModeId::File);
  program.Click(LanguageTexts.Download);
  FillIn({HostAddress(), "0", "Bo"});
  ASSERT_TRUE(RunsUntil([] { return !ActiveSession; }));
  program.Picture("Lacking");
  // For a structure the caption is another than for a train, which is why ExpectStandInBox isn't
  // used here.
  EXPECT_EQ(CurrentModalBox()->caption, LanguageTexts.LackedPluginMessage);
  ExpectBox("Struct\\Vessel\n" + LanguageTexts.LackedPluginListSaved);
  EXPECT_EQ(program.directory.Read("LackPlugin.txt"), "Struct\\Vessel\n");
  EXPECT_EQ(CurrentLayout->info.note, "unsaved work");
}

TEST_F(SessionScreensTest, AGuestWhoLacksATrainLeavesWithTheListAndKeepsItsWork) {
  if (HostAddress()) return PlayGuestWithoutATrain();
  ShareALinnet();
  ChildProcess guest = StartGuest(HostOnAFreePort());
  ASSERT_TRUE(Hears("Bo " + LanguageTexts.HasJoined)) << guest.Output();
  // As with a differing copy, the guest is let in first and leaves when it finds that it lacks the
  // plugin.
  ASSERT_TRUE(Hears("Bo " + LanguageTexts.HasLeft)) << guest.Output();
  program.Frame();
  EXPECT_THAT(ListedMembers(), ElementsAre("Ada"));
  EXPECT_EQ(guest.Wait(), 0) << guest.Output();
}

void SessionScreensTest::PlayGuestWithoutATrain() {
  StartWithoutALinnet();
  program.Click(LanguageTexts.Download);
  FillIn({HostAddress(), "0", "Bo"});
  ASSERT_TRUE(RunsUntil([] { return !ActiveSession; }));
  program.Picture("Lacking a train");
  ExpectStandInBox();
  EXPECT_FALSE(program.Find(LanguageTexts.Network));
  EXPECT_EQ(CurrentLayout->info.note, "unsaved work");
}

TEST_F(SessionScreensTest, AHostWhoLacksATrainHostsNothingButMayOpenTheFile) {
  ShareALinnet();
  StartWithoutALinnet();
  Host("0");
  ExpectStandInBox();
  EXPECT_FALSE(ActiveSession || program.Find(LanguageTexts.Network));
  EXPECT_EQ(CurrentLayout->info.note, "unsaved work");

  ChooseForFile(LanguageTexts.Open);
  // Answers the box that comes before the file is opened; the one with the list of plugins comes
  // after it.
  program.Confirm();
  EXPECT_EQ(CurrentLayout->info.note, kSharedNote);  // The default stands in, and a box says so.
  ExpectBox(LanguageTexts.StandInPluginMessage + "\nTrain\\Linnet01\n" + LanguageTexts.LackedPluginListSaved);
}

// An evening for four. Ada hosts, and puts a car on the branch. Di throws the point for Bo, who drives there
// and couples. Di pauses, and all compare notes. Then Bo leaves, Cy is removed, and Ada closes.
class SessionEveningTest : public SessionScreensTest {
 protected:
  // kPoint is where the branch leaves the main line. kOnBranch lies between the branch's {0, 30}
  // and {30, 150}: 48 of 120 along gives 48 * 30 / 120 = 12 across.
  static constexpr Vector2 kPoint{0, 10}, kOnBranch{12, 78};

  static CTrainGroup& Train(int number) { return *CurrentLayout->GetTrainGroupByIndex(number); }

  void InstallBranchLine() {
    // The program and the rig work on the same global layout, so the program is ended first, and
    // the inner block ends the rig before the program starts again.
    program.Kill();
    {
      TrainRig rig;
      CurrentSimulation.ignoreAcceleration = true;
      rig.Lay({{0, -60}, {0, 200}});
      rig.Lay({kPoint, {0, 30}, {30, 150}});
      // Group 0 has two cars and stands on the main line. Group 1 has one car and is left off the
      // track, for Ada to place. Coupled, they make one group of three.
      rig.Put(rig.AddTrain(2), {0, 0}, {0, 1});
      rig.AddTrain(1);
      CurrentLayout->info.note = kSharedNote;
      program.directory.Write("Layout/shared.mv2", LayoutToText(*CurrentLayout));
    }
    program.Start();
    program.Enter(ModeId::File);
  }

  void ClickTrack(Vector2 place) {
    GetCamera()->Reset(0, 1.2f, 60);
    GetCamera()->focus = {place.x, 0.65f, place.y};
    // The click is aimed through the camera, so a frame has to pass with its new position first.
    // The y of the place is the world's z.
    program.Frame();
    program.ClickWorld(GetCamera()->focus);
  }

  // A digest of the trains, at the frame at which Di's pause holds everybody.
  std::string StateInThePause() {
    // Di's speed factor of 0 alone isn't enough: this member must also have reached the frame of
    // Di's last tick. Then all stand at the same frame and their digests can be compared.
    EXPECT_TRUE(RunsUntil([] {
      return std::ranges::any_of(SessionMembers(), [](const CNetMember& member) {
        return member.name == "Di" && member.speedFactor == 0 &&
               member.lastTick == CurrentLayout->FrameCounter();
      });
    }));
    std::string state =
        Format("%d %d", CurrentLayout->FrameCounter(), TrainRig::PointAt(kPoint).PointState());
    // Nine significant digits tell any two single-precision numbers apart, so even a difference in
    // the last bit changes the digest.
    for (const auto& car : Train(0).Cars()) state += Format(" %.9g %.9g", car->pos.x, car->pos.z);
    MD5 digest;
    digest.update(state);
    digest.finalize();
    return digest.hex_digest();
  }

  void PlayGuest(const std::string& name);
  void DriveAndCouple();
  void ThrowAndPause();
};

TEST_F(SessionEveningTest, FourDriveCoupleChatPauseAndPart) {
  if (HostAddress()) return PlayGuest(std::getenv("GUEST_NAME"));
  InstallBranchLine();
  const std::string port = HostOnAFreePort();
  ChildProcess bo = StartGuest(port, "Bo"), cy = StartGuest(port, "Cy"), di = StartGuest(port, "Di");
  const auto outputs = [&] { return bo.Output() + cy.Output() + di.Output(); };
  const auto allSay = [&](const std::string& words) {
    return Hears("Bo : " + words) && Hears("Cy : " + words) && Hears("Di : " + words);
  };
  ASSERT_TRUE(allSay("loaded")) << outputs();
  program.Click(LanguageTexts.CloseEntry);
  program.Confirm();

  program.Enter(ModeId::SetTrain);
  program.Tap(Key::Tab);
  ClickTrack(kOnBranch);
  // The click need not take effect in the frame in which it is made, so the car is awaited before
  // the others are told of it.
  ASSERT_TRUE(RunsUntil([] { return Train(1).IsEnabled(); })) << outputs();
  Say("car waiting");

  const std::string state = StateInThePause();
  ASSERT_EQ(CurrentLayout->TrainGroupCount(), 1) << outputs();
  EXPECT_EQ(Train(0).CarCount(), 3);
  // The pause stops the frames, not the train: it is caught while moving, so members a frame apart
  // would have different positions.
  EXPECT_GT(Train(0).CurrentSpeed(), 0);
  ASSERT_TRUE(allSay(state)) << outputs();
  // Taken again after the chat, to show that talking in the pause moved nothing.
  EXPECT_EQ(StateInThePause(), state);
  program.Picture("Evening");
  Say("go on");

  ASSERT_TRUE(Hears("Bo " + LanguageTexts.HasLeft)) << outputs();
  EXPECT_TRUE(RunsOn());
  program.Enter(ModeId::File);
  program.ClickRow("Cy");
  program.Click(LanguageTexts.DeleteMember);
  program.Confirm();
  EXPECT_TRUE(RunsOn());
  Disconnect();
  // Only after Disconnect: Di stays until the host closes the session, so waiting for it earlier
  // would never end.
  for (ChildProcess* const guest : {&bo, &cy, &di}) EXPECT_EQ(guest->Wait(), 0) << guest->Output();
}

void SessionEveningTest::PlayGuest(const std::string& name) {
  IgnoreDrawing();
  program.Click(LanguageTexts.Download);
  FillIn({HostAddress(), "0", name});
  ASSERT_TRUE(RunsUntil([] { return CurrentLayout->info.note == kSharedNote; }));
  Say("loaded");
  ASSERT_TRUE(Hears("car waiting"));
  if (name == "Bo") DriveAndCouple();
  if (name == "Di") ThrowAndPause();
  // Everybody says this, Di included, and Ada compares all three with her own.
  Say(StateInThePause());
  ASSERT_TRUE(Hears("go on"));

  if (name == "Bo") return Disconnect();
  // Undoes the pause that Numpad0 set, without which Ada's RunsOn after Bo's leaving would fail.
  if (name == "Di") program.Tap(Key::Numpad1);
  ASSERT_TRUE(RunsUntil([] { return !ActiveSession; }));
  ExpectBox(name == "Cy" ? LanguageTexts.DisconnectedByHost : LanguageTexts.HostClosedSession);
  EXPECT_TRUE(RunsOn()) << "Alone again";
}

void SessionEveningTest::DriveAndCouple() {
  // Before the point is thrown the train would go straight on along the main line and never meet
  // the car on the branch.
  ASSERT_TRUE(RunsUntil([] { return TrainRig::PointAt(kPoint).PointState() == 1; }));
  program.Enter(ModeId::TrainView);
  program.Tap(Key::LeftCtrl, Key::Right);
  script::KeyDown(Key::LeftAlt);
  // The key stays down through all these frames. The check isn't fatal, so that the key is
  // released even if the coupling fails.
  EXPECT_TRUE(RunsUntil([] { return CurrentLayout->TrainGroupCount() == 1; }));
  script::KeyUp(Key::LeftAlt);
}

void SessionEveningTest::ThrowAndPause() {
  script::KeyDown(Key::LeftAlt);
  ClickTrack(kPoint);
  script::KeyUp(Key::LeftAlt);
  // Pausing sooner would stop the frames in which Bo still has to reach the car.
  ASSERT_TRUE(RunsUntil([] { return CurrentLayout->TrainGroupCount() == 1; }));
  program.Tap(Key::Numpad0);
}

// A host that sends a layout which does not read, as a hand-made one may. The guest's trains have run, hold
// their points and seek their way; it gets back its layout as a refused open gives it back, to the byte.
TEST(RefusedDownloadTest, TheGuestGetsBackTheLayoutItHad) {
  ProgramRig program(ProgramRig::Sample::Installed);
  program.Start();
  program.Enter(ModeId::Neutral);
  program.Frame(300);
  // Drops the rest of the line from "Date = " on, since two saves of the same layout may differ
  // there.
  const auto saved = [] {  // But for the moment of saving.
    std::string text = LayoutToText(*CurrentLayout);
    const std::size_t date = text.find("Date = ");
    return text.erase(date, text.find('\n', date) - date);
  };
  const std::string before = LayoutToText(*CurrentLayout), name = CurrentLayout->fileName;
  // Picks the lines with "User = " or "SeekList = ", in their order. Each is cut from between two
  // line ends, so the first line of the text is passed over.
  const auto holds = [](const std::string& text) {  // What the trains hold and seek.
    std::string lines;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
      const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
      if (line.find("User = ") != std::string::npos || line.find("SeekList = ") != std::string::npos)
        lines += line + '\n';
    }
    return lines;
  };
  // Without these two checks the comparison at the end could pass on a layout in which no train
  // holds or seeks anything. The pattern wants a digit other than 0: it finds "User = 001F", but
  // not "User = 0000".
  ASSERT_NE(holds(before).find("SeekList"), std::string::npos);
  ASSERT_TRUE(std::regex_search(before, std::regex("User = 0*[1-9A-F]")));  // A point is held.

  // With port 0 the system picks a free one, which LocalPort then tells.
  const std::unique_ptr<Transport> host = HostTransport(kApplicationGuid, 0);
  std::string broken = before;
  broken.replace(broken.rfind(" = "), 3, " = = ");  // Once all but the end has been read.
  ASSERT_EQ(ConnectToHost("127.0.0.1:" + std::to_string(host->LocalPort()), 0, "Bo"), SessionResult::Open);
  const auto serve = [&] {
    for (const ReceivedMessage& received : host->Receive()) {
      const std::optional<Message> message = DecodeMessage(received.sender, received.bytes);
      const auto tell = [&](const Message& body) {
        host->Send(received.sender, EncodeMessage(host->LocalId(), body));
      };
      if (std::holds_alternative<MsgJoin>(*message)) {
        // The digest is that of the broken text itself, so the transfer is consistent and the
        // refusal comes from reading the layout.
        tell(MsgLayoutDigest{MD5::Of(broken)});
        tell(MsgSyncInterval{3});
      } else if (std::holds_alternative<MsgLayoutRequest>(*message)) {
        // One more than the text, for the zero byte that ends it and is sent along.
        tell(MsgTransferOffer{kLayoutTransferId, static_cast<int>(broken.size()) + 1});
      } else if (std::holds_alternative<MsgTransferAccept>(*message)) {
        const std::string whole = broken + '\0';
        // The last chunk is whatever remains, as substr stops at the end. A length of exactly two
        // chunks gives indexes 0 and 1, with no empty third.
        for (int index = 0; index * kChunkSize < std::ssize(whole); ++index)
          tell(MsgTransferChunk{kLayoutTransferId, index, whole.substr(index * kChunkSize, kChunkSize)});
      }
    }
  };
  ASSERT_TRUE(Eventually([&] { return serve(), program.Frame(), !ActiveSession; }));
  EXPECT_NE(CurrentModalBox()->caption.find("<Layout>"), std::string::npos) << program.BoxText();
  const std::string given = saved();
  EXPECT_EQ(holds(given), holds(before));

  // Loads the old text in the ordinary way and saves that for comparison. Whatever loading itself
  // changes in the text is then on both sides, and only a difference made by the refused download
  // would show.
  ReplaceLayout(before, name);
  EXPECT_TRUE(given == saved());
}

}  // namespace
}  // namespace maravel
