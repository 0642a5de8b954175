// All plugins of one type, found in the type's directory and looked up by name. A name that is not there
// falls back to the type's default plugin.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "plugin/plugin.h"

namespace maravel {

class CPluginTree;

// "Type\Name" of every plugin that was asked for and had no stand-in. The layout loader empties it.
inline std::set<std::string> MissingPluginSet;

enum class WithBody : bool { No, Yes };

class CPluginList {
 public:
  explicit CPluginList(const PluginType& type) : type_(type) {}
  virtual ~CPluginList() = default;

  std::string_view GetTypeName() const { return type_.name; }
  std::string_view GetFileName() const { return type_.fileName; }
  std::string_view GetOldFileName() const { return type_.oldFileName; }
  std::string_view GetDefaultName() const { return type_.defaultName; }

  // Reads the header of every plugin. False when the type has no directory.
  bool LoadAll();
  // Adds the plugin that one definition file describes. False when the file cannot be read.
  bool LoadOne(const Path& file, std::string_view directoryName, Edition edition);

  // By directory name, without regard to case. Null for an empty name, and for a body that does not load.
  CPlugin* Find(std::string_view name, WithBody body = WithBody::Yes);
  // Whether a plugin of this directory name was found, without regard to case; it records nothing.
  bool IsInstalled(std::string_view name) const { return !name.empty() && FindPresent(name); }
  CPlugin* FirstLoadable();

  // Puts the plugins that the tree does not show yet into its root, and sorts it.
  void AddToTree(CPluginTree& tree);

  const std::vector<std::unique_ptr<CPlugin>>& Plugins() const { return plugins_; }

 private:
  virtual std::unique_ptr<CPlugin> CreatePlugin(std::string directoryName) const = 0;

  CPlugin* FindPresent(std::string_view name) const;

  const PluginType& type_;
  std::vector<std::unique_ptr<CPlugin>> plugins_;
};

// The list of one plugin class, which has a `kType` and is made from its directory name.
template <class Plugin>
class PluginListOf final : public CPluginList {
 public:
  PluginListOf() : CPluginList(Plugin::kType) {}

  Plugin* Find(std::string_view name, WithBody body = WithBody::Yes) {
    return static_cast<Plugin*>(CPluginList::Find(name, body));
  }
  Plugin* FirstLoadable() { return static_cast<Plugin*>(CPluginList::FirstLoadable()); }

 private:
  std::unique_ptr<CPlugin> CreatePlugin(std::string directoryName) const override {
    return std::make_unique<Plugin>(std::move(directoryName));
  }
};

}  // namespace maravel
