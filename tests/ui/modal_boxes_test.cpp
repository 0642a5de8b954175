/*
 * Answers modal boxes through scripted keys and collects the results as strings, in the order in
 * which the commands ran. Boxes that are asked for wait in a queue and the current one gets the
 * keys, whereas an installed window goes in front of them and stays alive until the test closes
 * it.
 */
#include "ui/modal_boxes.h"

#include <gmock/gmock.h>

#include "platform/system/code_page.h"
#include "support/interface.h"
#include "ui/popup_menu.h"

namespace maravel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ModalBoxTest : public testing::Test, public InterfaceRig {
 protected:
  CCommand Note(std::string answer) {
    return [this, answer] { answers.push_back(answer); };
  }
  CTextInputBox& AskName() {
    return AskText("Name", "Rename", "old", 16, [this](const std::string& name) { answers.push_back(name); });
  }

  std::vector<std::string> answers;
};

TEST_F(ModalBoxTest, QueuedBoxesGetTheKeyboardInTurn) {
  AskName();
  AskName();
  // The false makes No the default, so Enter answers "no".
  AskYesNo("Sure?", "Delete", false, Note("yes"), Note("no"));
  ShowMessage("Done", "Note").okCommand = Note("ok");

  for (const char* name : {"first", "second"}) {
    Type(name);
    Tap(Key::Enter);
  }
  EXPECT_FALSE(TextEditingFlag);
  Tap(Key::Enter);
  Tap(Key::Space);
  EXPECT_THAT(answers, ElementsAre("first", "second", "no", "ok"));
  EXPECT_EQ(CurrentModalBox(), nullptr);
  EXPECT_EQ(KeyboardFocus, nullptr);
}

TEST_F(ModalBoxTest, YAndNActOnReleaseWithoutModifiers) {
  for (int i = 0; i < 2; ++i) AskYesNo("Sure?", "Delete", true, Note("yes"), Note("no"));
  Tap(Key::LeftCtrl, Key::Y);
  script::KeyDown(Key::N);
  Frame(3);
  EXPECT_THAT(answers, IsEmpty());
  // Holding N is not enough; its release answers the first question and leaves the second for Y.
  script::KeyUp(Key::N);
  Frame();
  Tap(Key::Y);
  EXPECT_THAT(answers, ElementsAre("no", "yes"));
}

TEST_F(ModalBoxTest, AnInstalledBoxStaysInFrontAndOutlivesItsAnswer) {
  AskName();
  const InputRow rows[] = {{"Host", "local", 32}, {"Port", "80", 5}};
  CInputBox* box = &InstallModalWindow(std::make_unique<CInputBox>("Join", rows));
  ShowError("Lost");
  EXPECT_EQ(CurrentModalBox(), box);

  afterInput = [&] {
    // This runs in later frames as well. IsOk turns true while the box still exists, so its texts
    // can be read before it is closed for good; the exchange leaves null, and later calls return
    // at once.
    if (!box || !box->IsOk()) return;
    EXPECT_FALSE(IsModalWindowOpen(box));
    answers = {box->GetText(0), box->GetText(1)};
    CloseModalWindow(std::exchange(box, nullptr));
  };
  Tap(Key::Tab);
  // The port row takes five characters, so "50000" remains.
  Type("5000000");
  SaveImage("input_box", Picture());
  Tap(Key::NumpadEnter);
  Type("new");
  Tap(Key::Enter);
  EXPECT_THAT(answers, ElementsAre("local", "50000", "new"));
}

TEST_F(ModalBoxTest, ABoxThatBecomesCurrentClosesTheMenus) {
  CPopupMenu menu;
  menu.AddItem("Open");
  for (const bool installed : {false, true}) {
    menu.Open({20, 20});
    Frame();
    ASSERT_EQ(OpenPopupMenu, &menu);
    installed ? InstallModalWindow(std::make_unique<CMessageBox>("Lost", "Error"))
              : ShowMessage("Lost", "Error");
    EXPECT_EQ(OpenPopupMenu, nullptr);
    Tap(Key::Enter);
  }
}

TEST_F(ModalBoxTest, EnterAndEscBelongToAnOpenComposition) {
  CTextInputBox& box = AskName();
  box.cancelCommand = Note("cancelled");
  for (const Key key : {Key::Enter, Key::Escape}) {
    script::Compose("えき"_cp932);
    Frame();
    // Each key arrives together with the end of the composition: Enter with the committed text,
    // Escape with an empty composition that leaves the earlier text in place.
    key == Key::Enter ? script::Commit("駅"_cp932) : script::Compose("");
    Tap(key);
    ASSERT_EQ(CurrentModalBox(), &box);
    EXPECT_EQ(box.GetText(), "駅"_cp932);
  }
  Tap(Key::Escape);
  EXPECT_THAT(answers, ElementsAre("cancelled"));
}

TEST_F(ModalBoxTest, ABoxIsCentredSizedToItsTextsAndApartFromTheScreensRing) {
  CPushButton before, after;
  before.Create(0, 0, 64, 16, "", &root);
  const std::string wide(40, 'x');  // 240 pixels.
  EXPECT_EQ(CMessageBox("", "").ScreenRect(), (Rect{224, 192, 192, 96}));
  // A message box adds 48 pixels to the 240 of its text, a yes/no box 32.
  EXPECT_EQ(CMessageBox(wide, wide).w, 288);
  EXPECT_EQ(CYesNoBox("", wide, true).w, 272);
  EXPECT_EQ(CTextInputBox("", "", "", 64).ScreenRect(), (Rect{104, 192, 432, 112}));
  EXPECT_EQ(CInputBox(wide, std::vector<InputRow>(3)).ScreenRect(), (Rect{176, 144, 288, 192}));

  // The boxes were constructed between the two buttons, so a box that joined the screen's Tab
  // order would be reached before this button.
  after.Create(0, 20, 64, 16, "", &root);
  before.Activate(false);
  Tap(Key::Tab);
  EXPECT_TRUE(after.HasFocus());
}

}  // namespace
}  // namespace maravel
