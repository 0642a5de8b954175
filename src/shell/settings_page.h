// The window of a settings panel. Its check boxes and radio buttons keep no state of their own: each shows a
// variable and writes to it, so a shortcut key or a loaded file needs to tell no panel.
#pragma once

#include <deque>

#include "ui/labels.h"
#include "ui/window.h"

namespace maravel {

inline constexpr int kRowHeight = 16;

// Where a panel's window first stands. The second of a panel is shifted, to show from under the first.
Rect PanelPlace(int page = 0);

class CSettingsPage : public CWindow {
 public:
  // A place one row high.
  struct Slot {
    CControl& parent;
    int x, y, width;
  };

  // The close box returns to the neutral mode.
  void Create(std::string_view title, CControl& root, int page = 0);

  CControl& AddGroup(std::string_view title, Rect area);
  CLabel& AddLabel(Slot slot, std::string_view text);
  CPushButton& AddButton(Slot slot, std::string_view text, CCommand command);
  CCheckBox& AddCheck(Slot slot, std::string_view text, bool& setting);

  CRadioButton& AddChoice(Slot slot, std::string_view text, std::function<bool()> isChosen, CCommand choose);
  template <class T>
  CRadioButton& AddChoice(Slot slot, std::string_view text, T& setting, T value) {
    return AddChoice(
        slot, text, [&setting, value] { return setting == value; }, [&setting, value] { setting = value; });
  }

  void Draw() override;

 private:
  struct Check {
    CCheckBox box;
    const bool* setting = nullptr;
  };
  struct Choice {
    CRadioButton button;
    std::function<bool()> isChosen;
  };

  std::deque<CGroupBox> groups_;
  std::deque<CLabel> labels_;
  std::deque<CPushButton> buttons_;
  std::deque<Check> checks_;
  std::deque<Choice> choices_;
};

}  // namespace maravel
