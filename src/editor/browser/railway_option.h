// The window that says what the track-laying tool builds, shared by that tool and the six browsers of track
// parts. CurrentRailwayOptions always holds what it shows.
#pragma once

#include <array>
#include <memory>

#include "layout/view/camera.h"
#include "plugintypes/plugin_lists.h"
#include "plugintypes/track/railway_options.h"
#include "plugintypes/track/track_plugins.h"
#include "ui/edit_ctrl.h"
#include "ui/labels.h"
#include "ui/popup_menu.h"
#include "ui/window.h"

namespace maravel {

class DataWriter;

struct TrackPartOption {
  // "RailCheck" and the like.
  std::string Key(std::string_view suffix) const {
    return std::string(PluginsOf(kind).GetTypeName()).append(suffix);
  }

  PluginKind kind;
  bool RailwayOptions::*check;
};

inline constexpr std::array<TrackPartOption, 6> kTrackParts{{
    {PluginKind::Rail, &RailwayOptions::rail},
    {PluginKind::Tie, &RailwayOptions::tie},
    {PluginKind::Girder, &RailwayOptions::girder},
    {PluginKind::Pier, &RailwayOptions::pier},
    {PluginKind::Line, &RailwayOptions::line},
    {PluginKind::Pole, &RailwayOptions::pole},
}};

// The user may drag the window to another place in each.
enum class RailwayOptionContext { Browsing, Building };

// It opens the menu of plugin sets and runs its boxes by itself. Its close box leaves the mode.
class RailwayOptionWindow final : public CWindow {
 public:
  RailwayOptionWindow();

  // On a mode's activation: moves under its root and to the context's place, and turns opaque.
  void SwitchContext(RailwayOptionContext context, CControl& root);
  void Show(const RailwayOptions& options);

  bool ProcessInput() override;

  CCamera previewCamera;  // The browsers all show the same track, and share the view of it.

 private:
  void Publish() const;

  CPushButton settings_;
  CPopupMenu setMenu_;
  CLabel partsLabel_, multiTrackLabel_, countLabel_, intervalLabel_;
  std::array<CCheckBox, 9> checks_;
  CEditCtrl count_, interval_;

  std::array<Point, 2> places_;  // By context.
  RailwayOptionContext context_ = RailwayOptionContext::Browsing;
};

// It lives for as long as the modes do.
inline std::unique_ptr<RailwayOptionWindow> RailwayOption;
void CreateRailwayOptionWindow();

// Without a range check. The interval is shown, and kept, to two decimals.
void SetRailwayOption(const RailwayOptions& options);
// Brings the two typed numbers into range, and gives the tracks to lay: one, unless several are enabled.
TrackBundle ValidateRailwayOption();

// From EnableCant to TrackInterval, as Config.txt and the plugin sets hold them. Written in range.
void ReadLayingOptions(DataReader& in, RailwayOptions& options);
void WriteLayingOptions(DataWriter& out, const RailwayOptions& options);

// The RailwayMode block of Config.txt.
void ReadRailwayMode(DataReader& in);
void WriteRailwayMode(DataWriter& out);

}  // namespace maravel
