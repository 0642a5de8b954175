/*
 * Fills the list from the type's directory and answers lookups by name. LoadAll takes the
 * subdirectories to LoadOne, which has the derived list create the plugin and keeps it once its
 * header is read. Find then looks through those kept, loads the body on request and turns to the
 * default plugin for a name that is absent.
 */
#include "plugin/plugin_list.h"

#include "foundation/core/command_line.h"
#include "foundation/core/format.h"
#include "platform/system/code_page.h"
#include "ui/plugin_tree.h"

namespace maravel {

bool CPluginList::LoadAll() {
  const Path typeDirectory = ResolvePath(ProgramDirectory, type_.name);
  if (!IsDirectory(typeDirectory)) return false;
  for (const DirectoryEntry& entry : ListDirectory(typeDirectory)) {
    if (!entry.isDirectory) continue;
    const auto load = [&](std::string_view fileName, Edition edition) {
      return !fileName.empty() && LoadOne(ResolvePath(entry.path, fileName), entry.name, edition);
    };
    // The old file is tried only when the new one cannot be read, so a directory yields at most
    // one plugin.
    if (!load(type_.fileName, Edition::Second)) load(type_.oldFileName, Edition::First);
  }
  return true;
}

bool CPluginList::LoadOne(const Path& file, std::string_view directoryName, Edition edition) {
  std::unique_ptr<CPlugin> plugin = CreatePlugin(std::string(directoryName));
  const Path path = ProgramDirectory / file;  // An absolute `file` stands as it is.
  if (!(edition == Edition::First ? plugin->LoadOld(path) : plugin->Load(path))) return false;
  plugins_.push_back(std::move(plugin));
  return true;
}

CPlugin* CPluginList::FindPresent(std::string_view name) const {
  for (const auto& plugin : plugins_) {
    if (EqualsNoCase(plugin->DirectoryName(), name)) return plugin.get();
  }
  return nullptr;
}

CPlugin* CPluginList::Find(std::string_view name, WithBody body) {
  if (name.empty()) return nullptr;
  // A plugin that is present but does not load gives null here, without the default in its place.
  if (CPlugin* const plugin = FindPresent(name))
    return body == WithBody::Yes ? plugin->EnsureLoaded() : plugin;
  // A search for the default itself does not recurse again, which limits the recursion to one
  // step.
  if (!type_.defaultName.empty() && !EqualsNoCase(name, type_.defaultName))
    return Find(type_.defaultName, body);
  MissingPluginSet.insert(Format("%s\\%s", type_.name, name));
  return nullptr;
}

CPlugin* CPluginList::FirstLoadable() {
  for (const auto& plugin : plugins_) {
    if (plugin->EnsureLoaded()) return plugin.get();
  }
  return nullptr;
}

void CPluginList::AddToTree(CPluginTree& tree) {
  for (const auto& plugin : plugins_) plugin->AddTreeItem(*tree.Root());
  tree.Root()->Sort(true);
}

}  // namespace maravel
