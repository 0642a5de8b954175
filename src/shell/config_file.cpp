/*
 * Reads and writes Config.txt through one grammar: TransferSettings names each key once, and the
 * Reading or Writing passed to it decides which way the value goes. ReadConfig fills the settings
 * and keeps the text and the place it reached, so that ReadModeBlocks can go on from there once
 * the modes exist; it has to run first. TryWriteConfig puts the settings and the mode blocks into
 * one text in that same order. Its two callers differ in how they report a failure.
 */
#include "shell/config_file.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "foundation/core/boxes.h"
#include "foundation/core/command_line.h"
#include "foundation/core/format.h"
#include "foundation/core/log.h"
#include "foundation/core/settings.h"
#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "foundation/device/device.h"
#include "foundation/device/main_window.h"
#include "foundation/device/sound.h"
#include "shell/mode_registry.h"
#include "shell/selected_plugins.h"
#include "ui/modal_boxes.h"
#include "ui/skin_style.h"

namespace maravel {
namespace {

constexpr Point kViewerScreenSize{640, 480};
// In the order of the plugin kinds, because TransferSettings uses one index for this array and
// SelectedPluginNames. A name too many does not compile, but one too few would leave an empty key
// at the end.
constexpr std::array<std::string_view, kPluginKinds.size()> kPluginKeys{
    "Rail", "Tie", "Girder", "Pier", "Line", "Pole", "Train", "Station", "Struct", "Surface", "Env", "Skin"};

// The file, from ReadConfig until the modes have had their turn, and where their blocks begin in it.
std::optional<std::string> ConfigText;
// Why a Config.txt that is there could not be read. The user's settings are not in use, which they must
// learn.
std::string UnreadConfigReason;
// Points into the buffer of ConfigText, so it holds only until that text is changed or reset.
const char* ModeBlocks = nullptr;

Path ConfigPath() { return ResolvePath(ProgramDirectory, "Config.txt"); }

struct Reading {
  // A file of version 2.05 is asked for WindowShadow and ShowMap, which need 2.03, but not for the
  // Stereoscopy block, which needs 2.12.
  static bool Since(float version) { return ConfigVersion >= version; }
  void Begin(std::string_view block) { in.Begin(block); }
  void End() { in.End(); }

  template <class... T>
  void Key(std::string_view key, T&... values) {
    in.Read(key, values...);
  }
  // Preferred to the template above for a string, since a plain overload wins over an equally good
  // template. The next one does the same for the stereo method.
  void Key(std::string_view key, std::string& text) { text = in.Require<FreeText>(key).text; }
  // Any number above 0 means cross-eyed; 0 and negative numbers mean parallel.
  void Key(std::string_view key, StereoMethod& method) {
    method = in.Require<int>(key) > 0 ? StereoMethod::CrossEyed : StereoMethod::Parallel;
  }
  // A number out of range is pulled in, not refused: with a limit of 1000, 1500 becomes 1000 and
  // -3 becomes 0.
  void Metres(std::string_view key, float& metres, float most) {
    metres = std::clamp(in.Require<float>(key), 0.f, most);
  }

  DataReader& in;
};

// Has the same member functions as Reading, which is all that TransferSettings asks of a
// direction. A member used there must exist in both.
struct Writing {
  // The file is written whole in the present grammar, whatever version was read.
  static bool Since(float) { return true; }
  void Begin(std::string_view block) { out.Begin(block); }
  void End() { out.End(); }

  template <class... T>
  void Key(std::string_view key, const T&... values) {
    out.Write(key, values...);
  }
  void Key(std::string_view key, StereoMethod method) { out.Write(key, static_cast<int>(method)); }
  // The limit matters only when reading; it is taken here so that both directions can be called
  // alike.
  void Metres(std::string_view key, float metres, float) { out.Write(key, Decimals{metres, 2}); }

  DataWriter& out;
};

// The grammar of the ConfigMode block, for both directions.
template <class Direction>
void TransferSettings(Direction file) {
  Settings& settings = CurrentSettings;
  file.Begin("ConfigMode");

  file.Begin("Interface");
  file.Key("HideTopPanel", settings.hideTopPanel);
  file.Key("HideRightPanel", settings.hideRightPanel);
  // Without the guard an older file would be asked for a key it never had. Skipped, the setting
  // keeps the default that ReadConfig gave it. A new key needs such a guard too.
  if (file.Since(2.03f)) file.Key("WindowShadow", settings.windowShadow);
  file.End();

  file.Begin("Device");
  file.Key("FullScreen", settings.fullScreen);
  file.Key("Resolution", settings.screenWidth, settings.screenHeight);
  file.Key("RailMipMap", NextMipMaps.rail);
  file.Key("TrainMipMap", NextMipMaps.train);
  file.Key("StructMipMap", NextMipMaps.structure);
  file.Key("SurfaceMipMap", NextMipMaps.surface);
  file.End();

  file.Begin("Accessory");
  file.Key("Compass", settings.compass);
  file.Key("WindMeter", settings.windMeter);
  if (file.Since(2.03f)) file.Key("ShowMap", settings.showMap);
  file.End();

  file.Begin("Effect");
  file.Key("Shadow", settings.shadow);
  file.Key("LinearFilter", settings.linearFilter);
  file.Key("EnvMap", settings.envMap);
  file.Key("SpecularLight", settings.specularLight);
  file.Key("SunLensFlare", settings.sunLensFlare);
  file.Key("SunWhiteout", settings.sunWhiteout);
  file.Key("MiscLensFlare", settings.miscLensFlare);
  file.Key("MiscParticle", settings.miscParticle);
  file.Key("Wind", settings.wind);
  file.End();

  file.Begin("Sound");
  file.Key("InterfaceSound", settings.interfaceSound);
  file.Key("RailSound", settings.railSound);
  file.Key("TrainSound", settings.trainSound);
  file.Key("StructSound", settings.structSound);
  file.Key("SurfaceSound", settings.surfaceSound);
  file.End();

  file.Begin("Misc");
  file.Key("UseUndo", settings.useUndo);
  file.End();

  if (file.Since(2.12f)) {
    file.Begin("Stereoscopy");
    file.Key("Enabled", settings.stereoscopy);
    file.Key("Method", settings.stereoMethod);
    file.Metres("Interval", settings.stereoInterval, kMaxStereoInterval);
    file.End();
  }

  file.Begin("SelectedPlugin");
  for (std::size_t kind = 0; kind < kPluginKeys.size(); ++kind) {
    file.Key(kPluginKeys[kind], SelectedPluginNames[kind]);
  }
  file.End();

  file.End();
}

// The reader gets the whole text and an offset, not just the tail, and the error is shown against
// the start of the same text.
template <class Read>
void ReadOrEnd(const char* position, Read read) {
  try {
    DataReader in(*ConfigText, static_cast<std::size_t>(position - ConfigText->c_str()));
    read(in);
  } catch (const CSynErr& error) {
    error.Show("\"Config.txt\"", ConfigText->c_str());
  }
}

// Called only from ReadConfig. What the panel changes later stays in NextMipMaps and reaches
// CurrentSettings in the next run, by way of the file.
void ApplyMipMapChoice() {
  CurrentSettings.railMipMap = NextMipMaps.rail;
  CurrentSettings.trainMipMap = NextMipMaps.train;
  CurrentSettings.structMipMap = NextMipMaps.structure;
  CurrentSettings.surfaceMipMap = NextMipMaps.surface;
}

// Says nothing when all of them are off already. The settings are saved as switched off, so the
// next start gives no warning unless the user has turned one on again.
void SwitchOffAndWarn(std::initializer_list<bool*> settings, std::string_view warning) {
  if (std::ranges::none_of(settings, [](const bool* on) { return *on; })) return;
  for (bool* const on : settings) *on = false;
  ShowMessage(warning, LanguageTexts.CompatibilityProblem);
}

}  // namespace

void ReadConfig() {
  // Everything gets its default before the file is looked at, so a missing file, or a key skipped
  // for its version, leaves a usable value. NextMipMaps copies from the fresh settings and must
  // come after them.
  Settings& settings = CurrentSettings = {};
  NextMipMaps = {settings.railMipMap, settings.trainMipMap, settings.structMipMap, settings.surfaceMipMap};
  SelectedPluginNames = DefaultPluginNames();
  ConfigVersion = kMaravelVersion;
  ConfigText = ReadFile(ConfigPath(), kMaxSettingsFileBytes);
  UnreadConfigReason.clear();
  // A file that is not there is an ordinary first start; only one that exists and cannot be read
  // is kept as a fault for ShowDeviceWarnings.
  if (!ConfigText && FileExists(ConfigPath())) {
    UnreadConfigReason = SystemErrorText();
    Log("Config.txt cannot be read; the defaults are used: %s\n", UnreadConfigReason);
  }
  if (ConfigText && ConfigText->empty()) ConfigText.reset();  // It held no setting to lose.
  if (ConfigText) {
    ReadOrEnd(ConfigText->c_str(), [](DataReader& in) {
      // The version has to be set before TransferSettings runs, because its Since guards compare
      // with it.
      ConfigVersion = in.Header("Config", std::numeric_limits<float>::lowest());
      TransferSettings(Reading{in});
      ModeBlocks = in.Cursor();
    });
  }
  // Reading fills only NextMipMaps, so this has to follow it.
  ApplyMipMapChoice();
  // Unlike a size that this desktop cannot show, one that no desktop can is no choice to keep.
  if (settings.screenWidth < 1 || settings.screenHeight < 1) {
    Log("Resolution %d x %d: not a size; %d x %d instead.\n", settings.screenWidth, settings.screenHeight,
        kFallbackScreenSize.x, kFallbackScreenSize.y);
    settings.screenWidth = kFallbackScreenSize.x;
    settings.screenHeight = kFallbackScreenSize.y;
  }
  // Comes last, so that the viewer's size wins over the file's. With the text dropped,
  // ReadModeBlocks will hand the modes a null reader.
  if (!PluginViewerFile.empty()) {
    settings.screenWidth = kViewerScreenSize.x;
    settings.screenHeight = kViewerScreenSize.y;
    ConfigText.reset();
  }
}

// ModeBlocks is followed only while ConfigText is there. Resetting the text at the end frees it,
// and a second call would give the modes a null reader.
void ReadModeBlocks() {
  if (!ConfigText) return ReadModesConfig(nullptr);
  ReadOrEnd(ModeBlocks, [](DataReader& in) { ReadModesConfig(&in); });
  ConfigText.reset();
}

namespace {

// Why it could not be written; nothing when it was.
std::optional<std::string> TryWriteConfig() {
  // Must come before TransferSettings, which writes SelectedPluginNames as it finds them.
  StoreSelectedPluginNames();
  DataWriter out;
  out.Raw("/*\n *\tMaravel II Configuration Datafile\n */\n\n");
  out.Header("Config");
  TransferSettings(Writing{out});
  WriteModesConfig(out);

  if (WriteFileSafely(ConfigPath(), out.Text())) return std::nullopt;
  // Taken before logging, while the system's last error is still that of the write.
  std::string reason = SystemErrorText();
  Log("Config.txt could not be written: %s\n", reason);
  return reason;
}

}  // namespace

bool WriteConfig() { return !TryWriteConfig(); }

void WriteConfigAtExit() {
  if (const std::optional<std::string> reason = TryWriteConfig())
    ShowSystemMessage(LanguageTexts.SettingsNotSaved + '\n' + *reason, "Config.txt");
}

// Call it once the device and the sound have been set up, as it judges by HasStencil and
// SoundDevice.
void ShowDeviceWarnings() {
  if (!LanguageFault.empty()) {
    ReportToConsoleAndLog(LanguageFault);
    ShowMessage(LanguageFault, "Language.txt");
    PlaySkinSound(SkinSound::Error);
  }
  if (!UnreadConfigReason.empty()) {
    ShowMessage(LanguageTexts.SettingsNotRead + '\n' + UnreadConfigReason, "Config.txt");
    PlaySkinSound(SkinSound::Error);
  }
  Settings& settings = CurrentSettings;
  if (!HasStencil) SwitchOffAndWarn({&settings.shadow}, LanguageTexts.StencilBufferProblem);
  // One box covers the five sound settings, and it appears if at least one of them was on.
  if (!SoundDevice) {
    SwitchOffAndWarn({&settings.interfaceSound, &settings.railSound, &settings.trainSound,
                      &settings.structSound, &settings.surfaceSound},
                     LanguageTexts.DirectSoundProblem);
  }
}

}  // namespace maravel
