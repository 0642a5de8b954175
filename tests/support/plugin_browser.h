// A plugin tree with its directory list, as a browser screen arranges them, over plugins that are only names.
#pragma once

#include <list>

#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "ui/plugin_tree.h"
#include "ui/window.h"

namespace maravel {

// A plugin with no file behind it: the id doubles as its label's texts, and renaming or deleting
// merely reports whether it is editable, changing nothing.
struct NamedPlugin : PluginTreeItem {
  explicit NamedPlugin(std::string_view name) : id(name) {}

  PluginLabel Label() const override { return {"Rail", id, id, "Maravel"}; }
  void Choose() override {
    ++timesChosen;
    PreviewPluginSelected = true;
  }
  bool CanEdit() const override { return editable; }
  bool Rename(const std::string&) override { return editable; }
  bool Delete() override { return editable; }

  std::string id;
  bool editable = false;
  int timesChosen = 0;
};

// Call Create once, before Read or Written. The tree is given the addresses of the list and of
// this object, so a browser must stay where it was made.
struct PluginBrowser : CPluginTreeOwner {
  virtual ~PluginBrowser() = default;

  void Create(Rect treeArea, Rect windowArea, CControl* parent, std::initializer_list<std::string_view> ids) {
    for (const std::string_view id : ids) plugins.emplace_back(id);
    tree.Create(treeArea.x, treeArea.y, treeArea.width, treeArea.height, "Rail plugins", parent, &list, this);
    window.Create(windowArea.x, windowArea.y, windowArea.width, windowArea.height, "Folder", parent, true);
    list.Create(8, 24, window.w - 16, window.h - 32, &window);
    // Repeats the margins of the first layout: a window of 300 by 200 holds a list of 284 by 168.
    window.SetSizeLimits(128, 128, 640, 480, [this](int w, int h) { list.SetSize(w - 16, h - 32); });
  }

  // An id that is not among the plugins gives null, which Read passes on to the tree as its
  // answer.
  NamedPlugin* Find(std::string_view id) {
    for (NamedPlugin& plugin : plugins) {
      if (plugin.id == id) return &plugin;
    }
    return nullptr;
  }

  void Read(const std::string& text, std::string_view typeName = "Rail", float version = kMaravelVersion) {
    DataReader in(text.c_str());
    tree.Read(in, typeName, version, [this](const std::string&, const std::string& id) { return Find(id); });
    // Text left over after the tree's own part is an error, not ignored.
    in.RequireEndOfText();
  }

  std::string Written() const {
    DataWriter out;
    tree.Write(out, "Rail");
    return out.Text();
  }

  CPopupMenu* GetPopup(PluginTreeItem&) override { return pluginMenu; }
  void OnFileActivate(PluginTreeItem& plugin) override { activated = &plugin; }

  // A list, because its elements keep their addresses while more are added, and Find hands out
  // pointers to them.
  std::list<NamedPlugin> plugins;
  CWindow window;
  CDirectoryListView list;
  CPluginTree tree;
  CPopupMenu* pluginMenu = nullptr;
  PluginTreeItem* activated = nullptr;
};

}  // namespace maravel
