/*
 * Builds the column of mode buttons from kGroups and turns presses on them into mode changes. A
 * group's items stand to the left of the column while its header is selected; otherwise only a
 * selected item shows there. The constructor makes the buttons and fills in what Find returns.
 * From then on ProcessInput offers the input to the groups in order, an item's onSelect changes
 * the mode, and Draw stacks the groups downwards.
 */
#include "shell/mode_column.h"

#include <algorithm>
#include <span>

#include "foundation/core/format.h"
#include "foundation/device/main_window.h"
#include "shell/selected_plugins.h"
#include "ui/overlay_areas.h"
#include "ui/skin_style.h"

namespace maravel {
namespace {

using enum ModeId;
using Texts = LanguageTable;

constexpr ModeId kRailModes[] = {SelectRail, SelectTie,  SelectGirder, SelectPier,
                                 SelectLine, SelectPole, BuildRail,    EditRail};
constexpr ModeId kTrainModes[] = {EditTrain, TravelSetting, SetTrain, TrainView};
constexpr ModeId kStationModes[] = {SelectStation, BuildStation, EditStation};
constexpr ModeId kStructModes[] = {SelectStruct, BuildStruct, EditStruct};
constexpr ModeId kSceneModes[] = {EditScene, SelectEnv, SimulationSetting};
constexpr ModeId kSystemModes[] = {File, Configuration, SelectSkin, Video, Quit};

struct GroupContent {
  ModeTexts texts;
  std::span<const ModeId> modes;
};
// The order counts. A group's index gives its function key, F1 for the first and F6 for the last,
// and the place in a list gives an item's digit: BuildRail, the seventh of its list, gets 7.
constexpr GroupContent kGroups[] = {
    {{&Texts::RailOperation, &Texts::RailOperationModeExp}, kRailModes},
    {{&Texts::TrainOperation, &Texts::TrainOperationModeExp}, kTrainModes},
    {{&Texts::StationOperation, &Texts::StationOperationModeExp}, kStationModes},
    {{&Texts::StructOperation, &Texts::StructOperationModeExp}, kStructModes},
    {{&Texts::SceneOperation, &Texts::SceneOperationModeExp}, kSceneModes},
    {{&Texts::System, &Texts::SystemModeExp}, kSystemModes},
};

// Cells of the skin's frame picture. A selected item's lies to the right of its normal one.
constexpr Cell kClosedHeader{7, 2}, kOpenHeader{7, 1}, kBareColumn{7, 3};
constexpr Cell kFirstItem{5, 1}, kMiddleItem{5, 2}, kLastItem{5, 3};
constexpr Cell kHeaderBesideItem{7, 4}, kItemBesideHeader{6, 4};  // A closed group with the current mode.

Key KeyAfter(Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); }

void SwitchMode(ModeId id) {
  if (!ViewerPluginType) FindMode(id)->MakeCurrent();
}

}  // namespace

ModeColumn::ModeColumn() {
  for (int index = 0; index < std::ssize(groups_); ++index) CreateGroup(index);
  // One ring joins the headers of all groups and another all their items, so clearing it through
  // one member is enough for the column to start with nothing selected.
  groups_.front().header.ClearRing();
  groups_.front().items.front().ClearRing();
}

void ModeColumn::CreateGroup(int index) {
  const auto& [texts, modes] = kGroups[index];
  auto& [header, items] = groups_[index];
  Group& first = groups_.front();

  header.Create(0, 0, kButtonSize, kButtonSize, Format("%s (F%d)", LanguageTexts.*texts.name, index + 1),
                LanguageTexts.*texts.hint, nullptr, index > 0 ? &first.header : nullptr,
                KeyAfter(Key::F1, index), {kClosedHeader, kOpenHeader, index, 0});
  header.Animate(ScreenWidth - kButtonSize, (index + 2) * ScreenHeight, true);  // It glides in from below.

  for (const ModeId id : modes) {
    const int number = static_cast<int>(items.size()) + 1;
    const Cell cell = id == modes.front() ? kFirstItem : id == modes.back() ? kLastItem : kMiddleItem;
    const auto [name, hint] = TextsOf(id);
    // Looked up before the new item is added, so that the very first item gets null and starts the
    // ring; afterwards it would find itself. Since the ring runs across the groups, selecting an
    // item in one group lets go of an item in another.
    CModeButton* const peer = first.items.empty() ? nullptr : &first.items.front();
    CModeButton& item = items.emplace_back();
    item.Create(0, 0, kButtonSize, kButtonSize, Format("%s (%d)", LanguageTexts.*name, number),
                LanguageTexts.*hint, nullptr, peer, KeyAfter(Key::Digit1, number - 1),
                {cell, cell.Offset(1, 0), index, number});
    item.onSelect = [id](bool selected) { SwitchMode(selected ? id : Neutral); };
    // These are plain pointers to the buttons, so the items must not move in memory once they are
    // made.
    Find(id) = {&header, &item};
  }
}

// Sets the marks directly and does not call onSelect, so the mode stays as it is. The id must be
// one that kGroups lists, since no other is given buttons here.
void ModeColumn::Indicate(ModeId id) {
  for (CModeButton* const button : {Find(id).header, Find(id).item}) {
    button->ClearRing();
    button->selected = true;
  }
}

bool ModeColumn::Deselect() {
  for (Group& group : groups_) {
    if (CModeButton* const item = group.SelectedItem()) {
      item->Select(true);
      return true;
    }
  }
  return false;
}

bool ModeColumn::ProcessInput() { return std::ranges::any_of(groups_, &Group::ProcessInput); }

void ModeColumn::Draw(int left) {
  int top = kButtonSize, drawnDownTo = kButtonSize;  // Below the top panel's corner.
  for (Group& group : groups_) {
    // The returned height pushes the next group down: an open group of three items takes three
    // button heights, a closed one takes one. A header may still be gliding towards its place, so
    // the background is fitted to header.y and not to top.
    top += group.Draw(left, top);
    DrawBackground(left, drawnDownTo, group.header.y);
    drawnDownTo = group.header.y + kButtonSize;
  }
  DrawBackground(left, drawnDownTo, ScreenHeight);
}

void ModeColumn::DrawBackground(int left, int top, int bottom) {
  PaintPicture(CurrentStyle().frame.picture.texture.get(), kBareColumn.Uv(),
               {left, top, kButtonSize, bottom - top});
}

CModeButton* ModeColumn::Group::SelectedItem() {
  const auto item = std::ranges::find_if(items, &CModeButton::selected);
  return item != items.end() ? &*item : nullptr;
}

bool ModeColumn::Group::ProcessInput() {
  if (header.ProcessInput(true, true)) return true;
  const bool open = header.selected;
  // In a closed group only a selected item takes input, since the others are not drawn. Digits
  // start again at 1 in each group, and the second argument is true only for the items of an open
  // one.
  return std::ranges::any_of(
      items, [open](CModeButton& item) { return (open || item.selected) && item.ProcessInput(true, open); });
}

namespace {

void Drawn(CModeButton& button, std::optional<Cell> cell) {
  button.Draw(cell);
  NoteOverlayArea("mode button", button.ScreenRect());
}

}  // namespace

int ModeColumn::Group::Draw(int left, int top) {
  header.Animate(left, top, false);
  if (header.selected) {
    Drawn(header, std::nullopt);
    int height = 0;
    for (CModeButton& item : items) {
      item.Animate(left - kButtonSize, header.y + height, true);
      Drawn(item, std::nullopt);
      height += kButtonSize;
    }
    return height;
  }
  if (CModeButton* const item = SelectedItem()) {
    Drawn(header, kHeaderBesideItem);
    item->Animate(left - kButtonSize, header.y, true);
    Drawn(*item, kItemBesideHeader);
  } else {
    Drawn(header, std::nullopt);
  }
  return kButtonSize;
}

}  // namespace maravel
