/*
 * Lays out, tracks and paints a chain of context menus that hangs from the global OpenPopupMenu.
 * Items are menus themselves, and the open sub-menu of a menu is its highlighted item if that has
 * items, so the chain follows from the highlights alone. UpdatePopupMenus first lets the open
 * menus follow the pointer and then acts on the one that was hit. DrawPopupMenus walks the same
 * chain from the root, so that sub-menus cover their parents.
 */
#include "ui/popup_menu.h"

#include <algorithm>

#include "foundation/device/input.h"
#include "foundation/device/main_window.h"
#include "ui/control.h"
#include "ui/paint.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

constexpr int kItemHeight = 16;
constexpr int kTopMargin = 8;   // And as much at the bottom.
constexpr int kSideMargin = 4;  // Also how far a sub-menu overlaps its menu.
constexpr int kTextIndent = 4;
constexpr int kExtraWidth = 24;  // The margins, and room for the arrow of a sub-menu.

bool EitherButtonIs(PressState state) {
  return MouseButtonState(MouseButton::Left) == state || MouseButtonState(MouseButton::Right) == state;
}

}  // namespace

CPopupMenu::~CPopupMenu() {
  if (OpenPopupMenu == this) OpenPopupMenu = nullptr;
}

CPopupMenu& CPopupMenu::AddItem(std::string_view text, CCommand action, bool isEnabled) {
  CPopupMenu& item = items_.emplace_back();
  item.caption = text;
  item.command = std::move(action);
  item.enabled = isEnabled;
  return item;
}

void CPopupMenu::Clear() {
  if (OpenPopupMenu == this) OpenPopupMenu = nullptr;
  items_.clear();
  highlighted_ = -1;
}

CPopupMenu* CPopupMenu::GetItem(int index) {
  return index >= 0 && index < ItemCount() ? &*std::next(items_.begin(), index) : nullptr;
}

void CPopupMenu::Open() { Open(Pointer.position); }

void CPopupMenu::Open(Point at) {
  // UpdatePopupMenus closes the chain as soon as a control has the focus, so without this line the
  // new menu could vanish at the next update.
  KeyboardFocus = nullptr;
  OpenPopupMenu = this;
  Place({at.x, at.y, 0, 0}, {});
}

// Beside the anchor, turning about where the screen ends.
void CPopupMenu::Place(Rect anchor, Direction direction) {
  int width = kExtraWidth;
  for (const CPopupMenu& item : items_) width = std::max(width, TextWidth(item.caption) + kExtraWidth);
  const int height = ItemCount() * kItemHeight + 2 * kTopMargin;

  // A side is kept while the menu fits there, and a sub-menu starts with its parent's side. On a
  // screen 800 wide, a menu 100 wide opened at x 750 would end at 850, so it turns left and spans
  // 650 to 750; its sub-menus then try the left first.
  direction_.right = direction.right ? anchor.Right() + width < ScreenWidth : anchor.x - width < 0;
  direction_.down = direction.down ? anchor.y + height < ScreenHeight : anchor.Bottom() - height < 0;
  const int left = direction_.right ? anchor.Right() : anchor.x - width;
  const int top = direction_.down ? anchor.y : anchor.Bottom() - height;
  area_ = {std::max(left, 0), std::max(top, 0), width, height};
  // A sub-menu that was open before may still hold its old highlight, which would bring up its own
  // sub-menu at once.
  highlighted_ = -1;
  PlaySkinSound(SkinSound::MouseDown);
}

Rect CPopupMenu::ItemArea(int index) const {
  return {area_.x + kSideMargin, area_.y + kTopMargin + index * kItemHeight, area_.width - 2 * kSideMargin,
          kItemHeight};
}

// Of an item that can be chosen, else -1.
int CPopupMenu::IndexUnderPointer() {
  int index = 0;
  for (const CPopupMenu& item : items_) {
    if (ItemArea(index).Contains(Pointer.position)) return item.enabled && !item.IsSeparator() ? index : -1;
    ++index;
  }
  return -1;
}

CPopupMenu* CPopupMenu::OpenSubMenu() {
  CPopupMenu* const item = GetItem(highlighted_);
  return item && !item->items_.empty() ? item : nullptr;
}

// Moves the highlights of this menu and those that it has open. Gives the topmost one under the pointer.
CPopupMenu* CPopupMenu::FollowPointer() {
  // Sub-menus go first because they overlap their parent; a hit there leaves this menu's highlight
  // alone.
  if (CPopupMenu* const subMenu = OpenSubMenu()) {
    if (CPopupMenu* const hit = subMenu->FollowPointer()) return hit;
  }
  // An open sub-menu survives the pointer's way to it across margins and separators.
  const int index = IndexUnderPointer();
  if (index != highlighted_ && (index >= 0 || !OpenSubMenu())) {
    highlighted_ = index;
    if (CPopupMenu* const subMenu = OpenSubMenu()) subMenu->Place(ItemArea(index), direction_);
  }
  // A menu that opened upward has its bottom edge at the pointer's y, and the added line takes
  // that row in as well.
  return Rect{area_.x, area_.y, area_.width, area_.height + 1}.Contains(Pointer.position) ? this : nullptr;
}

bool UpdatePopupMenus() {
  if (KeyboardFocus) OpenPopupMenu = nullptr;
  if (!OpenPopupMenu) return false;

  CPopupMenu* const menu = OpenPopupMenu->FollowPointer();
  if (!menu) {
    if (EitherButtonIs(PressState::Pressed)) OpenPopupMenu = nullptr;
    return false;
  }
  const CPopupMenu* const item = menu->GetItem(menu->IndexUnderPointer());
  if (item && item->items_.empty() && EitherButtonIs(PressState::Released)) {
    // Closing comes before the command, because the command may open another menu, which has to
    // stay open. Nothing reads menu or item after the call, as the command may have destroyed
    // them.
    OpenPopupMenu = nullptr;
    PlaySkinSound(SkinSound::MouseUp);
    Invoke(item->command);
  }
  return true;
}

bool ClosePopupMenusOnEscape() {
  if (!OpenPopupMenu || !IsKeyPressed(Key::Escape)) return false;
  OpenPopupMenu = nullptr;
  return true;
}

void DrawPopupMenus() {
  for (CPopupMenu* menu = OpenPopupMenu; menu; menu = menu->OpenSubMenu()) menu->Draw();
}

void CPopupMenu::Draw() {
  PaintNinePieces(atlas::kPopup, area_);
  int index = 0;
  for (const CPopupMenu& item : items_) {
    item.DrawAsItem(ItemArea(index), index == highlighted_);
    ++index;
  }
}

void CPopupMenu::DrawAsItem(Rect row, bool highlighted) const {
  const auto& style = CurrentStyle().popupMenu;
  const Point text{row.x + kTextIndent, row.y + (kItemHeight - kTextHeight) / 2};
  if (IsSeparator()) {
    const int middle = row.y + kItemHeight / 2;
    PaintHorizontalLine(text.x, row.Right() - kTextIndent, middle - 1, style.disabledFontColor);
    PaintHorizontalLine(text.x, row.Right() - kTextIndent, middle, style.disabledShadowColor);
    return;
  }

  Color color = style.disabledFontColor;
  if (enabled) {
    color = highlighted ? style.selectedFontColor : style.defaultFontColor;
    if (highlighted) PaintGradient(row, style.selectedBaseColor);
    PaintText(caption, text, color);
  } else {
    PaintDisabledText(caption, text);
  }
  // The row ends kSideMargin short of the menu, so adding the margin back puts the arrow's cell
  // flush with the menu's right edge.
  const Rect arrow{row.Right() + kSideMargin - kCellSize, row.y, kCellSize, kCellSize};
  if (!items_.empty()) PaintCell(atlas::kSubMenuArrow, arrow, color);
}

}  // namespace maravel
