/*
 * Runs what the plugin browsers have in common: the tree, the directory window and the information
 * window. A derived mode supplies HandleInput, which OnFrame calls, and may add to the menu that
 * BeginModeMenu starts. Each browser has its own information window, but the file-wide Information
 * record carries the place, size and wish to see it from one to the next. Whether that window is
 * shown is decided anew in DrawContent.
 */
#include "editor/browser/tree_mode.h"

#include <utility>

#include "foundation/device/device.h"
#include "foundation/device/input.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "shell/config_file.h"
#include "shell/mode_registry.h"

namespace maravel {
namespace {

// By PluginKind.
constexpr std::array<TextKey, kPluginKinds.size()> kRootCaptions{
    &LanguageTable::RailPlugin,    &LanguageTable::TiePlugin,     &LanguageTable::GirderPlugin,
    &LanguageTable::PierPlugin,    &LanguageTable::LinePlugin,    &LanguageTable::PolePlugin,
    &LanguageTable::TrainPlugin,   &LanguageTable::StationPlugin, &LanguageTable::StructPlugin,
    &LanguageTable::SurfacePlugin, &LanguageTable::EnvPlugin,     &LanguageTable::SkinPlugin};

// To the user, the information windows of all the browsers are one.
struct SharedInfoWindow {
  // Cleared by the close box and set again by ShowProperties.
  bool wanted = true;
  // Points into the browser that was activated last, and is null until the first activation.
  const CWindow* last = nullptr;
} Information;

}  // namespace

CPluginTreeMode::CPluginTreeMode(PluginKind kind) : kind_(kind) {
  directoryWindow_.shown = false;
  if (!PluginViewerActive) CreateTree();
  CreateInfoWindow();
  // One global handler serves all browsers. It is static and looks up its browser on each call, so
  // it holds no pointer to this object.
  OnPluginSelected = ShowInformation;
}

// Information.last may point at the window that dies here, so the record goes back to its
// defaults.
CPluginTreeMode::~CPluginTreeMode() { Information = {}; }

void CPluginTreeMode::CreateTree() {
  // The kind serves as the index, so kRootCaptions must keep the order of PluginKind.
  tree_.Create(0, 32, ScreenWidth, ScreenHeight - 32, LanguageTexts.*kRootCaptions[static_cast<int>(kind_)],
               &root_, &directoryList_, this);
  const int width = 6 * ScreenWidth / 10;
  directoryWindow_.Create(4 * ScreenWidth / 10 - 80, 48, width, ScreenHeight - 64,
                          LanguageTexts.DirectoryList, &root_, true);
  directoryWindow_.closeBox.onClick = [this] { directoryWindow_.shown = false; };
  // The margins must match those of the list's creation below: 16 in width and 32 in height, the
  // latter being 96 - 64 there.
  directoryWindow_.SetSizeLimits(128, 128, ScreenWidth, ScreenHeight,
                                 [this](int w, int h) { directoryList_.SetSize(w - 16, h - 32); });
  directoryList_.Create(8, 24, width - 16, ScreenHeight - 96, &directoryWindow_,
                        [this](PluginTreeItem& plugin) { return GetPopup(plugin); });
}

void CPluginTreeMode::CreateInfoWindow() {
  infoWindow_.Create(ScreenWidth - 336, 48, 256, 96, LanguageTexts.PluginInfo, &root_, true);
  infoWindow_.closeBox.onClick = [] { Information.wanted = false; };
  // The button sits just below the window's own area. At 256 by 96 it gets x = 184 and y = 100,
  // and being 64 wide it ends 8 short of the right edge.
  infoWindow_.SetSizeLimits(64, 64, ScreenWidth, ScreenHeight, [this](int w, int h) {
    infoText_.SetSize(w - 16, h - 32);
    addButton_.x = w - 72;
    addButton_.y = h + 4;
  });
  infoText_.Create(8, 20, 240, 64, &infoWindow_);
}

void CPluginTreeMode::CreateAddButton(CCommand command) {
  addButton_.Create(0, 0, 64, 16, LanguageTexts.Add, &infoWindow_, std::move(command));
  // The size stays the same. The call is there for the resize callback, which is what gives the
  // new button its place.
  infoWindow_.SetSize(infoWindow_.w, infoWindow_.h);
}

// The text goes to the browser of the plugin's own kind, which need not be the active one. The
// type name must belong to a known kind, since the result of the lookup is dereferenced unchecked.
// Without such a browser the text is dropped.
void CPluginTreeMode::ShowInformation(const CPlugin& plugin, const std::string& text) {
  const ModeId id = BrowserOf(*FindPluginKind(plugin.GetTypeName()));
  if (auto* const browser = FindMode<CPluginTreeMode>(id)) browser->infoText_.SetText(text);
}

void CPluginTreeMode::ReadSettings(DataReader* in) {
  CPluginList& plugins = PluginsOf(kind_);
  const auto find = [&](const std::string& typeName, const std::string& name) -> PluginTreeItem* {
    return typeName == plugins.GetTypeName() ? plugins.Find(name, WithBody::No)
                                             : FindOtherPlugin(typeName, name);
  };
  // With no stored settings the tree is not read, but it still receives the type's plugins below.
  if (in) tree_.Read(*in, plugins.GetTypeName(), ConfigVersion, find);
  plugins.AddToTree(tree_);
}

void CPluginTreeMode::WriteSettings(DataWriter& out) { tree_.Write(out, PluginsOf(kind_).GetTypeName()); }

void CPluginTreeMode::ShowCurrentPlugin() { tree_.SelectPlugin(GetCurrentPlugin(kind_)); }

void CPluginTreeMode::OnActivate() {
  // The first browser to be activated finds no predecessor and keeps the place it was created
  // with.
  if (const CWindow* const last = std::exchange(Information.last, &infoWindow_)) {
    infoWindow_.x = last->x;
    infoWindow_.y = last->y;
    infoWindow_.SetSize(last->w, last->h);
  }
  // The viewer has no tree, because the constructor skipped CreateTree.
  if (PluginViewerActive) return;
  tree_.Activate(false);
  ShowCurrentPlugin();
}

void CPluginTreeMode::OnFrame() {
  // The shortcut uses up the frame: HandleInput does not run in it.
  if (IsCtrlDown() && IsKeyPressed(Key::S)) {
    CurrentSettings.shadow = !CurrentSettings.shadow;
  } else {
    HandleInput();
  }
}

void CPluginTreeMode::DrawContent() {
  infoWindow_.shown = Information.wanted && PreviewPluginSelected && !directoryWindow_.shown;
}

void CPluginTreeMode::BeginModeMenu() {
  menu_.Clear();
  menu_.AddItem(LanguageTexts.Properties, [this] { ShowProperties(); });
}

void CPluginTreeMode::ShowProperties() {
  // DrawContent would hide the information window again while the directory window is open.
  if (directoryWindow_.shown) return;
  Information.wanted = infoWindow_.shown = true;
  infoText_.Activate(false);
}

}  // namespace maravel
