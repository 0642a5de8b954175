// The column of the mode bar: six groups of mode buttons, of which at most one is open, and at most one
// selected button, that of the current mode.
#pragma once

#include <array>
#include <deque>

#include "shell/mode_registry.h"
#include "ui/mode_button.h"

namespace maravel {

class ModeColumn {
 public:
  static constexpr int kButtonSize = 32;

  ModeColumn();

  // Selects the mode's button and opens its group, without starting the mode.
  void Indicate(ModeId id);
  // As a click on the selected button would. False when there is none.
  bool Deselect();

  bool ProcessInput();
  // Moves the groups a step towards their places. `left` is where the column's left edge has slid to.
  void Draw(int left);
  // The bare column between two heights.
  static void DrawBackground(int left, int top, int bottom);

  const CModeButton& ButtonOf(ModeId id) { return *Find(id).item; }
  const CModeButton& GroupButtonOf(ModeId id) { return *Find(id).header; }

 private:
  struct Group {
    CModeButton* SelectedItem();
    bool ProcessInput();
    // Returns the height that the group takes.
    int Draw(int left, int top);

    CModeButton header;
    std::deque<CModeButton> items;
  };

  struct Place {
    CModeButton* header = nullptr;
    CModeButton* item = nullptr;
  };

  void CreateGroup(int index);
  Place& Find(ModeId id) { return places_[static_cast<int>(id)]; }

  std::array<Group, 6> groups_;
  std::array<Place, kModeCount> places_;
};

}  // namespace maravel
