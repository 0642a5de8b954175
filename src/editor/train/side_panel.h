// The window in which the routines of one point or station are edited: the trains above, the chosen train's
// routine below, and under that the chosen element, whose editor a derived panel supplies.
//
// The chosen train is CurrentTrainGroup, and none stands for the default routine.
#pragma once

#include <array>
#include <span>

#include "editor/train/consist_list.h"
#include "ui/buttons.h"
#include "ui/edit_ctrl.h"
#include "ui/labels.h"
#include "ui/popup_menu.h"

namespace maravel {

class CElement;
class CElementInst;
class CElementList;
class CTrainGroup;

class CSidePanel : public CWindow {
 public:
  // Shows the panel. The simulation must stand still for as long as it is open, since trains turn the lists.
  void SetInstance(CElementInst& instance);
  // Touches nothing in the layout, which may have gone.
  void Close();

  bool ProcessInput() override;

  CCommand onClose;  // For the close box and the Close button.

 protected:
  // The derived constructor calls these two, and creates its editor in `editor_` between them.
  void BeginCreate(std::string_view title, CControl& root, int editorHeight);
  void EndCreate();
  void CreateChoices(std::span<CRadioButton> buttons, std::initializer_list<std::string_view> captions);
  static void LayOutChoices(std::span<CRadioButton> buttons, int top, int width);

  virtual void LayoutSetting(int width) = 0;
  virtual void ShowElement(const CElement& element) = 0;
  // Every frame: from the editor into the element.
  virtual void ApplySetting(CElement& element) = 0;

  CGroupBox editor_;

 private:
  void CreateCommands();
  void LayOut();
  void Update();
  void FollowUseDefault();
  void SelectGroup(CTrainGroup* group);
  void ShowRoutine(int select);
  void FollowElementSelection();
  void ShowGroupSetting();

  void AddElement();
  void DeleteElement();
  void Rotate(bool lastToFront);

  // Null while the chosen train has no routine of its own.
  CElementList* Routine() const;

  CLabel nameLabel_;
  CEditCtrl name_;
  CPanelListView groups_;
  CCheckBox useDefault_;
  CLabel defaultLabel_;
  CListView elements_;
  std::array<CPushButton, 4> commands_;
  CPushButton close_;
  CPopupMenu groupMenu_, elementMenu_;

  int editorHeight_ = 0;
  CElementInst* instance_ = nullptr;
  CElement* element_ = nullptr;
};

}  // namespace maravel
