// How the program was started: where it lies, its switches, and the plugin that it is to view.
#pragma once

#include "platform/system/files.h"

namespace maravel {

// Holds the executable, the plugins, the settings and the user's layouts.
inline Path ProgramDirectory;

// The definition file named on the command line; empty unless the program runs as a viewer.
inline Path PluginViewerFile;

// Takes the arguments after the program's name, and finds PluginViewerFile among them.
void SetCommandLine(std::vector<std::string> arguments);

// Without regard to case: "-dbf", "-win", "-2nd", "/3ds", "/fx", "-voodoo".
bool HasSwitch(std::string_view name);

}  // namespace maravel
