// The plugin of each type that the editors build with and the previews show. The lists own them; each is
// null until one has been chosen.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace maravel {

class CEnvPlugin;
class CGirderPlugin;
class CLinePlugin;
class CPierPlugin;
class CPlugin;
class CPolePlugin;
class CRailPlugin;
class CSkinPlugin;
class CStationPlugin;
class CStructPlugin;
class CSurfacePlugin;
class CTiePlugin;
class CTrainPlugin;

inline CRailPlugin* CurrentRailPlugin = nullptr;
inline CTiePlugin* CurrentTiePlugin = nullptr;
inline CGirderPlugin* CurrentGirderPlugin = nullptr;
inline CPierPlugin* CurrentPierPlugin = nullptr;
inline CLinePlugin* CurrentLinePlugin = nullptr;
inline CPolePlugin* CurrentPolePlugin = nullptr;
inline CTrainPlugin* CurrentTrainPlugin = nullptr;
inline CStationPlugin* CurrentStationPlugin = nullptr;
inline CStructPlugin* CurrentStructPlugin = nullptr;
inline CSurfacePlugin* CurrentSurfacePlugin = nullptr;
inline CEnvPlugin* CurrentEnvPlugin = nullptr;
inline CSkinPlugin* CurrentSkin = nullptr;

// The ground and the sky of new scenes. They are chosen at start-up, whatever is browsed afterwards.
inline CSurfacePlugin* DefaultSurfacePlugin = nullptr;
inline CEnvPlugin* DefaultEnvPlugin = nullptr;

// Hears of every Select. The editor sets it, and hands the text to the browser of the plugin's type.
inline std::function<void(const CPlugin& plugin, const std::string& infoText)> OnPluginSelected;

// How every Select ends: turns the previews on and shows the plugin's information. `details` stands between
// the author and the description, and each of its lines begins with a line break.
void AnnounceSelection(const CPlugin& plugin, std::string_view details = {});

}  // namespace maravel
