// A plugin's model that stands in a layout: a structure, a station, a scene's ground or a car. It adds to
// what plugins know of an instance its share of the file, and what the modes ask of a picked model.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "layout/stand_in_names.h"
#include "plugin/model_instance.h"

namespace maravel {

class CPluginList;
class CTrainGroup;
class DataReader;
class DataWriter;

enum class WithPose : bool { No, Yes };

// One without a plugin is inert: it is kept and saved, but neither stepped, drawn nor picked.
class CPlacedModel : public ModelInstance {
 public:
  virtual CTrainGroup* GetTrainGroup() const { return nullptr; }

  // Every frame while it is the picked model: its status text, and the keys that it answers.
  virtual void DrawInfo() {}
  virtual void OnDeleteKey() {}

  // One simulation step.
  void MakeCurrent();

  // `Key = "name";`. A model whose plugin does not load keeps the name, for the day when it does again.
  void ReadPlugin(DataReader& in, std::string_view key, CPluginList& list);
  std::string_view SavedPluginName() const;

  // From SwitchNum to the last ParticleState, after ReadPlugin.
  void ReadCommon(DataReader& in, WithPose pose);
  void WriteCommon(DataWriter& out, WithPose pose) const;

  // The blinking box around a picked object.
  static void DrawHighlight(const CFrame& frame);

 protected:
  virtual void Update() {}

 private:
  std::string unloadedPluginName_;
  StandInNames standInNames_;
  // The switches and running states that the file gave for the plugin that a stand-in shows; the stand-in's
  // own mean nothing to it.
  std::optional<InstanceState> readState_;
};

}  // namespace maravel
