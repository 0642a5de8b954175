// The look and sound of the interface as a plugin: a SkinStyle for the widgets, the background of the
// panels, and the marker models that the editors draw into the scene.
#pragma once

#include "foundation/draw/frame.h"
#include "plugin/model_attribute.h"
#include "plugin/plugin.h"
#include "ui/skin_style.h"

namespace maravel {

// The current skin's models at their scales. Whoever draws one places it first.
struct SkinMarkerFrames {
  CFrame arrow;    // The track-laying cursor.
  CFrame link;     // An end that new track can join.
  CFrame segment;  // The end of a rail way.
  std::array<CFrame, 2> compass;
  CFrame windDirection;
};

inline SkinMarkerFrames SkinMarkers;

// Its sounds are played with PlaySkinSound.
class CSkinPlugin final : public CPlugin {
 public:
  static constexpr PluginType kType{"Skin", "Skin2.txt", "Basic_Azure"};

  explicit CSkinPlugin(std::string directoryName) : CPlugin(kType, std::move(directoryName)) {}
  ~CSkinPlugin() override;

  void Select() override;

  // In the place of BeginFrame, for a panel; dimmed unless `full`. The caller has turned lighting and the
  // depth test off. False when the frame could not be begun.
  bool DrawBackground(bool full) const;

  // Resets the compass and wind markers, to their own scales times `factor`.
  void ScaleModels(float factor) const;

 private:
  struct Marker : ScaledMesh {
    void PutInto(CFrame& frame, float factor = 1) const { frame.SetMesh(mesh.get(), {}, scale * factor); }

    std::string fileName;
  };

  bool LoadBody(DataReader& in) override;
  void ReadMarkers(DataReader& in);

  SkinStyle style_;
  Marker arrow_, link_, segment_, windDirection_;
  std::array<Marker, 2> compass_;
};

}  // namespace maravel
