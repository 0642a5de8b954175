// Context menus. An item with items of its own is a sub-menu; one chain of menus is open at a time.
//
//   menu_.Clear();
//   menu_.AddItem(LanguageTexts.DeleteScene, [this, scene] { Delete(scene); }, !InNetworkSession);
//   menu_.Open();
//
// The chain has closed by the time a command runs, so the command may rebuild or destroy its own menu.
#pragma once

#include <list>
#include <string>
#include <string_view>

#include "platform/math/vector.h"
#include "ui/command.h"

namespace maravel {

class CPopupMenu {
 public:
  CPopupMenu() = default;
  CPopupMenu(const CPopupMenu&) = delete;
  CPopupMenu& operator=(const CPopupMenu&) = delete;
  ~CPopupMenu();

  // The item keeps its address until its menu is cleared.
  CPopupMenu& AddItem(std::string_view caption, CCommand command = {}, bool enabled = true);
  void AddSeparator() { AddItem("-"); }
  void Clear();

  int ItemCount() const { return static_cast<int>(items_.size()); }
  CPopupMenu* GetItem(int index);

  // To the right of the pointer and below it, unless the screen ends there. Takes the focus from everybody.
  void Open();
  void Open(Point at);
  // Where it was last opened.
  Rect Area() const { return area_; }
  Rect ItemArea(int index) const;

  std::string caption;  // "-" makes a separator.
  CCommand command;
  bool enabled = true;

 private:
  friend bool UpdatePopupMenus();
  // Before the screen sees Esc: with a menu open, Esc closes the menus and does nothing else. True when it
  // did.
  bool ClosePopupMenusOnEscape();
  friend void DrawPopupMenus();

  struct Direction {
    bool right = true, down = true;
  };

  bool IsSeparator() const { return caption == "-"; }
  void Place(Rect anchor, Direction direction);
  int IndexUnderPointer();
  CPopupMenu* OpenSubMenu();
  CPopupMenu* FollowPointer();
  void Draw();
  void DrawAsItem(Rect row, bool highlighted) const;

  std::list<CPopupMenu> items_;
  Rect area_;
  Direction direction_;
  int highlighted_ = -1;
};

// The root of the open chain. Clearing it closes the chain.
inline CPopupMenu* OpenPopupMenu = nullptr;

// Once a frame, before the screen's own input. True when the menus have used the input up; a press beside
// them closes them and is left to the screen.
bool UpdatePopupMenus();
// Before the screen sees Esc: with a menu open, Esc closes the menus and does nothing else. True when it did.
bool ClosePopupMenusOnEscape();
// Once a frame, over the screen's controls.
void DrawPopupMenus();

}  // namespace maravel
