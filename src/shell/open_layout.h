// Owns CurrentLayout. Whatever replaces it goes through here, and must then make a mode current, or be in
// one that holds nothing of the old layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace maravel {

// One empty consist and one scene, with the simulation's default settings.
void StartNewLayout();

// The text of a layout file, and the name to save it under. A fault in it ends the program.
void ReplaceLayout(const std::string& text, std::string fileName);

// For a session, which must not be able to end the program, and whose members must all run the plugins that
// the layout names: a layout that needs a stand-in is refused too. A download has no name. After a fault,
// whose message it gives, the open layout is a copy of the one before.
[[nodiscard]] std::optional<std::string> TryReplaceLayout(const std::string& text, std::string fileName = {});

// A file of the Layout directory. When it cannot be read, the open layout stays and nothing is shown.
bool OpenLayoutFile(const std::string& fileName);

// For shutdown, before the plugins go.
void CloseLayout();

}  // namespace maravel
