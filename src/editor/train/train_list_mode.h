// The browser of cars and consist templates, in which the layout's trains are formed. Nothing of a train
// can be changed in a network session, and little while it is on the track.
#pragma once

#include "editor/browser/list_mode.h"
#include "editor/train/consist_list.h"

namespace maravel {

class CTrain;
class CTrainGroupTemplate;
class CTrainPlugin;

class CTrainPluginListMode final : public CModelPluginListMode {
 public:
  CTrainPluginListMode();

  void ReadSettings(DataReader* in) override;

 private:
  void OnActivate() override;
  void DrawContent() override;
  void DrawModel() override;
  void HandleInput() override;
  void HandleListInput() override;
  ModelInstance* GetPreviewInstance() const override;
  PluginTreeItem* FindOtherPlugin(const std::string& typeName, const std::string& name) override;

  void AddViewItems(CPopupMenu& menu) override;
  CPopupMenu* GetPopup(PluginTreeItem& item) override;
  void OnFileActivate(PluginTreeItem& item) override;
  CPopupMenu* TemplateMenu(CTrainGroupTemplate& pattern);
  CPopupMenu* ConsistMenu(const CListViewItem* row);
  CPopupMenu* CarMenu(const CListViewItem* row);

  // The commands work on the selected consist and car.
  void AddConsist(const CTrainGroupTemplate* pattern);
  void AddToCurrentConsist(const CTrainGroupTemplate& pattern);
  void DeleteConsist();
  void SaveToTemplate();
  void AddCar(CTrainPlugin* plugin);
  void InvertCar();
  void DeleteCar();

  void TakeDrops();
  void TakeDeleteKey();
  void FollowSelections();
  void RefillCars();
  void ShowLastCar();
  void ShowChosenTemplate();

  ListWindow<> cars_, templateCars_;
  ConsistWindow consists_;
  bool consistView_ = true;  // Otherwise the preview shows one car alone.
};

}  // namespace maravel
