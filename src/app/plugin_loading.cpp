/*
 * Fills the plugin lists in one of two ways. LoadPlugins runs the table of stages, painting the
 * name of each before its work starts. LoadViewedPlugin finds the kind of a single file from its
 * name and adds a sky and a skin from the stock if the file does not supply them. Both go through
 * the shared lists of PluginsOf, and Require ends the program where a needed kind has no plugin.
 */
#include "app/plugin_loading.h"

#include <algorithm>

#include "app/loading_screen.h"
#include "editor/browser/plugin_set.h"
#include "editor/train/train_template.h"
#include "foundation/core/boxes.h"
#include "foundation/core/command_line.h"
#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/device/frame_timer.h"
#include "foundation/device/main_window.h"
#include "platform/system/clock.h"
#include "platform/system/code_page.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/environment/env_plugin.h"
#include "plugintypes/model/surface_plugin.h"
#include "plugintypes/skin_plugin.h"
#include "shell/selected_plugins.h"

namespace maravel {
namespace {

using enum PluginKind;

// The cast is unchecked, so the caller must name the class that belongs to the kind it loaded.
// Callers use the result at once, which relies on FatalBox not coming back.
template <class Plugin>
Plugin* Require(CPlugin* plugin, const std::string& complaint) {
  if (!plugin) FatalBox("%s", complaint);
  return static_cast<Plugin*>(plugin);
}

// Loads the list. Gives the preferred plugin, else the one that the user had selected, else any.
CPlugin* LoadList(PluginKind kind, std::string_view preferred = {}) {
  // For surfaces the order is "Default", then the name the user had selected, then the first
  // loadable one. The result is null when the list has nothing loadable.
  CPluginList& list = PluginsOf(kind);
  list.LoadAll();
  for (const std::string_view name :
       {preferred, std::string_view(SelectedPluginNames[static_cast<int>(kind)])}) {
    if (CPlugin* const plugin = list.Find(name)) return plugin;
  }
  return list.FirstLoadable();
}

// The kind is a template parameter, so that Load<Rail> is a plain function the table of stages can
// point to. A null result is passed on, as these kinds may be left without a plugin.
template <PluginKind kKind>
void Load() {
  SetCurrentPlugin(kKind, LoadList(kKind));
}

void LoadSurfaces() {
  DefaultSurfacePlugin =
      Require<CSurfacePlugin>(LoadList(Surface, "Default"), LanguageTexts.NoSurfaceAvailable);
}

void LoadEnvs() {
  DefaultEnvPlugin = Require<CEnvPlugin>(LoadList(Env, "Default"), LanguageTexts.NoEnvAvailable);
}

void LoadSkins() { Require<CSkinPlugin>(LoadList(Skin), LanguageTexts.NoSkinAvailable)->Select(); }

// The screen stays black while a display that has changed its mode settles. Compiling shaders fills the time.
void LetDisplaySettle() {
  constexpr std::uint32_t kMilliseconds = 500;
  const std::uint32_t start = GetMilliseconds();
  ApplyTextureFilter();
  Device->WarmUp();
  // Waits for the rest of the half second: after 180 ms of work 320 ms remain, after 700 ms none.
  // The numbers are unsigned, so without the min a long warm-up would wrap round to an enormous
  // wait.
  WaitMilliseconds(kMilliseconds - std::min(GetMilliseconds() - start, kMilliseconds));
}

struct Stage {
  std::string_view name;
  void (*load)();
};
// The order matters. Track parts are loaded before the stations whose platforms may name them. The
// number of rows also sets the scale of the progress bar.
constexpr Stage kStages[] = {
    {"Rail", Load<Rail>},
    {"Tie", Load<Tie>},
    {"Girder", Load<Girder>},
    {"Pier", Load<Pier>},
    {"Line", Load<Line>},
    {"Pole", Load<Pole>},
    {"RailwayPluginSet", [] { RailwayPluginSets.Load(); }},
    {"Train", Load<Train>},
    {"TrainGroupTemplate", [] { TrainGroupTemplates.Load(); }},
    {"Station", Load<Station>},
    {"Struct", Load<Struct>},
    {"Surface", LoadSurfaces},
    {"Env", LoadEnvs},
    {"Skin", LoadSkins},
    {"Layout", [] {}},  // The file mode loads it, while this name stays on the screen.
};

// By the name of the file alone, so that it may lie anywhere.
std::optional<PluginKind> LoadDefinition(const Path& file) {
  const std::string name = PathText(file.filename());
  for (const PluginKind kind : kPluginKinds) {
    CPluginList& list = PluginsOf(kind);
    // The older file name marks a first edition plugin, the current name a second edition one.
    // Case is ignored in both.
    const bool first = EqualsNoCase(name, list.GetOldFileName());
    if (!first && !EqualsNoCase(name, list.GetFileName())) continue;
    if (kind == Station) {  // Its platforms may name the installed track parts.
      for (const PluginKind part : {Rail, Tie, Girder, Pier, Line, Pole}) PluginsOf(part).LoadAll();
    }
    const bool read =
        list.LoadOne(file, PathText(file.parent_path()), first ? Edition::First : Edition::Second);
    // A file that matches by name but yields no loadable plugin does not end the search; the
    // remaining kinds are still tried.
    if (read && list.FirstLoadable()) return kind;
  }
  return std::nullopt;
}

// When the viewed plugin is itself of this kind, its list already holds it and the stock is left
// alone. The result can still be null, which the callers pass to Require.
CPlugin* ViewedOrStock(PluginKind kind) {
  CPluginList& list = PluginsOf(kind);
  if (CPlugin* const viewed = list.FirstLoadable()) return viewed;
  const std::string name =
      Format("%s\\%s\\%s", list.GetTypeName(), list.GetDefaultName(), list.GetFileName());
  list.LoadOne(ResolvePath(ProgramDirectory, name), list.GetDefaultName(), Edition::Second);
  return list.FirstLoadable();
}

}  // namespace

void LoadPlugins() {
  LoadingScreen screen(std::size(kStages));
  LetDisplaySettle();
  for (const auto& [name, load] : kStages) {
    // Painted before the load, which blocks, so the name on the screen is that of the work in
    // progress.
    screen.LoadingScreenFrame(name);
    load();
  }
}

void LoadViewedPlugin() {
  const Path file = ProgramDirectory / PluginViewerFile;  // As the list will read it.
  if (!FileExists(file) || IsDirectory(file)) FatalBox("%s: %s", LanguageTexts.NoSuchFile, PathText(file));
  // Must come before the two ViewedOrStock calls, which look in the lists it fills.
  ViewerPluginType = LoadDefinition(PluginViewerFile);
  if (!ViewerPluginType)
    FatalBox("%s: %s", LanguageTexts.InvalidPluginType, PathText(PluginViewerFile.filename()));
  PluginViewerActive = true;
  SetMainWindowTitle(Format("%s - Plugin Viewer Mode", kProgramTitle));
  Require<CEnvPlugin>(ViewedOrStock(Env), LanguageTexts.NoEnvAvailable)->MakeCurrent();
  Require<CSkinPlugin>(ViewedOrStock(Skin), LanguageTexts.NoSkinAvailable)->Select();
}

}  // namespace maravel
