// The root of all plugins. A plugin is a directory with a definition file, read in two stages: the header
// when the program starts, the body when the plugin is first needed.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system/files.h"
#include "ui/plugin_tree_item.h"

namespace maravel {

class CMesh;
class CSynErr;
class DataReader;
class OldFileReader;

// What all plugins of one type have in common. Each type keeps one as its `static constexpr kType`.
struct PluginType {
  std::string_view name;           // "Train": the type's directory, and the PluginType of its headers.
  std::string_view fileName;       // "Train2.txt"
  std::string_view defaultName{};  // The plugin that stands in for a missing one, if any.
  std::string_view oldFileName{};  // "Train.txt", if the type had a first edition.
};

enum class Edition { First, Second };

// Whether a fault in a plugin's body ends the program. While the program starts it does. Once a user may have
// work open, the fault is shown in a box with its file and line instead, and the plugin is left out from then
// on, as one that is not installed.
inline bool PluginBodyFaultEnds = true;

class CPlugin : public PluginTreeItem {
 public:
  CPlugin(const PluginType& type, std::string directoryName);

  // Each reads the header of a definition file, whose directory becomes the plugin's. False when the file
  // cannot be read; a fault in it is fatal.
  bool Load(const Path& file);
  bool LoadOld(const Path& file);

  // Reads the body unless that has been done. Null when it does not load; the next call tries again, but for
  // a body with a fault, which is reported once and then left alone.
  CPlugin* EnsureLoaded() { return state_ == State::Loaded || ReadBody() ? this : nullptr; }
  bool IsLoaded() const { return state_ == State::Loaded; }

  // The error with the plugin's type, directory, line and the text there.
  std::string Describe(const CSynErr& error) const;
  // Shows the description, and ends the program.
  [[noreturn]] void ReportError(const CSynErr& error) const;

  std::string_view GetTypeName() const { return type_.name; }
  std::string_view GetOldFileName() const { return type_.oldFileName; }
  virtual std::string GetFileName() const { return std::string(type_.fileName); }
  // The name under which the plugin is found and saved.
  virtual const std::string& GetName() const { return directoryName_; }

  const std::string& DirectoryName() const { return directoryName_; }
  const std::string& PluginName() const { return pluginName_; }
  const std::string& PluginAuthor() const { return pluginAuthor_; }
  const std::string& Description() const { return description_; }
  float Version() const { return version_; }
  Edition GetEdition() const { return version_ < 2 ? Edition::First : Edition::Second; }

  // The identifier, the name and the author, a line each.
  std::string GetInfoText() const;
  // By name, then identifier, then author, without regard to case.
  int Compare(const CPlugin& other) const;

  // Files that the definition names. They come from the caches; null when they do not load.
  const Path& Directory() const { return directory_; }
  std::shared_ptr<CMesh> GetMesh(std::string_view fileName) const;
  std::shared_ptr<const Texture> GetTexture(std::string_view fileName) const;

  // Makes this the current plugin of its type and shows its information.
  virtual void Select() {}

  // The plugin in a browser's folder tree.
  PluginLabel Label() const override;
  Icon GetIcon() override;
  void Choose() override;
  bool IsLeftOut() const override { return state_ == State::Refused; }

 protected:
  // Reads what follows the header and loads the files that it names. A CSynErr thrown here is reported.
  virtual bool LoadBody(DataReader& in) = 0;
  // The same for what follows the name and the author in a first-edition file.
  virtual bool LoadOldBody(OldFileReader& /*in*/) { return false; }

  void ReadHeader(DataReader& in);

  std::string directoryName_;
  std::string pluginName_;
  std::string pluginAuthor_;
  std::string description_;
  Path directory_;
  bool mipMap_ = false;  // Whether GetMesh and GetTexture make mip maps. A body reader sets it first.

 private:
  enum class State { Created, HeaderRead, Loaded, Refused };

  bool OpenDefinition(const Path& file);
  bool ReadBody();

  const PluginType& type_;
  State state_ = State::Created;
  float version_ = 0;
  std::string text_;  // The definition file, kept from the header until the body has been read.
  std::size_t bodyOffset_ = 0;

  std::string iconFileName_;  // Emptied once loading it has been tried.
  std::shared_ptr<const Texture> icon_;
  std::array<float, 4> iconRect_{0, 0, 1, 1};  // u, v, width, height
};

}  // namespace maravel
