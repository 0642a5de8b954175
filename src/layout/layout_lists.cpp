// A layout's lists of train groups and scenes.

#include <algorithm>

#include "foundation/data/language.h"
#include "layout/layout.h"
#include "layout/scene/scene.h"
#include "layout/train/rail_blocks.h"
#include "layout/train/train_group.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/model/surface_plugin.h"
#include "ui/list_view.h"

namespace maravel {
namespace {

// The objects stay at their addresses while the list grows or is reordered, so pointers such as
// CurrentTrainGroup outlast a move.
template <class T>
using Owners = std::vector<std::unique_ptr<T>>;

// The size of the list for what is not in it.
template <class T>
std::size_t PositionOf(const Owners<T>& list, const T* item) {
  // Addresses are compared, not followed, so null is a valid item to ask for.
  return static_cast<std::size_t>(std::ranges::find(list, item, &std::unique_ptr<T>::get) - list.begin());
}

// Gives what becomes current in its place: the one before it, or else the new first.
template <class T>
T* Erase(Owners<T>& list, std::size_t position) {
  std::unique_ptr<T> leaving;  // It is destroyed once the list is whole again.
  if (position < list.size()) {
    leaving = std::move(list[position]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
  }
  // From a, b, c, removing b at 1 gives index 0, a; removing a gives index 0 too, now b. A
  // position equal to the size removes nothing and gives the last.
  return list.empty() ? nullptr : list[std::max<std::size_t>(position, 1) - 1].get();
}

template <class T>
void Move(Owners<T>& list, int from, int to) {
  if (std::min(from, to) < 0 || std::max(from, to) >= std::ssize(list)) return;
  std::unique_ptr<T> moved = std::move(list[from]);
  list.erase(list.begin() + from);
  // `to` counts in the list without the moved item, so both directions work alike: in a, b, c, d,
  // moving 0 to 2 first leaves b, c, d, then gives b, c, a, d.
  list.insert(list.begin() + to, std::move(moved));
}

// Round the ends. From none, it is the first or the last.
template <class T>
T* Neighbour(const Owners<T>& list, const T* current, bool backward) {
  // The list must not be empty. An absent `current` has the size as its position, which yields the
  // last item backward and, as size + 1 is out of range, the first one forward.
  const std::size_t position = PositionOf(list, current);
  if (backward) return list[(position > 0 ? position : list.size()) - 1].get();
  return list[position + 1 < list.size() ? position + 1 : 0].get();
}

void ShowRow(CListView& view, int index) {
  view.Select(index);
  view.EnsureVisible(index);
}

}  // namespace

// Numbers and indexes serve as positions in the lists and as rows in the views, so each change to
// either list has to be followed by this.
void CLayout::Renumber() {
  for (int i = 0; i < TrainGroupCount(); ++i) groups_[i]->number = i;
  for (int i = 0; i < SceneCount(); ++i) scenes_[i]->index = i;
}

CTrainGroup* CLayout::GetTrainGroupByIndex(int index) const {
  // The null past the end is what stops the loop in RunTrainGroups.
  return index >= 0 && index < TrainGroupCount() ? groups_[index].get() : nullptr;
}

CTrainGroup& CLayout::AddTrainGroup() {
  groups_.push_back(std::make_unique<CTrainGroup>(LanguageTexts.NewConsist));
  Renumber();
  return *groups_.back();
}

CTrainGroup& CLayout::InsertTrainGroupAfter(const CTrainGroup& before, std::unique_ptr<CTrainGroup> group) {
  // Relies on the number of `before` being up to date, and on that group being in this layout.
  CTrainGroup& inserted = **groups_.insert(groups_.begin() + before.number + 1, std::move(group));
  Renumber();
  return inserted;
}

void CLayout::RemoveTrainGroup(const CTrainGroup* group) {
  const std::size_t position = PositionOf(groups_, group);
  if (position < groups_.size()) {
    // The group is stopped and its holders forget it while it still exists; after Erase `group`
    // points to nothing.
    groups_[position]->Stop();
    ForgetRailBlockHolder(*group);
    for (const auto& scene : scenes_) scene->ForgetTrainGroup(group);
  }
  // This happens for a group that is not in the list too: nothing is removed, but the last group
  // becomes current.
  CurrentTrainGroup = Erase(groups_, position);
  Renumber();
}

void CLayout::MoveTrainGroup(int from, int to) {
  Move(groups_, from, to);
  Renumber();
}

void CLayout::NextTrainGroup(bool backward) {
  if (!groups_.empty()) CurrentTrainGroup = Neighbour(groups_, CurrentTrainGroup, backward);
}

void CLayout::FillTrainGroupList(CListView& view) const {
  view.Clear();
  for (const auto& group : groups_) group->UpdateRow(view.AddTextItem({}, group.get()));
  // Rows are added in list order, so the group's number is its row.
  if (CurrentTrainGroup) ShowRow(view, CurrentTrainGroup->number);
}

void CLayout::FillTrainGroupListMarked(CListView& view, const CElementInst& routines) const {
  FillTrainGroupList(view);
  for (const auto& group : groups_) {
    // Replaces what UpdateRow put in the last column. A group whose own list has useDefault set
    // reads as default here.
    view.GetItem(group->number)->columns.back() =
        routines.UsesOwnList(group.get()) ? LanguageTexts.IndividualSetting : LanguageTexts.Default;
  }
}

void CLayout::ClearPlatformRefs(const CPlatform* platform) {
  for (const auto& group : groups_) group->ForgetPlatform(platform);
}

CScene& CLayout::AppendScene(CSurfacePlugin* surface, const std::string& name) {
  scenes_.push_back(std::make_unique<CScene>(surface, DefaultEnvPlugin, name));
  // The new scene is not made current; that is left to the callers.
  Renumber();
  return *scenes_.back();
}

CScene& CLayout::AddScene(CSurfacePlugin* surface) {
  CScene& scene = AppendScene(surface, LanguageTexts.NewScene);
  scene.MakeCurrent(ActivateCamera::No);
  return scene;
}

void CLayout::RemoveScene(CScene& scene) {
  scene.DetachContents();
  for (CRailWay& warp : warps_.Warps()) {
    // A warp matters if either of its ends lies in the scene, so it is passed over only when both
    // lie elsewhere.
    if (warp.Connector(0).GetScene() != &scene && warp.Connector(1).GetScene() != &scene) continue;
    // Both ends are stopped, also the one in the scene that stays, before the warp under the
    // trains is deleted.
    for (const int end : {0, 1}) StopUser(warp.Connector(end));
    StopGroups(warp);
  }
  // Has to come before Erase, which destroys the scene and its track.
  warps_.DeleteInto(scene.Track());

  CScene* successor = Erase(scenes_, PositionOf(scenes_, &scene));
  // Removing the last scene puts a fresh one in its place, as CurrentScene must always have
  // something to point to.
  if (!successor) successor = &AppendScene(DefaultSurfacePlugin, LanguageTexts.InitialScene);
  Renumber();
  successor->MakeCurrent(ActivateCamera::No);
}

void CLayout::MoveScene(int from, int to) {
  Move(scenes_, from, to);
  Renumber();
}

void CLayout::NextScene(bool backward) {
  CScene* const next = Neighbour(scenes_, CurrentScene, backward);
  // With a single scene the neighbour is the scene itself, and its camera is not activated again.
  if (next != CurrentScene) next->MakeCurrent(ActivateCamera::Yes);
}

void CLayout::FillSceneList(CListView& view) const {
  view.Clear();
  for (const auto& scene : scenes_) {
    const CSurfacePlugin* const ground = scene->SurfacePlugin();
    view.AddTextItem({scene->name, ground ? ground->PluginName() : std::string()}, scene.get());
  }
  ShowRow(view, CurrentScene->index);
}

}  // namespace maravel
