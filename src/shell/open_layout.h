// Owns CurrentLayout. Whatever replaces it goes through here, and must then make a mode current, or be in
// one that holds nothing of the old layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "layout/layout_file.h"

namespace maravel {

// One empty consist and one scene, with the simulation's default settings.
void StartNewLayout();

// The text of a layout file, and the name to save it under. A fault in it ends the program.
void ReplaceLayout(const std::string& text, std::string fileName);

// For what must not be able to end the program. A session's members must all run the plugins that the layout
// names, and so refuse a layout that needs a stand-in. A download and a snapshot have no name. After a fault
// the open layout is a copy of the one before.
[[nodiscard]] std::optional<LayoutFault> TryReplaceLayout(const std::string& text, StandIns standIns,
                                                          std::string fileName = {});

// "The file could not be opened." with the reason under it, in a box that has the file's name as its title.
void ShowCannotOpen(const LayoutFault& fault, std::string_view fileName);

// The text of a file of the Layout directory; nothing when it cannot be read, and a box says why.
std::optional<std::string> ReadLayoutOrExplain(const std::string& fileName);

// A file of the Layout directory. When it cannot be read or holds a fault, the open layout stays and a box
// says why. Plugins that stand-ins show are named in a box, and listed in LackPlugin.txt.
bool OpenLayoutFile(const std::string& fileName);

// The layout that was open at the last exit. Nobody chose it now, so one that is there but does not open is
// reported and a new layout takes its place: a file that ends every start would keep the program from ever
// starting again. False in that case, as the file is still the user's last layout.
[[nodiscard]] bool OpenLastLayout(const std::string& fileName);

// For shutdown, before the plugins go.
void CloseLayout();

}  // namespace maravel
