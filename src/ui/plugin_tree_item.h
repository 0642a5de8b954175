// A plugin as the folder tree sees it. The tree comes before the plugins, so it owns this interface.
#pragma once

#include <string>

#include "ui/icon.h"

namespace maravel {

class CPluginTreeDir;
class CPluginTreeFile;

// Set by every plugin's Select and cleared when a folder is chosen. Previews draw only while it is set.
inline bool PreviewPluginSelected = false;

struct PluginLabel {
  std::string typeName;  // "Rail".
  std::string id;        // The name of its directory.
  std::string name;
  std::string author;
};

class PluginTreeItem {
 public:
  PluginTreeItem() = default;
  PluginTreeItem(const PluginTreeItem&) = delete;
  PluginTreeItem& operator=(const PluginTreeItem&) = delete;
  // Takes its node out of the tree. Trees and plugins may be destroyed in either order.
  virtual ~PluginTreeItem();

  virtual PluginLabel Label() const = 0;
  // Asked whenever the icon is needed, so it may be loaded at the first call.
  virtual Icon GetIcon() { return {}; }
  // The user has chosen it: load it and, if that works, select it.
  virtual void Choose() = 0;

  // Whether it has been left out for good, as after a fault in its file: no list shows it, and it cannot be
  // chosen, but its node keeps its place in Config.txt for the next start.
  virtual bool IsLeftOut() const { return false; }

  virtual bool CanEdit() const { return false; }
  // True lets the node take the name, or go.
  virtual bool Rename(const std::string&) { return false; }
  virtual bool Delete() { return false; }

  // Puts its node first in the folder. A plugin that already has a node keeps that one, where it is.
  CPluginTreeFile& AddTreeItem(CPluginTreeDir& folder);
  // Null while no tree shows it.
  CPluginTreeFile* TreeNode() const { return treeNode_; }

 private:
  friend class CPluginTreeFile;

  CPluginTreeFile* treeNode_ = nullptr;
};

}  // namespace maravel
