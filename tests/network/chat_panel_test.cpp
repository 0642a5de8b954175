/*
 * Runs the chat panel in a hosted session with one member, and checks the log's texts and the
 * pixels drawn for them. Keys and clicks go through the screen rig, whose hooks draw the log, feed
 * the panel and then tick the network, so that a line that is sent comes back into the log. Tests
 * that call SendChat directly must tick the network themselves. The join of the host is the first
 * line of the log.
 */
#include "network/chat_panel.h"

#include "foundation/data/language.h"
#include "session_fixture.h"
#include "support/files.h"
#include "ui/text_edit.h"

namespace maravel {
namespace {

using testing::ElementsAre;

constexpr Point kCheckBox{10, 436}, kEntry{200, 436}, kSendButton{470, 436};

class ChatPanelTest : public SessionFixture {
 protected:
  ChatPanelTest() {
    LayoutChatPanel();
    screen.drawOverlays = [this] { DrawChatLog(screen.root); };
    screen.takeInput = ProcessChatInput;
    screen.afterInput = NetworkTick;
    // The layout must be there before StartHost, which is given its name.
    directory.Write("Layout/Home.mv2", "");
    StartHost(0, 10, "Ann", "Home.mv2");
  }
  ~ChatPanelTest() override { FreeChatPanel(); }

  // Types into whatever has the keyboard, so the entry must have been clicked or entered with
  // Ctrl+F before.
  void Say(std::string_view text) {
    screen.Type(text);
    screen.Tap(Key::Enter);
  }

  TemporaryProgramDirectory directory;
};

TEST_F(ChatPanelTest, SendsAllButItsCommands) {
  screen.ClickAt(kEntry);
  // Commands must match exactly: "/H" and "/help " go out as chat, for their case and trailing
  // space. "/c" removes the line of the join, and the empty line sends nothing.
  for (const char* text : {"/c", "", "/H", "/help ", "/m"}) Say(text);
  screen.Type("bye");
  screen.ClickAt(kSendButton);
  // The entry is not clicked again, so the send button must have left the keyboard with it.
  Say("/h");
  const auto& texts = LanguageTexts;
  EXPECT_THAT(
      ChatTexts(),
      ElementsAre(
          "Ann : /H", "Ann : /help ", "===== " + texts.MemberList + " =====", "00> Ann (x0)", "Ann : bye",
          "===== " + texts.ChatCommandList + " =====", "/h or /help : " + texts.PrintChatCommandList,
          "/m or /members : " + texts.PrintMemberList, "/b or /background : " + texts.ToggleChatBackground,
          "/c or /clear : " + texts.ClearChatLog, texts.ChatShortcutExp));
  SaveImage("chat", screen.Picture());
}

TEST_F(ChatPanelTest, CtrlFEntersLeavesAndReturnsAndTheSessionsEndFreesTheKeyboard) {
  // Looks at the left end of the newest line, where the backdrop shows through when the log has no
  // dark ground.
  const auto backgroundOfLog = [&] { return screen.Picture().At(4, 480 - 68); };
  const Color dark = backgroundOfLog();
  EXPECT_NE(dark, InterfaceRig::kBackdrop);

  screen.Tap(Key::LeftCtrl, Key::F);
  EXPECT_TRUE(TextEditingFlag);
  screen.Tap(Key::LeftCtrl, Key::F);
  EXPECT_FALSE(TextEditingFlag);
  EXPECT_EQ(backgroundOfLog(), InterfaceRig::kBackdrop);
  screen.Tap(Key::LeftCtrl, Key::F);
  EXPECT_EQ(backgroundOfLog(), dark);

  Say("/b");
  EXPECT_EQ(backgroundOfLog(), InterfaceRig::kBackdrop);
  Say("/background");
  screen.ClickAt(kCheckBox);
  EXPECT_EQ(backgroundOfLog(), InterfaceRig::kBackdrop);
  EXPECT_FALSE(TextEditingFlag);

  screen.Tap(Key::LeftCtrl, Key::F);
  // Ended while the entry has the keyboard, which must not stay taken once the panel is gone.
  EndSession();
  EXPECT_FALSE(TextEditingFlag);
  EXPECT_EQ(screen.Picture().At(kEntry.x, kEntry.y), InterfaceRig::kBackdrop);
}

// The longest line that a member may send goes on in the rows above the newest, and none is wider than the
// screen.
TEST_F(ChatPanelTest, ALineWiderThanTheScreenIsWrapped) {
  // Rows are counted upwards from the newest, 12 pixels each, and looked at halfway down: row 3
  // starts at 376 and is read at 382.
  const auto isLogRow = [&](int row) {
    return screen.Picture().At(6, 480 - 68 - 12 * row + 6) != InterfaceRig::kBackdrop;
  };
  SendChat(std::string(120, 'w') + ' ' + std::string(130, 'm'));
  NetworkTick();
  ASSERT_EQ(ChatLog().size(), 2u);
  // The 251 characters and the 6 of "Ann : " would make 257, so the end is cut off.
  ASSERT_EQ(ChatLog()[1].text.size(), 255u);
  EXPECT_TRUE(isLogRow(3) && isLogRow(4));  // The line of the join above three or more rows of the long one.
  EXPECT_FALSE(isLogRow(6));
  const Image picture = screen.Picture();
  SaveImage("chat_wrapped", picture);
}

// What cannot be shown is taken out of a chat line, so that its dark ground ends where its text does.
TEST_F(ChatPanelTest, ALineFromTheWireShowsWholeOnAGroundThatFitsIt) {
  // Newline and tab become spaces, while the escape and 0x7f bytes vanish. The literal is in two
  // parts because the E of END would otherwise be read as another hex digit.
  SendChat(
      "line1\nline2\x1b[31m\tTAB\x7f"
      "END");
  NetworkTick();
  ASSERT_EQ(ChatLog().size(), 2u);
  const std::string shown = "Ann : line1 line2[31m TABEND";
  EXPECT_EQ(ChatLog()[1].text, shown);
  const Image picture = screen.Picture();
  // The 28 characters start at x = 4, so the ground must still be there 2 pixels before their end
  // and be gone 4 pixels after it.
  const int end = 4 + static_cast<int>(shown.size()) * kByteWidth, middle = 480 - 68 + 6;
  EXPECT_NE(picture.At(end - 2, middle), InterfaceRig::kBackdrop);
  EXPECT_EQ(picture.At(end + 4, middle), InterfaceRig::kBackdrop);
  SaveImage("chat_cleaned", picture);
}

}  // namespace
}  // namespace maravel
