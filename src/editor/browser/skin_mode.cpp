/*
 * Builds the window that previews the common widgets and keeps it in step with the plugin tree of
 * the base class. The constructor makes the widgets with their texts and links, and LayOut then
 * places them, both at the start and on a resize. HandleInput reads the tree's selection after the
 * widgets have had their input, so the window follows the tree without a callback of its own.
 */
#include "editor/browser/skin_mode.h"

#include <algorithm>

#include "foundation/core/format.h"
#include "foundation/device/device.h"
#include "foundation/device/input.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/skin_plugin.h"
#include "shell/mode_bar.h"

namespace maravel {
namespace {

void Place(CControl& control, int x, int y, int width, int height = 16) {
  control.x = x;
  control.y = y;
  control.SetSize(width, height);
}

}  // namespace

CSkinPluginListMode::CSkinPluginListMode() : CPluginTreeMode(PluginKind::Skin) {
  constexpr int kBelowPluginDetails = 152;
  // Two thirds of the free width lie to the left of the window: a screen 1024 wide gives (2048 -
  // 640) / 3 = 469. The lower bound matters on low screens: at a height of 600 the centred top
  // would be 144, so 152 is used.
  window_.Create((2 * ScreenWidth - 640) / 3, std::max((ScreenHeight - 312) / 2, kBelowPluginDetails), 320,
                 312, LanguageTexts.InterfaceTest, &root_, true);
  window_.closeBox.onClick = ReturnToNeutral;
  window_.SetSizeLimits(288, 280, ScreenWidth, ScreenHeight, [this](int w, int h) { LayOut(w, h); });

  infoLabel_.Create(0, 0, 0, 0, LanguageTexts.PluginInfo, &window_);
  properties_.Create(0, 0, 288, 80, &window_, {LanguageTexts.Properties, LanguageTexts.Value});
  for (const std::string& name : {std::string("ID"), LanguageTexts.Name, LanguageTexts.Author}) {
    properties_.AddTextItem({name});
  }
  testLabel_.Create(0, 0, 0, 0, LanguageTexts.Test, &window_);
  for (const int i : {0, 1}) checks_[i].Create(0, 0, 0, 0, Format("CheckBox%d", i), &window_);
  checks_[0].checked = true;
  group_.Create(0, 0, 0, 0, "GroupBox", &window_);
  for (const int i : {0, 1}) {
    radios_[i].Create(0, 0, 0, 0, Format("RadioButton%d", i), &group_, i > 0 ? &radios_[0] : nullptr);
  }
  edit_.Create(0, 0, 0, 0, "EditCtrl", &window_, 64);
  button_.Create(0, 0, 0, 0, "PushButton", &window_);
  LayOut(window_.w, window_.h);
  window_.Activate(false);  // On a small screen the information window would hide its title.
}

// The list absorbs changes in height, and everything below it hangs from the bottom edge. At 320
// by 312 the list is 80 high and ends at 136, and the next label starts at 152.
void CSkinPluginListMode::LayOut(int width, int height) {
  const int inner = width - 32, checkWidth = (width - 48) / 2, radioWidth = (width - 80) / 2;
  Place(infoLabel_, 16, 32, inner);
  Place(properties_, 16, 56, inner, height - 232);
  Place(testLabel_, 16, height - 160, inner);
  Place(group_, 16, height - 112, inner, 48);
  for (const int i : {0, 1}) {
    Place(checks_[i], 16 + i * (16 + checkWidth), height - 136, checkWidth);
    // Relative to group_, which is narrower than the window by 32. That is why radioWidth
    // subtracts 80 where checkWidth subtracts 48.
    Place(radios_[i], 16 + i * (16 + radioWidth), 20, radioWidth);
  }
  Place(edit_, 16, height - 56, inner);
  Place(button_, width - 144, height - 32, 128);
}

// The values must stay in the order in which the constructor added the rows.
void CSkinPluginListMode::ShowIdentity(const PluginTreeItem& skin) {
  const PluginLabel label = skin.Label();
  int row = 0;
  for (const std::string& value : {label.id, label.name, label.author}) {
    properties_.GetItem(row++)->columns.back() = value;
  }
}

void CSkinPluginListMode::OnActivate() {
  CPluginTreeMode::OnActivate();
  ShowIdentity(*CurrentSkin);
  // HandleInput may have hidden the window on an earlier visit.
  window_.shown = true;
}

void CSkinPluginListMode::HandleInput() {
  const bool taken = root_.ProcessInput();
  // A selected entry that is no plugin hides the window. With nothing selected at all, it stays as
  // it was.
  if (const PluginTreeItem* const skin = tree_.SelectedPlugin()) {
    ShowIdentity(*skin);
    ShowPanels();  // They are part of the look.
    window_.shown = true;
  } else if (tree_.Selected()) {
    window_.shown = false;
  }
  if (!taken && PreviewPluginSelected && IsButtonPressed(MouseButton::Right)) {
    BeginModeMenu();
    menu_.Open();
  }
}

}  // namespace maravel
