// Config.txt: the settings and the selected plugins, followed by a block for each mode that has one. It is
// read in two goes, because the window needs the settings and the modes need the window.
#pragma once

namespace maravel {

inline constexpr float kMaxStereoInterval = 1000;  // Metres.

// Of the file that was read. Keys that it is too old for keep their defaults.
inline float ConfigVersion = 0;

// The mip-map settings as the panel shows them and the file will hold them. Plugins load on first use, so
// CurrentSettings keeps those that the run began with.
struct MipMapChoice {
  bool rail, train, structure, surface;
};
inline MipMapChoice NextMipMaps{};

// Before the window is made: fills CurrentSettings and SelectedPluginNames, with the defaults when there is
// no file. In both, a fault in the file ends the program.
void ReadConfig();
// Once the modes exist: hands them the rest of the text. The plugin viewer does without.
void ReadModeBlocks();

// After a failure the old file is whole.
bool WriteConfig();

// At the end of the run, when no mode is left to show a box of its own: a failure is said in a box of the
// desktop, with its reason.
void WriteConfigAtExit();

// Switches off what this machine cannot do, and queues a box that says so. Before those, it queues one for
// a Language.txt or a Config.txt that could not be used.
void ShowDeviceWarnings();

}  // namespace maravel
