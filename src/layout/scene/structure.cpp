/*
 * Gives a placed model its passes through the plugin: animating, drawing and picking, along with
 * deletion and its part of the file. Each pass calls PreUpdate first, so that a derived class can
 * set the system switches for this instance before the plugin evaluates it. Picking then turns the
 * plugin's hit into the marked and selected flags.
 */
#include "layout/scene/structure.h"

#include "foundation/core/scoped_value.h"
#include "foundation/data/data_reader.h"
#include "foundation/data/language.h"
#include "foundation/device/input.h"
#include "layout/editing.h"
#include "layout/lockstep.h"
#include "layout/scene/scene.h"
#include "plugin/objects/highlight.h"
#include "plugintypes/model/struct_plugin.h"
#include "plugintypes/plugin_lists.h"
#include "ui/modal_boxes.h"
#include "ui/skin_style.h"

namespace maravel {

CStruct::CStruct(CScene& scene, CStructPlugin* structPlugin, const Pose& pose) : scene_(&scene) {
  SetPose(pose.position, pose.direction, pose.up);
  // The position comes before the plugin, and PoseInstance last, since it needs both. A scene
  // without a surface passes null and skips the posing.
  SetPlugin(structPlugin);
  if (structPlugin) structPlugin->PoseInstance(*this);
}

CStructPlugin* CStruct::StructPlugin() const { return static_cast<CStructPlugin*>(plugin); }

bool CStruct::IsEditableNow() const { return CurrentEditSubject == EditSubject::Structs; }

void CStruct::Update() {
  PreUpdate();
  if (plugin) StructPlugin()->AnimateInstance(*this);
}

void CStruct::Draw() {
  // The override lasts for this call alone, so the next model is not drawn with this one's
  // highlight.
  const ScopedValue highlight(OverrideMaterial, HighlightOf(*this));
  PreUpdate();
  if (plugin) StructPlugin()->RenderInstance(*this);
}

void CStruct::Pick(PickKind kind) {
  PickQuery.currentInstance = this;
  // Cleared for each model, so an earlier hit does not count here. Without a plugin it stays
  // false.
  PickQuery.hit = false;
  PreUpdate();
  if (plugin) StructPlugin()->TestPickInstance(*this);

  // While a box is drawn the selection is kept, and the mark is set or cleared by each new test.
  // Commit then works from that mark.
  if (kind == PickKind::Box) flags = (flags & kSelected) | (PickQuery.hit ? kMarked : 0);
  if (kind == PickKind::Commit) flags = CommitMark(flags);
  if (kind == PickKind::Point) flags &= kSelected;
  if (kind == PickKind::Ends) flags = 0;
  // The mark becomes the selection, and a model that was selected but not marked loses it.
  if (kind == PickKind::Marked) flags = flags & kMarked ? kSelected : 0;
}

void CStruct::OnDeleteKey() {
  if (TextEditingFlag || !IsKeyPressed(Key::Delete)) return;
  // Deleting is refused during a session, before any question is asked.
  if (ActiveSession) return PlaySkinSound(SkinSound::Error);
  // By the time of the answer, the structure may have gone with its layout.
  AskYesNo(DeleteQuestion(), LanguageTexts.Confirmation, false, [this, watch = Watch()] {
    if (watch.expired()) return;
    RecordUndo();
    // This destroys the structure itself, so nothing after it may touch a member, and the undo
    // step has to be recorded before it.
    DeleteFromScene();
  });
}

const std::string& CStruct::DeleteQuestion() const { return LanguageTexts.DeleteStructCfmMessage; }

void CStruct::DeleteFromScene() { scene_->DeleteStruct(this); }

void CStruct::Read(DataReader& in) {
  ReadAddress(in);
  ReadPlugin(in, "StructPlugin", PluginsOf<CStructPlugin>());
  ReadCommon(in, WithPose::Yes);
}

void CStruct::Write(LayoutWriter& out) const {
  out.WriteAddress(*this);
  out.Write("StructPlugin", SavedPluginName());
  WriteCommon(out, WithPose::Yes);
}

}  // namespace maravel
