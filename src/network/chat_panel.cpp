#include "network/chat_panel.h"

#include <algorithm>
#include <span>

#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/device/input.h"
#include "foundation/draw/text_cache.h"
#include "layout/lockstep.h"
#include "network/chat_log.h"
#include "network/messages.h"
#include "network/session_control.h"
#include "platform/system/code_page.h"
#include "ui/buttons.h"
#include "ui/edit_ctrl.h"
#include "ui/overlay_areas.h"
#include "ui/window.h"

namespace maravel {
namespace {

constexpr int kMargin = 4;
constexpr int kRowAboveBottom = 52;
constexpr int kMaxChatLength = 64;
constexpr Color kTextShadow = 0xFF000000;
constexpr Color kLineBackground = 0x80000000;

struct ChatControls {
  CControl root;
  CControl row;
  CCheckBox showRow;
  CEditCtrl line;
  CPushButton send;
};

std::unique_ptr<ChatControls> Chat;
bool DarkBackground = true;

void PrintCommandList();

void PrintHeading(std::string_view title) { AddChatLine(Format("===== %s =====", title)); }

void PrintMemberList() {
  PrintHeading(LanguageTexts.MemberList);
  for (int index = 0; const CNetMember& member : SessionMembers()) {
    AddChatLine(Format("%02d> %s (x%d)", index++, member.name, member.speedFactor), member.color);
  }
}

struct ChatCommand {
  std::string_view shortName, longName;
  TextKey help;
  void (*run)();
};

constexpr std::array<ChatCommand, 4> kCommands{{
    {"/h", "/help", &LanguageTable::PrintChatCommandList, PrintCommandList},
    {"/m", "/members", &LanguageTable::PrintMemberList, PrintMemberList},
    {"/b", "/background", &LanguageTable::ToggleChatBackground, [] { DarkBackground = !DarkBackground; }},
    {"/c", "/clear", &LanguageTable::ClearChatLog, ClearChatLog},
}};

void PrintCommandList() {
  PrintHeading(LanguageTexts.ChatCommandList);
  for (const ChatCommand& command : kCommands) {
    AddChatLine(Format("%s or %s : %s", command.shortName, command.longName, LanguageTexts.*command.help));
  }
  AddChatLine(LanguageTexts.ChatShortcutExp);
}

void Submit(const std::string& text) {
  for (const ChatCommand& command : kCommands) {
    if (text == command.shortName || text == command.longName) return command.run();
  }
  if (!text.empty()) SendChat(text);
}

// Shows the row and enters it, or leaves it and hides it.
void ToggleEntry() {
  const bool entering = !Chat->showRow.checked || !Chat->line.HasFocus();
  Chat->showRow.checked = entering;
  entering ? Chat->line.Activate(true) : Chat->line.Commit();
}

void SendIfAsked() {
  CEditCtrl& line = Chat->line;
  const bool entered = line.HasFocus() && !line.IsComposing() && IsEnterPressed();
  if (!entered && !Chat->send.clicked) return;
  Chat->send.clicked = false;
  line.Commit();
  Submit(line.GetText());
  line.SetText("");
  line.Activate(true);
}

// A line that is wider than the screen goes on in the rows below it, broken after a blank where it has one.
std::vector<std::string_view> WrapToWidth(std::string_view text, int width) {
  const CTextCache& cache = TextCache();
  const auto fits = [&](std::string_view row) {
    return cache.GetFont().Measure(row).x < std::min(width, cache.MaxTextWidth());
  };
  std::vector<std::string_view> rows;
  while (!fits(text)) {
    std::size_t end = CharLength(text, 0), afterBlank = 0;
    while (end < text.size() && fits(text.substr(0, end + CharLength(text, end)))) {
      end += CharLength(text, end);
      if (text[end - 1] == ' ') afterBlank = end;
    }
    if (afterBlank > 0 && end < text.size()) end = afterBlank;
    rows.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  rows.push_back(text);
  return rows;
}

// From the newest line upward, as far as the first line that would lie over one of the screen's windows: a
// window is worked in, the log only read, and at small sizes the two cannot both be whole.
void DrawLines(int bottom, std::span<const Rect> windows) {
  const std::span<const ChatLine> lines = ChatLog();
  int y = bottom;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    const std::vector<std::string_view> rows = WrapToWidth(line->text, ScreenWidth - 2 * kMargin);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
      y -= kTextHeight;
      const Rect area{kMargin, y, TextWidth(*row, kTextShadow), kTextHeight};
      if (std::ranges::any_of(windows, [&](Rect window) { return window.Overlaps(area); })) return;
      if (DarkBackground) PaintFill(area, kLineBackground);
      PaintText(*row, {kMargin, y}, line->color, {.shadow = kTextShadow});
      NoteOverlayArea(*row, area);  // The outlines of neighbouring lines touch.
    }
  }
}

}  // namespace

void LayoutChatPanel() {
  Chat = std::make_unique<ChatControls>();
  const int y = ScreenHeight - kRowAboveBottom;
  Chat->root.Create(0, 0, 1, 1, "", nullptr);
  Chat->row.Create(0, 0, 1, 1, "", &Chat->root);
  Chat->showRow.Create(kMargin, y, 16, 16, "", &Chat->root);
  Chat->showRow.checked = true;
  Chat->line.Create(24, y, 420, 16, "", &Chat->row, kMaxChatLength);
  Chat->line.keepImeState = true;
  Chat->send.Create(448, y, 48, 16, LanguageTexts.Send, &Chat->row);
}

void FreeChatPanel() { Chat.reset(); }

void LeaveChatLine() {
  if (Chat) Chat->line.Commit();
}

bool ProcessChatInput() {
  if (!ActiveSession || !Chat) return false;
  const bool taken = Chat->root.ProcessInput();
  if (IsKeyPressed(Key::F) && IsCtrlDown()) ToggleEntry();
  Chat->row.shown = Chat->showRow.checked;
  Chat->row.shown ? SendIfAsked() : LeaveChatLine();
  return taken;
}

void DrawChatLog(const CControl& screen) {
  if (!ActiveSession || !Chat) return;
  Chat->root.Draw();
  if (Chat->row.shown) DrawLines(Chat->line.y - kMargin, WindowAreas(screen));
}

}  // namespace maravel
