// The folders and files of a plugin tree. Folders exist only here and in Config.txt, never on disk.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/plugin_tree_item.h"

namespace maravel {

class CListView;
class CPluginTree;
class DataReader;
class DataWriter;

// The plugin that Config.txt means, or null.
using PluginFinder = std::function<PluginTreeItem*(const std::string& typeName, const std::string& id)>;

class CPluginTreeNode {
 public:
  CPluginTreeNode(const CPluginTreeNode&) = delete;
  CPluginTreeNode& operator=(const CPluginTreeNode&) = delete;
  virtual ~CPluginTreeNode() = default;

  virtual CPluginTreeDir* AsFolder() { return nullptr; }
  virtual CPluginTreeFile* AsFile() { return nullptr; }

  CPluginTree& Tree() const { return tree_; }
  CPluginTreeDir* Parent() const { return parent_; }  // Null for the root.
  // Also true for the node itself.
  bool IsWithin(const CPluginTreeNode& ancestor) const;
  // Neither the tree nor its list shows it, but the tree keeps it.
  virtual bool IsLeftOut() const { return false; }

  const std::string& Name() const { return name_; }
  // Sorts the node's folder again.
  void SetName(std::string_view name);

  // Whether the user may rename it, and whether a new name and the Delete key are accepted.
  virtual bool CanEdit() const { return parent_ != nullptr; }
  virtual bool ApplyRename(const std::string&) { return true; }
  virtual bool Delete() { return true; }

  // Selects it and scrolls to it.
  virtual void Select();
  // Opens its name for editing.
  void Rename();
  // Destroys the node and selects its folder, which also inherits a folder's contents. The root stays.
  virtual void Remove();

  virtual Icon GetIcon(bool selected) const = 0;
  virtual void AddToList(CListView& list) = 0;
  virtual void WriteBlock(DataWriter& out) const = 0;

 protected:
  CPluginTreeNode(std::string_view name, CPluginTree& tree) : name_(name), tree_(tree) {}

 private:
  friend class CPluginTreeDir;

  std::string name_;
  CPluginTree& tree_;
  CPluginTreeDir* parent_ = nullptr;
};

class CPluginTreeDir final : public CPluginTreeNode {
 public:
  CPluginTreeDir(std::string_view name, CPluginTree& tree) : CPluginTreeNode(name, tree) {}

  CPluginTreeDir* AsFolder() override { return this; }
  const std::vector<std::unique_ptr<CPluginTreeNode>>& Children() const { return children_; }
  // Those that are not left out.
  std::vector<CPluginTreeNode*> ShownChildren() const;

  // It comes first until the folder is sorted.
  void AddChild(std::unique_ptr<CPluginTreeNode> node);
  // Folders first, then by name without case.
  void Sort(bool recursive = false);
  // Adds a folder, selects it and lets the user name it.
  void NewFolder();
  // Moves the dragged nodes here, unless that would put a folder inside itself.
  void DropOn();
  // Shows the contents in the tree's directory list.
  void FillList();

  void Remove() override;
  Icon GetIcon(bool selected) const override;
  void AddToList(CListView& list) override;

  // What stands between the braces.
  void ReadContents(DataReader& in, const PluginFinder& find, int depth = 0);
  void WriteContents(DataWriter& out) const;
  void WriteBlock(DataWriter& out) const override;

  bool expanded = true;

 private:
  friend class CPluginTree;

  std::unique_ptr<CPluginTreeNode> TakeChild(const CPluginTreeNode& node);
  void ReadFile(DataReader& in, const PluginFinder& find);

  std::vector<std::unique_ptr<CPluginTreeNode>> children_;
};

// Made by PluginTreeItem::AddTreeItem.
class CPluginTreeFile final : public CPluginTreeNode {
 public:
  CPluginTreeFile(PluginTreeItem& plugin, CPluginTree& tree);
  ~CPluginTreeFile() override;

  CPluginTreeFile* AsFile() override { return this; }
  PluginTreeItem& Plugin() const { return plugin_; }
  bool IsLeftOut() const override { return plugin_.IsLeftOut(); }

  bool CanEdit() const override { return plugin_.CanEdit(); }
  bool ApplyRename(const std::string& name) override { return plugin_.Rename(name); }
  bool Delete() override { return plugin_.Delete(); }

  // Also gives the tree the focus.
  void Select() override;
  Icon GetIcon(bool) const override { return plugin_.GetIcon(); }
  void AddToList(CListView& list) override;
  void WriteBlock(DataWriter& out) const override;

 private:
  PluginTreeItem& plugin_;
};

}  // namespace maravel
