/*
 * Builds the menu of railway plugin sets and carries out what is picked in it. A pick goes through
 * a text or yes/no box to a helper that changes the file first and the RailwayPluginSets list
 * after that, so a failed file operation leaves the list as it was. The menu items and the boxes
 * hold plain pointers or references to sets that the list owns. Between file and editor a set
 * moves through CurrentRailwayOptions and the current plugins, with kTrackParts giving the order
 * of the six names.
 */
#include "editor/browser/plugin_set.h"

#include "editor/browser/railway_option.h"
#include "editor/browser/tree_mode.h"
#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "foundation/data/language.h"
#include "ui/modal_boxes.h"
#include "ui/skin_style.h"

namespace maravel {
namespace {

constexpr int kLongestName = 64;  // Bytes.

// SaveNew has to come before Erase, because it takes the path of the replaced set from that
// object. With no replaced set, Erase gets null and matches nothing.
void SaveSet(const std::string& name, const CRailwayPluginSet* replaced) {
  auto set = std::make_unique<CRailwayPluginSet>(name);
  set->TakeCurrentSetting();
  if (set->SaveNew(replaced)) {
    RailwayPluginSets.Erase(replaced);
    RailwayPluginSets.Add(std::move(set));
  } else {
    ShowMessage(LanguageTexts.CannotOpen_CheckFileName, set->GetFileName());
  }
}

void SaveNewPluginSet(const std::string& name) {
  if (name.empty()) return;
  // Find compares bytes, so a name that differs just in case counts as new here. If the file
  // system takes the two for the same file, SaveNew refuses and SaveSet shows the message.
  const CRailwayPluginSet* const namesake = RailwayPluginSets.Find(name);
  if (!namesake) return SaveSet(name, nullptr);
  AskYesNo(LanguageTexts.ReplaceCfmMessage, name, false, [=] { SaveSet(name, namesake); });
}

void RenamePluginSet(CRailwayPluginSet& set, const std::string& name) {
  // Without this the set would find itself as its own namesake, and be erased after the rename.
  if (name == set.Name()) return;
  const CRailwayPluginSet* const namesake = RailwayPluginSets.Find(name);
  const auto rename = [&set, name, namesake] {
    if (set.RenameFile(name, namesake)) RailwayPluginSets.Erase(namesake);
  };
  if (!namesake) return rename();
  AskYesNo(Format("\"%s\": %s", name, LanguageTexts.ReplaceCfmMessage), LanguageTexts.OverlappedSettingName,
           false, rename);
}

void AskToSave() {
  AskText(LanguageTexts.FileNameInquireMessage, LanguageTexts.SaveSettings, "", kLongestName,
          SaveNewPluginSet);
}

void AskToRename(CRailwayPluginSet& set) {
  AskText(LanguageTexts.FileNameInquireMessage, LanguageTexts.ChangeName, set.Name(), kLongestName,
          [&set](const std::string& name) { RenamePluginSet(set, name); });
}

void AskToDelete(const CRailwayPluginSet& set) {
  AskYesNo(LanguageTexts.SettingDeleteCfmMessage, set.Name(), false, [&set] {
    // Erase destroys the set that the reference names, so nothing may use it afterwards.
    if (set.DeleteFile()) RailwayPluginSets.Erase(&set);
  });
}

}  // namespace

void CRailwayPluginSet::TakeCurrentSetting() {
  options_ = CurrentRailwayOptions;
  options_.typed = options_.Validated();
  for (std::size_t i = 0; i < kTrackParts.size(); ++i) {
    const CPlugin* const plugin = GetCurrentPlugin(kTrackParts[i].kind);
    pluginNames_[i] = plugin ? plugin->DirectoryName() : "";
    // A part without a current plugin is stored with an empty name and unchecked, even if its box
    // was checked.
    options_.*kTrackParts[i].check &= plugin != nullptr;
  }
}

void CRailwayPluginSet::Apply() const {
  if (!IsUsable()) return PlaySkinSound(SkinSound::Error);
  for (std::size_t i = 0; i < kTrackParts.size(); ++i) {
    const PluginKind kind = kTrackParts[i].kind;
    SetCurrentPlugin(kind, PluginsOf(kind).Find(pluginNames_[i]));
  }
  SetRailwayOption(options_);
  // Last, so that an open browser shows the plugins that have just been set.
  if (auto* const browser = dynamic_cast<CPluginTreeMode*>(CurrentMode)) browser->ShowCurrentPlugin();
}

// Takes the entries in the order in which WriteBody puts them. An error thrown halfway leaves the
// set partly filled, and Open then marks it unusable.
void CRailwayPluginSet::ReadBody(DataReader& in) {
  in.Require<FreeText>("SettingName");  // Only for people: a file may have been copied under another name.
  for (std::size_t i = 0; i < kTrackParts.size(); ++i) {
    const TrackPartOption& part = kTrackParts[i];
    in.Read(part.Key("Plugin"), pluginNames_[i]);
    in.Read(part.Key("Check"), options_.*part.check);
  }
  ReadLayingOptions(in, options_);
}

void CRailwayPluginSet::WriteBody(DataWriter& out) const {
  out.Write("SettingName", Name());
  for (std::size_t i = 0; i < kTrackParts.size(); ++i) {
    const TrackPartOption& part = kTrackParts[i];
    out.Write(part.Key("Plugin"), pluginNames_[i]);
    out.Write(part.Key("Check"), options_.*part.check);
  }
  WriteLayingOptions(out, options_);
}

// Should this fail, the file is still whole, and known by its new name.
void CRailwayPluginSet::OnRenamed() {
  // The body repeats the name, so it has to be written anew. An unusable set was not read in full,
  // and saving it would replace the user's text with what little was read.
  if (IsUsable()) Save();
}

void BuildPluginSetMenu(CPopupMenu& menu) {
  std::vector<CRailwayPluginSet*> sets;
  for (const auto& set : RailwayPluginSets.Files()) sets.push_back(set.get());
  // The list itself stays in the order of loading and adding; just these pointers are sorted.
  std::ranges::sort(sets, {}, &CRailwayPluginSet::Name);

  menu.Clear();
  menu.AddItem(LanguageTexts.SaveSettingNew, AskToSave);
  menu.AddSeparator();
  for (CRailwayPluginSet* const set : sets) {
    CPopupMenu& item = menu.AddItem(set->Name() == "-" ? "- " : set->Name());  // Not a separator.
    item.AddItem(LanguageTexts.Apply, [set] { set->Apply(); });
    item.AddItem(LanguageTexts.Delete, [set] { AskToDelete(*set); });
    item.AddItem(LanguageTexts.ChangeName, [set] { AskToRename(*set); });
  }
}

}  // namespace maravel
