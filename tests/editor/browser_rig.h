// The whole program, with the moves that only the plugin browsers need.
#pragma once

#include <gmock/gmock.h>

#include "foundation/data/language.h"
#include "support/program.h"
#include "ui/plugin_tree.h"
#include "ui/window.h"

namespace maravel {

class BrowserTest : public testing::Test, public ProgramRig {
 protected:
  CPluginTree& Tree() const { return *All<CPluginTree>().at(0); }

  Point LabelPosition(const CPluginTreeNode& node) const {
    const Rect label = Tree().LabelRect(node);
    return {label.x + 8, label.y + 8};
  }
  Point LabelPosition(const PluginTreeItem& plugin) const { return LabelPosition(*plugin.TreeNode()); }

  // Brings the window to the front, and gives its list.
  CListView& ListIn(std::string_view title) {
    for (CListView* const list : All<CListView>()) {
      if (list->Parent()->caption != title) continue;
      list->Activate(false);
      return *list;
    }
    throw std::runtime_error("There is no such list");
  }

  static std::vector<std::string> Column(const CListView& list, int column = 0) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.RowCount(); ++row) texts.push_back(list.GetItem(row)->columns.at(column));
    return texts;
  }

  void Choose(Point at, std::string_view menuItem) {
    MoveTo(at);
    ClickAt(at, MouseButton::Right);
    ChooseMenuItem({menuItem});
    Frame();
  }
  void ChooseOnRow(std::string_view title, int row, std::string_view menuItem) {
    Choose(RowPosition(ListIn(title), row), menuItem);
  }

  // Over a name that has been opened for editing.
  void EnterName(std::string_view name) {
    Type(name);
    Tap(Key::Enter);
    Frame();
  }

  void DragRow(CListView& list, int from, int before) {
    Drag(RowPosition(list, from), RowPosition(list, before) - Point{0, 3});
    Frame();
  }

  // A copy of a stock plugin under another directory name.
  void InstallCopy(const Path& stock, const Path& copy) const {
    std::filesystem::copy(directory / stock, directory / copy, std::filesystem::copy_options::recursive);
  }

  void Replace(const Path& file, std::string_view text, std::string_view replacement) const {
    std::string bytes = directory.Read(file);
    directory.Write(file, bytes.replace(bytes.find(text), text.size(), replacement));
  }
};

}  // namespace maravel
