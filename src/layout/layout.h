// The document: everything that a layout file holds. It keeps the clock and the wind, owns the scenes, the
// train groups and the warps between scenes, and steps and draws them. layout_file.h loads and saves it.
#pragma once

#include <memory>
#include <span>

#include "layout/clock.h"
#include "layout/track/warp_list.h"
#include "layout/train/occupancy.h"
#include "layout/wind.h"
#include "plugin/objects/pick_query.h"

namespace maravel {

class CElementInst;
class CListView;
class CPlatform;
class CSurfacePlugin;
class CTrainGroup;
class LayoutReader;
class LayoutWriter;

// The LayoutInfo block, and the version in the header before it.
struct LayoutInfo {
  float version = 0;
  std::string date, note;
};

class CLayout {
 public:
  enum class Content {
    None,     // To be loaded into.
    Initial,  // One empty train group, and one scene of the default Surface and Env plugins.
  };

  static constexpr int kAsSpeedAsks = -1;

  // Becomes CurrentLayout. Destroy the old one first: the two would share the current scene, group and ids.
  explicit CLayout(Content content);
  CLayout(const CLayout&) = delete;
  CLayout& operator=(const CLayout&) = delete;
  ~CLayout();

  // In a network session it takes only the steps that all members allow.
  void Step(int steps = kAsSpeedAsks);
  // Begins the frame and draws the current scene through the view that has been set. The caller ends it.
  void Draw(bool showWarps);

  const LayoutClock& Clock() const { return clock_; }
  std::string GetDateCaption() const { return clock_.GetDateCaption(); }
  // Steps since the layout was made or loaded: the tick of a network session.
  int FrameCounter() const { return frameCounter_; }

  // Train groups. Each knows its position in the list as its number.

  const std::vector<std::unique_ptr<CTrainGroup>>& TrainGroups() const { return groups_; }
  int TrainGroupCount() const { return static_cast<int>(groups_.size()); }
  CTrainGroup* GetTrainGroupByIndex(int index) const;

  CTrainGroup& AddTrainGroup();
  CTrainGroup& InsertTrainGroupAfter(const CTrainGroup& before, std::unique_ptr<CTrainGroup> group);
  // Its predecessor becomes the current group. A running group may call this for another.
  void RemoveTrainGroup(const CTrainGroup* group);
  // Afterwards the group that stood at `from` stands at `to`.
  void MoveTrainGroup(int from, int to);
  void NextTrainGroup(bool backward);

  // Name, cars, and whether it is on the track. A row's data is its `CTrainGroup*`.
  void FillTrainGroupList(CListView& view) const;
  // The same, but the last column tells whether the group has routines of its own there.
  void FillTrainGroupListMarked(CListView& view, const CElementInst& routines) const;

  void ClearPlatformRefs(const CPlatform* platform);

  // Runs a new PickQuery over the cars, stations and structures in the current scene.
  void PickPlacedModels(PickKind kind, Vector2 min, Vector2 max);

  // Scenes. There is always one.

  const std::vector<std::unique_ptr<CScene>>& Scenes() const { return scenes_; }
  int SceneCount() const { return static_cast<int>(scenes_.size()); }

  // Both change the current scene, and leave it to the caller to activate its camera.
  CScene& AddScene(CSurfacePlugin* surface);
  void RemoveScene(CScene& scene);
  void MoveScene(int from, int to);
  void NextScene(bool backward);

  // Name and ground. A row's data is its `CScene*`.
  void FillSceneList(CListView& view) const;

  WarpList& Warps() { return warps_; }
  const WarpList& Warps() const { return warps_; }

  // The whole text of a file. Reading, into a layout without content, throws CSynErr and fills
  // MissingPluginSet; unless one of them tells of a fault, Start then makes the layout ready to run.
  void Read(LayoutReader& in);
  void Start();
  void Write(LayoutWriter& out) const;

  std::string fileName;  // Empty until it is saved or loaded under a name.
  LayoutInfo info;

 private:
  void StepOnce();
  void RunTrainGroups();
  void PublishClock() const;
  void DrawModels();

  CScene& AppendScene(CSurfacePlugin* surface, const std::string& name);
  void Renumber();

  void ReadLists(LayoutReader& in);
  void ResolveLinks(LayoutReader& in);

  LayoutClock clock_;
  LayoutWind wind_;
  int frameCounter_ = 0;
  ObjectId savedCurrentScene_ = ObjectId::None;

  // Each of these points into those before it, and so is destroyed before them.
  std::vector<std::unique_ptr<CScene>> scenes_;
  WarpList warps_;
  std::vector<std::unique_ptr<CTrainGroup>> groups_;
  TrainTrackObserver trainObserver_;
};

// The one that exists. Whoever made it owns it.
inline CLayout* CurrentLayout = nullptr;

// The group that the train modes and the cab camera work on, if any.
inline CTrainGroup* CurrentTrainGroup = nullptr;

}  // namespace maravel
