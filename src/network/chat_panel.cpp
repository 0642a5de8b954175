#include "network/chat_panel.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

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
// The check box, the line and the Send button side by side.
constexpr int kBoxSize = 16, kLineWidth = 420, kSendWidth = 48;
constexpr int kMaxChatLength = 64;
// Less room than this is no room for a log row or an entry line.
constexpr int kShortestRow = 20 * kByteWidth;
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

// How wide the rows from `top` down to `bottom` may be at `x`: up to the first of the screen's windows and
// readouts to the right of `x` that lies beside them, or the screen's edge.
int RowRoom(int x, int top, int bottom, std::span<const Rect> taken) {
  int right = ScreenWidth - kMargin;
  for (const Rect other : taken) {
    if (other.x > x && other.y < bottom && other.Bottom() > top) right = std::min(right, other.x - kMargin);
  }
  return right - x;
}

// From the newest line upward, as far as the first row that would lie over one of the screen's windows or
// readouts: a window is worked in, the log only read, and at small sizes the two cannot both be whole. A
// line wraps to the room beside its rows.
void DrawLines(Point bottomLeft, std::span<const Rect> taken) {
  const std::span<const ChatLine> lines = ChatLog();
  int y = bottomLeft.y;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    // The room of a line's rows depends on how many there are, and their number on the room: a second look
    // settles it, and a row that still meets something ends the log.
    int width = RowRoom(bottomLeft.x, y - kTextHeight, y, taken);
    for (int guess = 0; guess < 2 && width >= kShortestRow; ++guess) {
      const int rows = static_cast<int>(WrapToWidth(line->text, width).size());
      width = std::min(width, RowRoom(bottomLeft.x, y - rows * kTextHeight, y, taken));
    }
    if (width < kShortestRow) return;
    const std::vector<std::string_view> rows = WrapToWidth(line->text, width);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
      y -= kTextHeight;
      const Rect area{bottomLeft.x, y, TextWidth(*row, kTextShadow), kTextHeight};
      if (y < 0 || std::ranges::any_of(taken, [&](Rect other) { return other.Overlaps(area); })) return;
      if (DarkBackground) PaintFill(area, kLineBackground);
      PaintText(*row, {area.x, area.y}, line->color, {.shadow = kTextShadow});
      NoteOverlayArea(*row, area);  // The outlines of neighbouring lines touch.
    }
  }
}

// Where the entry goes, and how long its line is there.
struct EntryPlace {
  Point at;
  int lineWidth = kLineWidth;
};

int EntryWidth(int lineWidth) {
  return Chat->row.shown ? kBoxSize + kMargin + lineWidth + kMargin + kSendWidth : kBoxSize;
}

Rect EntryArea(const EntryPlace& place) {
  return {place.at.x, place.at.y, EntryWidth(place.lineWidth), kBoxSize};
}

EntryPlace CurrentEntryPlace() { return {Chat->showRow.GetScreenPos(), Chat->line.w}; }

void MoveEntry(const EntryPlace& place) {
  CEditCtrl& line = Chat->line;
  const bool resized = line.w != place.lineWidth;
  Chat->showRow.x = place.at.x;
  line.x = place.at.x + kBoxSize + kMargin;
  line.w = place.lineWidth;
  Chat->send.x = line.x + line.w + kMargin;
  Chat->showRow.y = line.y = Chat->send.y = place.at.y;
  // What is being typed stays, and scrolls within the new length.
  if (resized && line.IsEditing() && !line.IsComposing()) line.SetText(line.GetText());
}

// The longest line, up to the whole, that the entry at `at` has room for without covering anything of the
// screen's; 0 where there is not room for a short one.
int LineRoom(Point at, std::span<const Rect> taken) {
  if (at.x < 0 || at.y < 0 || at.y + kBoxSize > ScreenHeight) return 0;
  int right = ScreenWidth;
  for (const Rect other : taken) {
    if (other.y >= at.y + kBoxSize || other.Bottom() <= at.y || other.Right() <= at.x) continue;
    if (other.x <= at.x) return 0;
    right = std::min(right, other.x);
  }
  const int room = right - at.x;
  // A hidden line keeps its length for when it shows again.
  if (!Chat->row.shown) return room >= kBoxSize ? kLineWidth : 0;
  const int line = std::min(room - EntryWidth(0), kLineWidth);
  return line >= kShortestRow ? line : 0;
}

// The entry stays at the foot of the left edge where it covers none of the screen's windows and readouts
// there; else where it is, while that holds; else it goes to the nearest place that is free, beside, above or
// below one of them. Only where the screen is too full for a whole line does it take a shorter one, and
// where even that is not to be had, it stays at the foot.
EntryPlace PlaceEntry(std::span<const Rect> taken) {
  const Point home{kMargin, ScreenHeight - kRowAboveBottom};
  if (LineRoom(home, taken) == kLineWidth) return {home};
  const EntryPlace current = CurrentEntryPlace();
  if (current.lineWidth == kLineWidth && LineRoom(current.at, taken) == kLineWidth) return current;

  std::vector<int> across{home.x}, down{home.y};
  for (const Rect other : taken) {
    across.push_back(other.Right() + kMargin);
    down.push_back(other.y - kBoxSize - kMargin);
    down.push_back(other.Bottom() + kMargin);
  }
  const auto way = [&](Point at) { return std::abs(at.x - home.x) + std::abs(at.y - home.y); };
  std::optional<EntryPlace> best;
  for (const int x : across) {
    for (const int y : down) {
      const int line = LineRoom({x, y}, taken);
      if (line > 0 &&
          (!best || line > best->lineWidth || (line == best->lineWidth && way({x, y}) < way(best->at))))
        best = EntryPlace{{x, y}, line};
    }
  }
  return best.value_or(EntryPlace{home});
}

}  // namespace

void LayoutChatPanel() {
  Chat = std::make_unique<ChatControls>();
  const int y = ScreenHeight - kRowAboveBottom;
  Chat->root.Create(0, 0, 1, 1, "", nullptr);
  Chat->row.Create(0, 0, 1, 1, "", &Chat->root);
  Chat->showRow.Create(kMargin, y, kBoxSize, kBoxSize, "", &Chat->root);
  Chat->showRow.checked = true;
  Chat->line.Create(kMargin + kBoxSize + kMargin, y, kLineWidth, kBoxSize, "", &Chat->row, kMaxChatLength);
  Chat->line.keepImeState = true;
  Chat->send.Create(Chat->line.x + kLineWidth + kMargin, y, kSendWidth, kBoxSize, LanguageTexts.Send,
                    &Chat->row);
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
  std::vector<Rect> taken = WindowAreas(screen);
  for (const OverlayArea& overlay : OverlayAreas()) taken.push_back(overlay.area);
  const EntryPlace place = PlaceEntry(taken);
  MoveEntry(place);
  Chat->root.Draw();
  NoteOverlayArea("chat entry", EntryArea(place));
  if (Chat->row.shown) DrawLines({place.at.x, place.at.y - kMargin}, taken);
}

}  // namespace maravel
