// Saving, opening, renaming and deleting layouts in the file panel, and the undo ring.

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "foundation/core/settings.h"
#include "layout/editing.h"
#include "layout/layout_file.h"
#include "layout/simulation_settings.h"
#include "layout/train/train_group.h"
#include "support/files.h"
#include "support/full_disk.h"
#include "support/observers.h"
#include "support/program.h"
#include "ui/edit_ctrl.h"
#include "ui/list_view.h"
#include "ui/modal_boxes.h"
#include "ui/popup_menu.h"

namespace maravel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Each test gets a program of its own, already started, with its files under program.directory.
// Tests put files there directly, work the panel through the helpers below, and then look both at
// the disk and at the globals CurrentLayout and CurrentSimulation.
class FilePanelTest : public testing::Test {
 protected:
  FilePanelTest() { program.Start(); }

  // Goes through CurrentLayout at each call, so it gives the note of whichever layout is open at
  // that moment. The tests use the note to tell which layout, or which state of it, is in memory.
  static std::string& Note() { return CurrentLayout->info.note; }

  // A copy of the open layout that its note tells apart.
  std::string PutFile(const std::string& name, const std::string& note) {
    // The note is changed only while the layout is turned into text, so putting a file on the disk
    // does not alter the open layout.
    const ScopedValue noted(Note(), note);
    program.directory.Write("Layout/" + name, LayoutToText(*CurrentLayout));
    return File(name);
  }
  std::string File(const std::string& name) const { return program.directory.Read("Layout/" + name); }

  // The names in the order in which the panel shows them. It reads the first list view on the
  // screen, so a mode that shows one has to be open.
  std::vector<std::string> Rows() const {
    const CListView& list = *program.All<CListView>().front();
    std::vector<std::string> names;
    for (int row = 0; row < list.RowCount(); ++row) names.push_back(list.GetItem(row)->Text());
    return names;
  }

  void ChooseFor(std::string_view file, std::string_view menuItem) {
    program.Enter(ModeId::File);
    program.ClickRow(file, MouseButton::Right);
    program.ChooseMenuItem({menuItem});
  }

  void Open(std::string_view file) {
    ChooseFor(file, LanguageTexts.Open);
    program.Confirm();
  }

  // The typed text takes the place of the old name and is given without its extension: typing "z1"
  // for "a.mv2" gives "z1.mv2".
  void Rename(std::string_view file, std::string_view typed) {
    ChooseFor(file, LanguageTexts.ChangeName);
    program.Type(typed);
    program.Tap(Key::Enter);
  }

  void ExpectError(const std::string& text, const std::string& title) {
    // With no box open the text is empty, so this ASSERT also returns before the line below uses
    // the box. The sounds have to be exactly one error since they were last taken, which means
    // that a test that causes other sounds has to take them first.
    ASSERT_EQ(program.BoxText(), text);
    EXPECT_EQ(CurrentModalBox()->caption, title);
    EXPECT_THAT(program.TakeSounds(), ElementsAre(SkinSound::Error));
    program.Confirm();
  }

  // The undo step is recorded before the note is set, so the snapshot holds the state before the
  // edit. Change("2") after Change("1") stores a layout whose note is "1".
  static void Change(const std::string& note) {
    RecordUndo();
    Note() = note;
  }
  void Undo() { program.Tap(Key::LeftCtrl, Key::Z); }
  void Redo() { program.Tap(Key::LeftCtrl, Key::Y); }

  ProgramRig program;
};

TEST_F(FilePanelTest, EscWithAMenuOpenClosesOnlyTheMenu) {
  PutFile("branch.mv2", "");
  program.Enter(ModeId::File);
  program.ClickRow("branch.mv2", MouseButton::Right);
  // Without an open menu, the first Esc would go to the panel and the test would say nothing about
  // the menu.
  ASSERT_TRUE(OpenPopupMenu);
  program.Tap(Key::Escape);
  EXPECT_FALSE(OpenPopupMenu);
  EXPECT_TRUE(IsCurrentMode(ModeId::File));
  program.Tap(Key::Escape);
  EXPECT_FALSE(IsCurrentMode(ModeId::File));
}

TEST_F(FilePanelTest, ASavedLayoutIsBackAtTheNextStartUnlessThatIsSwitchedOff) {
  CurrentSimulation.season = 4;
  program.Enter(ModeId::File);
  EXPECT_TRUE(program.Find("File name: (not saved yet)"));
  program.Click(*program.All<CEditCtrl>().front());
  program.Type("Line 1 to the coast");
  // The layout has no file yet, so Overwrite has nothing to write over and asks for a name
  // instead. The extension is added to the answer.
  program.Click(LanguageTexts.Overwrite);
  EXPECT_EQ(CurrentModalBox()->caption, LanguageTexts.SaveNew);
  program.Answer("track");
  EXPECT_TRUE(program.Find("File name: \"track.mv2\""));
  program.Picture("File saved");

  program.Restart();
  EXPECT_EQ(CurrentLayout->fileName, "track.mv2");
  EXPECT_EQ(Note(), "Line 1 to the coast");
  EXPECT_EQ(CurrentSimulation.season, 4);

  program.Enter(ModeId::File);
  // Switches the setting off by clicking it. The next start has to find it switched off, so the
  // choice itself has to outlast the restart too.
  program.Click(LanguageTexts.AutoReload);
  program.Restart();
  EXPECT_EQ(CurrentLayout->fileName, "");
}

// A file whose head shows that it cannot be a layout is listed with the reason, and opening it says that
// reason too. Only the head is read: one cut short after it is listed as sound, and refused when opened.
TEST_F(FilePanelTest, ListsInByteOrderAndMarksWhatDoesNotOpen) {
  const std::string good = PutFile("b.mv2", std::string(3000, 'n'));
  for (const char* name : {"a.mv2", "A.mv2", "C.MV2", "other.txt", "서.mv2", "울.mv2"}) PutFile(name, "");
  // The first 500 bytes end before the head is complete, so the listing can already tell that the
  // file is broken. "tail.mv2" is cut at its last "TrainGroup" instead, which only a full read
  // finds out.
  program.directory.Write("Layout/cut.mv2", good.substr(0, 500));
  program.directory.Write("Layout/tail.mv2", good.substr(0, good.rfind("TrainGroup")));
  program.directory.Write("Layout/empty.mv2", "");
  program.directory.Write("Layout/new.mv2", "DatafileHeader{ MaravelVersion = 9.0; DatafileType = Layout; }");
  // Holds a zero byte in the middle, so the length is passed along: a string made from the pointer
  // alone would stop there. The one taken off is the zero that ends the literal.
  constexpr char kNoise[] = "\x01\xFF\x80garbage\0more";
  program.directory.Write("Layout/noise.mv2", std::string(kNoise, sizeof kNoise - 1));
  program.directory.Write("Layout/folder.mv2/inside.mv2", good);
  // A long comment before the header pushes it back by 3000 characters. The head then shows
  // nothing wrong, and the file has to be listed without a mark.
  program.directory.Write("Layout/late.mv2", "/*" + std::string(3000, ' ') + "*/" + good);
  // Sparse: it takes no room on the disk, and would take all memory.
  const Path huge = program.directory.Write("Layout/huge.mv2", good);
  // 64 << 30 bytes are 65536 MB, the first number in the message below; the second is the limit of
  // 128. The shift needs the wide type, as the result does not fit into 32 bits.
  std::filesystem::resize_file(huge, std::uintmax_t{64} << 30);
  const LogCapture log;
  program.Enter(ModeId::File);
  // An ASSERT, because the checks below go by row number. The text file and the folder named like
  // a layout are left out. The names in Hangul show as "?.mv2", in a single row that comes first
  // because '?' is 0x3F and 'A' is 0x41; capitals come before small letters for the same reason.
  ASSERT_THAT(Rows(), ElementsAre("?.mv2", "A.mv2", "C.MV2", "a.mv2", "b.mv2", "cut.mv2", "empty.mv2",
                                  "huge.mv2", "late.mv2", "new.mv2", "noise.mv2", "tail.mv2"));
  const CListView& list = *program.All<CListView>().front();
  // Gives the reason from the third column if the second says that the file cannot be opened, and
  // otherwise an empty string, which stands for a row without a mark.
  const auto marked = [&](int row) {
    const CListViewItem& item = *list.GetItem(row);
    return item.columns[1] == LanguageTexts.CannotBeOpened ? item.columns[2] : std::string();
  };
  for (const int row : {0, 1, 2, 3, 4, 8, 11}) EXPECT_EQ(marked(row), "") << Rows()[row];
  EXPECT_THAT(marked(5), testing::MatchesRegex("Line [0-9]+: " + LanguageTexts.SyntaxError));
  EXPECT_EQ(marked(6), LanguageTexts.FileIsEmpty);
  EXPECT_EQ(marked(7), Format(LanguageTexts.FileTooLarge, 65536, 128));
  EXPECT_EQ(marked(9), "Line 1: " + LanguageTexts.UnsupportedVersion + ": 9.00");
  EXPECT_EQ(marked(10), LanguageTexts.NotALayoutFile);
  EXPECT_THAT(log.Text(), HasSubstr("new.mv2 cannot be opened"));
  program.Picture("Files that cannot be opened");

  Open("huge.mv2");
  ExpectError(LanguageTexts.CannotOpenFile + '\n' + Format(LanguageTexts.FileTooLarge, 65536, 128),
              "huge.mv2");
  Open("empty.mv2");
  ExpectError(LanguageTexts.CannotOpenFile + '\n' + LanguageTexts.FileIsEmpty, "empty.mv2");
  Open("noise.mv2");
  // The rest of the message is left open, so only its beginning is checked here. Handing the box's
  // own text to ExpectError() then checks the title and the sound, and closes the box.
  EXPECT_THAT(program.BoxText(), testing::StartsWith(LanguageTexts.CannotOpenFile + "\nLine 1\n"));
  ExpectError(program.BoxText(), "noise.mv2");
  Open("tail.mv2");
  EXPECT_THAT(program.BoxText(), testing::StartsWith(LanguageTexts.CannotOpenFile + "\nLine "));
  ExpectError(program.BoxText(), "tail.mv2");
}

TEST_F(FilePanelTest, OnlyTheLayoutsOwnFileIsOverwrittenUnasked) {
  PutFile("A.mv2", "upper");
  const std::string lower = PutFile("a.mv2", "lower");
  Open("A.mv2");
  Note() = "edited";
  program.Enter(ModeId::File);
  program.Click(LanguageTexts.Overwrite);
  EXPECT_THAT(File("A.mv2"), HasSubstr("edited"));

  // Choosing another row makes that file the target of Overwrite. It is not the one the layout
  // came from, so the question has to come, and declining it has to leave the file byte for byte
  // as it was.
  program.ClickRow("a.mv2");
  program.Click(LanguageTexts.Overwrite);
  EXPECT_EQ(program.BoxText(), LanguageTexts.OverwriteCfmMessage);
  program.Decline();
  EXPECT_EQ(File("a.mv2"), lower);

  program.Click(LanguageTexts.SaveAs);
  program.Answer("a");
  program.Confirm();
  EXPECT_THAT(File("a.mv2"), HasSubstr("edited"));
  EXPECT_EQ(CurrentLayout->fileName, "a.mv2");
}

TEST_F(FilePanelTest, ALayoutWhoseFileIsDeletedClaimsNoOther) {
  const std::string upper = PutFile("A.mv2", "upper");
  PutFile("a.mv2", "lower");
  Open("a.mv2");
  ChooseFor("a.mv2", LanguageTexts.Delete);
  program.Confirm();
  // With its own file gone the layout has to count as unsaved. "A.mv2" differs only in case, and a
  // match that ignored case would write over it here.
  program.Click(LanguageTexts.Overwrite);
  EXPECT_EQ(File("A.mv2"), upper);
  ASSERT_TRUE(CurrentModalBox());
  EXPECT_EQ(CurrentModalBox()->caption, LanguageTexts.SaveNew);
}

TEST_F(FilePanelTest, FailuresKeepTheFileTheLayoutAndItsHistory) {
  const std::string saved = PutFile("demo.mv2", "saved");
  PutFile("gone.mv2", "");
  Open("demo.mv2");
  // Gives the name in a different case from the one on the disk. Entering the panel has to put it
  // right, or the layout would not be known as the owner of "demo.mv2".
  CurrentLayout->fileName = "Demo.mv2";
  Change("edited");
  program.Enter(ModeId::File);
  EXPECT_EQ(CurrentLayout->fileName, "demo.mv2");
  {
    // While this object lives, a save fails with EFBIG. The scope ends before the box is checked,
    // so the steps that follow have the disk back.
    const FullDisk disk(200);
    program.Click(LanguageTexts.Overwrite);
  }
  ExpectError(LanguageTexts.CannotSaveFile + '\n' + std::strerror(EFBIG), "demo.mv2");
  EXPECT_EQ(File("demo.mv2"), saved);

  program.Click(LanguageTexts.SaveAs);
  program.Answer("../outside");
  ExpectError(LanguageTexts.CannotOpen_CheckFileName, "../outside.mv2");

  // Removed behind the panel's back, so its row can still be chosen. Opening and deleting then
  // each meet a file that is not there, and each has a message of its own.
  RemoveFile(program.directory / "Layout/gone.mv2");
  Open("gone.mv2");
  ExpectError(LanguageTexts.CannotOpenFile + '\n' + std::strerror(ENOENT), "gone.mv2");
  ChooseFor("gone.mv2", LanguageTexts.Delete);
  program.Confirm();
  ExpectError(LanguageTexts.ErrorDuringDelete, "gone.mv2");

  EXPECT_EQ(Note(), "edited");
  program.Enter(ModeId::Neutral);
  Undo();
  EXPECT_EQ(Note(), "saved");
}

// What the program could not open again is not written, however it is saved, and the file as it was stays.
TEST_F(FilePanelTest, ALayoutTooLargeToOpenAgainIsNotSaved) {
  const std::string saved = PutFile("big.mv2", "saved");
  Open("big.mv2");
  // This first snapshot is of normal size and goes to Undo00. The second, after the name has
  // grown, is the one refused, which is why the box names Undo01.
  RecordUndo();
  // The name alone fills the limit of 128 MB, and the rest of the layout takes it over. The
  // message gives the size rounded up, hence 129.
  CurrentLayout->GetTrainGroupByIndex(0)->name = std::string(kMaxLayoutBytes, 'n');
  const std::string tooLarge = '\n' + Format(LanguageTexts.LayoutTooLargeToSave, 129, 128);
  RecordUndo();
  ExpectError(LanguageTexts.UndoNotSaved + tooLarge, "Undo01.mv2");
  program.Enter(ModeId::File);
  program.Click(LanguageTexts.Overwrite);
  ExpectError(LanguageTexts.CannotSaveFile + tooLarge, "big.mv2");
  program.Click(LanguageTexts.SaveAs);
  program.Answer("bigger");
  program.Picture("A layout too large to save");
  ExpectError(LanguageTexts.CannotSaveFile + tooLarge, "bigger.mv2");
  EXPECT_EQ(File("big.mv2"), saved);
  EXPECT_FALSE(FileExists(program.directory / "Layout/bigger.mv2"));
  EXPECT_EQ(CurrentLayout->fileName, "big.mv2");
  EXPECT_THAT(Rows(), ElementsAre("big.mv2"));
}

// The layout written by hand, with the first occurrence of a text replaced.
std::string ByHand(std::string_view from, std::string_view to) {
  std::string text = ReadFile(SourceDirectory() / "tests/fuzz/corpus/layout/by_hand.mv2").value();
  // Replaces the first occurrence only. If the text is not in the corpus file, find() gives npos
  // and replace() throws, so a change to that file is noticed here.
  return text.replace(text.find(from), from.size(), to);
}

// Return and Esc close every box: those that come at start-up, while loading and as the first screen is set
// up, one that a new screen comes under, and those of a panel and of a scene.
TEST_F(FilePanelTest, EveryBoxClosesWithReturnAndEsc) {
  PutFile("mine.mv2", "mine");
  Open("mine.mv2");
  // Breaks the file of the open layout, which the next start tries to load again. Together with
  // the empty railway set this gives the two boxes of the first case.
  program.directory.Write("Layout/mine.mv2", "DatafileHeader{");
  program.directory.Write("RailwayPluginSet/empty.txt", "");
  program.directory.Write("Layout/hut.mv2", ByHand("\"House\"", "\"Hut\""));
  struct Case {
    const char* name;
    // Called once for each of the two keys, so it has to be able to bring up the same boxes a
    // second time.
    std::function<void()> show;
    int boxes = 1;
  };
  const Case cases[] = {
      {"a railway set and the last layout do not read", [&] { program.Restart(); }, 2},
      {"stand-ins, and the neutral mode under them", [&] { Open("hut.mv2"); }},
      {"a question in the file panel",
       [&] {
         program.Enter(ModeId::File);
         program.Click(LanguageTexts.NewFile);
       }},
      {"a picture that is not saved",
       [&] {
         // A plain file in the place of the folder makes saving a picture fail. remove_all() takes
         // away a folder or a file, so the second round can begin in the same way.
         std::filesystem::remove_all(program.directory / "Picture");
         program.directory.Write("Picture", "in the way");
         program.Enter(ModeId::Neutral);
         program.Tap(Key::F12);
       }},
  };
  for (const auto& [name, show, boxes] : cases) {
    for (const Key key : {Key::Enter, Key::Escape}) {
      show();
      // Taken after the boxes have come up, since show() may itself change the mode. If the key
      // also reached the mode below, Esc for instance could leave it, and the comparison after the
      // loop would fail.
      const CMode* const under = CurrentMode;
      for (int box = 0; box < boxes; ++box) {
        ASSERT_NE(program.BoxText(), "") << name << ", box " << box;
        if (key == Key::Enter) program.Picture(Format("Closed by Return: %s, %d", name, box));
        program.Tap(key);
      }
      EXPECT_EQ(CurrentModalBox(), nullptr) << name << (key == Key::Enter ? ", Return" : ", Esc");
      EXPECT_EQ(CurrentMode, under) << name << ": the key was the box's alone";
      // Clears away what a failed case may have left, so that its boxes and sounds are not counted
      // against the next one.
      ClearModalQueue();
      program.TakeSounds();
    }
  }
  EXPECT_EQ(CurrentLayout->fileName, "hut.mv2") << "No new layout without a Yes";
}

TEST_F(FilePanelTest, AFileThatDoesNotReadIsRefusedWithWhyAndStandInsAreNamed) {
  PutFile("mine.mv2", "mine");
  Open("mine.mv2");
  Change("edited");
  // The link now gives an address that does not fit the other end. The box has to name the line,
  // quote it and say which object was being read.
  program.directory.Write("Layout/broken.mv2", ByHand("Link00 = 1, 0000A003;", "Link00 = 1, 0000A002;"));
  program.directory.Write("Layout/typo.mv2", ByHand("SumDays", "Days"));
  Open("broken.mv2");
  EXPECT_THAT(program.BoxText(), testing::StartsWith(LanguageTexts.CannotOpenFile +
                                                     "\nLine 67\nLink00 = 1, 0000A002;\nSyntax error: "));
  EXPECT_THAT(program.BoxText(), testing::EndsWith("\nRailConnector, Address = 0000C004"));
  program.Picture("A layout refused");
  ExpectError(program.BoxText(), "broken.mv2");
  Open("typo.mv2");
  EXPECT_THAT(program.BoxText(), testing::StartsWith(LanguageTexts.CannotOpenFile + "\nLine "));
  ExpectError(program.BoxText(), "typo.mv2");
  EXPECT_EQ(CurrentLayout->fileName, "mine.mv2");
  EXPECT_EQ(Note(), "edited");
  program.Enter(ModeId::Neutral);
  Undo();
  EXPECT_EQ(Note(), "mine");

  program.directory.Write("Layout/hut.mv2", ByHand("\"House\"", "\"Hut\""));
  Open("hut.mv2");
  EXPECT_EQ(program.BoxText(),
            LanguageTexts.StandInPluginMessage + "\nStruct\\Hut\n" + LanguageTexts.LackedPluginListSaved);
  EXPECT_EQ(CurrentModalBox()->caption, "hut.mv2");
  program.Picture("Stand-ins named");
  program.Confirm();
  EXPECT_EQ(program.directory.Read("LackPlugin.txt"), "Struct\\Hut\n");
  EXPECT_EQ(CurrentLayout->fileName, "hut.mv2");
  program.Enter(ModeId::File);
  program.Click(LanguageTexts.Overwrite);
  EXPECT_THAT(File("hut.mv2"), HasSubstr("StructPlugin = \"Hut\";"));
}

TEST_F(FilePanelTest, EscCancelsARenameAndStays) {
  PutFile("a.mv2", "first");
  ChooseFor("a.mv2", LanguageTexts.ChangeName);
  program.Type("b");
  program.Tap(Key::Escape);
  EXPECT_TRUE(IsCurrentMode(ModeId::File));
  program.Frame();
  EXPECT_THAT(Rows(), ElementsAre("a.mv2"));
  program.Tap(Key::Escape);
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
}

TEST_F(FilePanelTest, RenamesAndDeletes) {
  PutFile("a.mv2", "first");
  PutFile("b.mv2", "second");
  Open("a.mv2");
  Rename("a.mv2", "A");
  EXPECT_EQ(program.BoxText(), "");
  // The two failures differ in their title: when the name is taken, the box names the file in the
  // way, and when the renaming itself fails, it names the file that was to be renamed.
  Rename("a.mv2", "b");
  ExpectError(LanguageTexts.FileAlreadyExists, "b.mv2");
  Rename("a.mv2", "../c");
  ExpectError(LanguageTexts.ErrorDuringRename, "a.mv2");

  Rename("a.mv2", "z1");
  Rename("b.mv2", "c");
  EXPECT_THAT(Rows(), ElementsAre("c.mv2", "z1.mv2"));
  EXPECT_EQ(CurrentLayout->fileName, "z1.mv2");

  ChooseFor("c.mv2", LanguageTexts.Delete);
  program.Confirm();
  EXPECT_THAT(Rows(), ElementsAre("z1.mv2"));
}

TEST_F(FilePanelTest, ANewLayoutStartsAfresh) {
  PutFile("a.mv2", "old");
  Open("a.mv2");
  CurrentSimulation.dayLength = 9;
  Change("edited");
  program.Enter(ModeId::File);
  program.Click(LanguageTexts.NewFile);
  program.Confirm();
  EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
  // Joins the two strings, so one comparison shows that both are empty.
  EXPECT_EQ(CurrentLayout->fileName + Note(), "");
  EXPECT_EQ(CurrentSimulation.dayLength, 3);
  // The error sound is the proof that the edit made before the new layout can no longer be
  // reached.
  Undo();
  EXPECT_THAT(program.TakeSounds(), ElementsAre(SkinSound::Error));
}

TEST_F(FilePanelTest, UndoGoesBack31StepsAndRedoReturns) {
  CurrentLayout->fileName = "mine.mv2";
  // Each change stores the note before it, so "40" itself is in no snapshot yet. The first Undo
  // has to store it, or the two Redo steps could not come back to it.
  for (int change = 1; change <= 40; ++change) Change(std::to_string(change));
  Undo();
  Undo();
  EXPECT_EQ(Note(), "38");
  Redo();
  Redo();
  EXPECT_EQ(Note(), "40");
  // 31 steps lead from 40 back to 9. One more finds nothing, sounds an error and leaves the note
  // at 9.
  for (int step = 0; step < 31; ++step) Undo();
  EXPECT_THAT(program.TakeSounds(), IsEmpty());
  Undo();
  EXPECT_EQ(Note(), "9");
  EXPECT_EQ(CurrentLayout->fileName, "mine.mv2");

  // A new change drops the steps ahead, so Redo has nowhere to go. The two sounds taken at the end
  // are from the 32nd Undo and from this Redo.
  Change("another way");
  Redo();
  EXPECT_EQ(Note(), "another way");
  EXPECT_THAT(program.TakeSounds(), ElementsAre(SkinSound::Error, SkinSound::Error));
}

TEST_F(FilePanelTest, UndoNeverLoadsWhatItHasNotSaved) {
  Change("1");
  {
    const FullDisk disk(200);
    Change("2");
    ExpectError(LanguageTexts.UndoNotSaved + '\n' + std::strerror(EFBIG), "Undo01.mv2");
    RecordUndo();  // Said once, not at every edit.
    EXPECT_EQ(program.BoxText(), "");
    // Undo first stores the present state, so that Redo can return to it. That fails here, and it
    // has to stop at that point without loading the older snapshot, or "2" would be lost.
    Undo();
    ExpectError(LanguageTexts.CannotSaveFile + '\n' + std::strerror(EFBIG), "Undo01.mv2");
  }
  RenameFile(program.directory / "Undo/Undo00.mv2", program.directory / "away");
  Undo();
  ExpectError(LanguageTexts.CannotOpenFile + '\n' + std::strerror(ENOENT), "Undo00.mv2");
  EXPECT_EQ(Note(), "2");

  // With the snapshot back in its place the same step works, which shows that the failed attempts
  // did not move the position in the ring.
  RenameFile(program.directory / "away", program.directory / "Undo/Undo00.mv2");
  Undo();
  EXPECT_EQ(Note(), "");
  Redo();
  EXPECT_EQ(Note(), "2");
}

// A damaged snapshot is no reason to lose the work in memory.
TEST_F(FilePanelTest, ASnapshotThatDoesNotReadIsRefused) {
  CurrentLayout->fileName = "mine.mv2";
  for (const char* note : {"1", "2", "3"}) Change(note);
  // The three changes stored "", "1" and "2" as Undo00 to Undo02, so this file holds the note "1".
  // It is kept whole to be put back at the end.
  const std::string whole = program.directory.Read("Undo/Undo01.mv2");
  Undo();
  ASSERT_EQ(Note(), "2");
  for (const std::string& damaged : {whole.substr(0, whole.size() / 2), std::string("\x01garbage")}) {
    program.directory.Write("Undo/Undo01.mv2", damaged);
    Undo();
    EXPECT_THAT(program.BoxText(), testing::StartsWith(LanguageTexts.CannotOpenFile + "\nLine "));
    EXPECT_THAT(program.BoxText(), HasSubstr("\n" + LanguageTexts.SyntaxError));
    ExpectError(program.BoxText(), "Undo01.mv2");
    EXPECT_EQ(Note(), "2");
    EXPECT_EQ(CurrentLayout->fileName, "mine.mv2");
    EXPECT_TRUE(IsCurrentMode(ModeId::Neutral));
  }
  // Neither refused step may have moved the position: Redo still leads from "2" to "3".
  Redo();
  EXPECT_EQ(Note(), "3");
  program.directory.Write("Undo/Undo01.mv2", whole);
  Undo();
  Undo();
  EXPECT_EQ(Note(), "1");
}

// What a save that was killed before its rename left beside the file.
TEST_F(FilePanelTest, LeftoversOfKilledSavesAreGoneAfterAStart) {
  // Makes a process number that belongs to no running process. The child ends at once with
  // _exit(), which skips the exit handlers it shares with the test program, and waitpid() collects
  // it, since until then its number would still be taken.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string leftover = ".maravel-" + std::to_string(gone) + ".tmp";
  for (const char* directory : {"", "Layout/", "Undo/", "Picture/", "Video/"})
    program.directory.Write(directory + leftover, "half");
  // Has the same beginning and ending but no process number between them, so it is not a leftover
  // and has to stay.
  program.directory.Write("Layout/.maravel-notes.tmp", "a user's");
  program.Restart();
  for (const char* directory : {"", "Layout/", "Undo/", "Picture/", "Video/"})
    EXPECT_FALSE(FileExists(program.directory / (directory + leftover))) << directory;
  EXPECT_TRUE(FileExists(program.directory / "Layout/.maravel-notes.tmp"));
}

TEST_F(FilePanelTest, SwitchingUndoOffEmptiesTheRing) {
  Change("1");
  program.Enter(ModeId::Configuration);
  program.Click(LanguageTexts.UseUndo);
  Change("2");
  // The change made while undo was off stored nothing. After it is switched on again the first
  // snapshot is gone too, so Undo leaves the note at "2".
  EXPECT_FALSE(FileExists(program.directory / "Undo/Undo01.mv2"));
  program.Click(LanguageTexts.UseUndo);
  program.Enter(ModeId::Neutral);
  Undo();
  EXPECT_EQ(Note(), "2");
}

}  // namespace
}  // namespace maravel
