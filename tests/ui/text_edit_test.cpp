/*
 * Exercises text editing in code page 932, where a character takes one or two bytes, mostly
 * through a CEditCtrl on screen and at the end through CTextEdit alone. Edit makes the box and
 * clicks it, the tests send keys, clipboard text or IME events, and Text turns the result back
 * into UTF-8 for comparison. Positions in pictures count six pixels to a byte.
 */
#include "ui/text_edit.h"

#include <gtest/gtest.h>

#include "foundation/device/text_input.h"
#include "platform/system/code_page.h"
#include "support/interface.h"
#include "ui/edit_ctrl.h"

namespace maravel {
namespace {

class TextEditTest : public testing::Test, public InterfaceRig {
 protected:
  // The click gives the box the keyboard and selects its whole text, so whatever is typed next
  // replaces it. A test that wants to add to the text has to move the caret first.
  void Edit(std::string_view utf8, int maxLength = 32) {
    edit.Create(10, 10, 120, 16, FromUtf8(utf8), &root, maxLength);
    Click(edit);
  }
  std::string Text() const { return ToUtf8(edit.GetText()); }
  void Paste(std::string_view utf8) {
    SetClipboardText(FromUtf8(utf8));
    Tap(Key::LeftCtrl, Key::V);
  }

  CEditCtrl edit;
};

TEST_F(TextEditTest, KeysStepOverWholeCharacters) {
  // The trail byte of 表 is a backslash, and both bytes of 亜 could be lead bytes.
  const struct {
    // Left alone drops the selection and steps back from its end, which is why x lands before the
    // last 亜.
    std::vector<Key> keys;
    const char* thenTypingX;
  } kCases[] = {
      {{}, "x"},
      {{Key::Left}, "a表亜x亜"},
      {{Key::End, Key::Backspace, Key::Backspace}, "a表x"},
      {{Key::End, Key::Right, Key::Delete}, "a表亜亜x"},
      {{Key::Home, Key::Left, Key::Backspace}, "xa表亜亜"},
      {{Key::Home, Key::Right, Key::Right, Key::Delete}, "a表x亜"},
  };
  for (const auto& [keys, expected] : kCases) {
    Edit("a表亜亜");
    for (const Key key : keys) Tap(key);
    Type("x");
    EXPECT_EQ(Text(), expected);
  }
}

TEST_F(TextEditTest, AHiddenBoxGivesUpTheKeyboardUntilItIsShownAgain) {
  Edit("");
  Type("a");
  root.shown = false;
  Frame(2);
  EXPECT_FALSE(TextEditingFlag);
  Type("b");

  root.shown = true;
  Frame(3);
  EXPECT_TRUE(TextEditingFlag);
  Type("c");
  // The caret comes back after the a. Had the box selected its text again, c would have replaced
  // it.
  EXPECT_EQ(Text(), "ac");
}

TEST_F(TextEditTest, SelectsCutsAndPastesMixedText) {
  Edit("新宿 line");
  Tap(Key::Home);
  for (int i = 0; i < 3; ++i) Tap(Key::LeftShift, Key::Right);
  Tap(Key::LeftCtrl, Key::X);
  EXPECT_EQ(Text(), "line");
  Tap(Key::End);
  // Nothing is selected here, so the copy must leave the cut text on the clipboard for the paste
  // that follows.
  Tap(Key::LeftCtrl, Key::C);
  Tap(Key::LeftCtrl, Key::V);
  EXPECT_EQ(Text(), "line新宿 ");

  Tap(Key::Left);
  Tap(Key::LeftShift, Key::Home);
  Tap(Key::RightCtrl, Key::C);
  EXPECT_EQ(GetClipboardText(), "line新宿"_cp932);
  Tap(Key::LeftCtrl, Key::A);
  Paste("a\tb\r\nc");
  // The tab has become a space, and the paste has ended at the line break.
  EXPECT_EQ(Text(), "a b");
}

TEST_F(TextEditTest, TheLimitCountsBytesAndSplitsNoCharacter) {
  Edit("", 6);
  Type("abcdefgh");
  EXPECT_EQ(Text(), "abcdef");
  Tap(Key::Home);
  Paste("東京");
  // Pasting at the front pushes the tail out: four bytes of 東京 leave room for two of the old six.
  EXPECT_EQ(Text(), "東京ab");
  Tap(Key::Home);
  Paste("x駅");
  // x駅 takes three bytes and 東 two. The one byte left cannot hold 京, and the text ends there at
  // five.
  EXPECT_EQ(Text(), "x駅東");
}

TEST_F(TextEditTest, HeldBackspaceRepeatsFromTheEighthFrame) {
  Edit("123456");
  Tap(Key::End);
  // One deletion comes with the press and one each on frames 8, 9 and 10, four in all.
  Hold(Key::Backspace, 10);
  EXPECT_EQ(Text(), "12");
}

TEST_F(TextEditTest, ACompositionKeepsTheKeysUntilItIsCommitted) {
  Edit("()");
  Tap(Key::Left);
  script::Compose("とうきょう"_cp932);
  Tap(Key::Backspace);
  EXPECT_EQ(Text(), "()");
  const Image picture = Picture();
  SaveImage("composition", picture);
  const Color clause = style.editCtrl.convertClauseColor[0];
  // The text starts at x = 13. After the bracket's 6 pixels the composition's ten bytes span 60,
  // and its underline stops one pixel short at either end.
  EXPECT_EQ(picture.At(13 + 6 + 1, 12 + 11), clause);
  EXPECT_EQ(picture.At(13 + 66 - 2, 12 + 11), clause);
  EXPECT_NE(picture.At(13 + 66 - 1, 12 + 11), clause);

  // With no key down, and the next composition already begun.
  script::Commit("東京"_cp932);
  script::Compose("え"_cp932);
  Frame();
  EXPECT_EQ(Text(), "(東京)");
  script::Compose("");
  Tap(Key::Backspace);
  EXPECT_EQ(Text(), "(東京)") << "that Backspace emptied the composition";
}

TEST_F(TextEditTest, LeavingABoxKeepsItsTextAndPassesTheKeyboardOn) {
  CEditCtrl other;
  other.Create(10, 40, 120, 16, "", &root, 8);
  Edit("old");
  Type("one");
  Click(other);
  Type("two");
  EXPECT_EQ(edit.caption, "one");
  EXPECT_TRUE(TextEditingFlag);

  // Commit also gives up the focus, unlike Enter, which ends the edit but leaves the focus on the
  // box.
  other.Commit();
  EXPECT_EQ(other.caption, "two");
  EXPECT_FALSE(TextEditingFlag);
  EXPECT_EQ(KeyboardFocus, nullptr);
}

TEST_F(TextEditTest, EnterKeepsTheEditAndEscCancelsIt) {
  for (const auto& [key, kept] : {std::pair{Key::Enter, "new"}, {Key::Escape, "old"}}) {
    Edit("old");
    Type("new");
    Tap(key);
    EXPECT_EQ(Text(), kept);
    EXPECT_FALSE(TextEditingFlag);
    EXPECT_EQ(KeyboardFocus, &edit) << "the box it may be part of answers the key";
  }
}

TEST_F(TextEditTest, ALongTextWidensTheField) {
  Edit(std::string(30, '.'));
  const Image picture = Picture();
  // Thirty bytes need 180 pixels, more than the box's 120. The selection fills them, and the field
  // goes on for one more character and a pixel.
  EXPECT_EQ(picture.At(13 + 30 * 6 - 1, 12), style.editCtrl.selectedBaseColor[0]);
  EXPECT_EQ(picture.At(13 + 31 * 6, 12), style.editCtrl.editBaseColor[0]);
  EXPECT_EQ(picture.At(13 + 31 * 6 + 1, 12), kBackdrop);
}

TEST_F(TextEditTest, TheEngineReportsEnterAndEsc) {
  CTextEdit editor;
  const auto resultOf = [&](Key key) {
    script::Tap(key);
    script::Deliver();
    return editor.Update();
  };
  // The text ends in a lead byte without its trail byte, which must be dropped and not selected.
  editor.Begin(60, 10, "half\x93", ImeMode::Off);
  EXPECT_EQ(editor.GetSelectedText(), "half");
  EXPECT_EQ(resultOf(Key::Home), EditResult::Editing);
  EXPECT_EQ(resultOf(Key::Escape), EditResult::Cancelled);
  EXPECT_EQ(resultOf(Key::NumpadEnter), EditResult::Finished);
}

}  // namespace
}  // namespace maravel
