/*
 * Turns a definition file into a plugin in two steps that share text_, bodyOffset_ and state_.
 * Load and LoadOld keep the text, read the name and author from its start and note where the body
 * begins; ReadBody later resumes there, with LoadBody or LoadOldBody chosen by the version. Syntax
 * errors point into text_, so the text has to outlive the handling of a fault. The remaining
 * methods build labels, sort order, icons and cached resources from what was read.
 */
#include "plugin/plugin.h"

#include <utility>

#include "foundation/core/boxes.h"
#include "foundation/core/log.h"
#include "foundation/data/data_reader.h"
#include "foundation/data/language.h"
#include "foundation/draw/mesh.h"
#include "platform/system/code_page.h"
#include "plugin/old_file_reader.h"
#include "ui/modal_boxes.h"

namespace maravel {
namespace {

constexpr float kFirstEditionVersion = 1.41f;
constexpr float kSecondEditionVersion = 2;

float ReadVersion(DataReader& in) {
  const char* const statement = in.Cursor();
  const float version = in.Require<float>("MaravelVersion");
  // Load must not let a version below 2 through: 1.5 would make GetEdition answer First, and
  // ReadBody would hand a second-edition body to the old reader.
  if (version < kSecondEditionVersion)
    throw CSynErr(statement, "%s: %.2f", LanguageTexts.InvalidVersion, version);
  if (version > kMaravelVersion)
    throw CSynErr(statement, "%s: %.2f", LanguageTexts.UnsupportedVersion, version);
  return version;
}

void RequireType(DataReader& in, std::string_view expected) {
  const char* const statement = in.Cursor();
  const std::string type = in.Require<Identifier>("PluginType").text;
  if (type != expected) throw CSynErr(statement, "%s: %s", LanguageTexts.InvalidPluginType, type);
}

std::string ReadDescription(DataReader& in) {
  std::string description;
  std::string_view separator;
  // The separator is empty for the first line and a line break from the second on, so two lines
  // are joined with one break and none at the end. Without a Description the result is empty.
  for (std::string line; in.TryRead("Description", line); separator = "\n") {
    description.append(separator).append(line);
  }
  return description;
}

}  // namespace

CPlugin::CPlugin(const PluginType& type, std::string directoryName)
    : directoryName_(std::move(directoryName)), type_(type) {}

bool CPlugin::OpenDefinition(const Path& file) {
  std::optional<std::string> text = ReadFile(file, kMaxTextFileBytes);
  if (!text) return false;
  text_ = std::move(*text);
  directory_ = file.parent_path();
  return true;
}

bool CPlugin::Load(const Path& file) {
  if (!OpenDefinition(file)) return false;
  try {
    RequireShiftJis(text_.c_str());
    DataReader in(text_);
    ReadHeader(in);
    // An offset is kept because this reader ends with the block, and ReadBody builds a new one
    // over the same text.
    bodyOffset_ = in.Cursor() - text_.c_str();
  } catch (const CSynErr& error) {
    ReportError(error);
  }
  state_ = State::HeaderRead;
  return true;
}

bool CPlugin::LoadOld(const Path& file) {
  if (!OpenDefinition(file)) return false;
  // It would begin the plugin's name.
  if (text_.starts_with(kByteOrderMark)) ReportError(CSynErr(text_.c_str(), kFileIsUtf8));
  OldFileReader in(text_);
  if (!in.ReadAll(pluginName_, pluginAuthor_)) ReportError(CSynErr(nullptr));
  // What the reader has left is the body: with 500 bytes of text and 460 left, it begins at 40.
  bodyOffset_ = text_.size() - in.Rest().size();
  description_ = LanguageTexts.MV1Plugin;
  version_ = kFirstEditionVersion;
  state_ = State::HeaderRead;
  return true;
}

void CPlugin::ReadHeader(DataReader& in) {
  icon_.reset();
  in.Begin("PluginHeader");
  version_ = ReadVersion(in);
  RequireType(in, GetTypeName());
  in.Read("PluginName", pluginName_);
  in.Read("PluginAuthor", pluginAuthor_);
  in.TryRead("IconTexture", iconFileName_);
  in.TryArray("IconRect", iconRect_);
  description_ = ReadDescription(in);
  in.End();
}

bool CPlugin::ReadBody() {
  if (state_ != State::HeaderRead || !IsDirectory(directory_)) return false;
  try {
    if (GetEdition() == Edition::First) {
      OldFileReader in(std::string_view(text_).substr(bodyOffset_));
      // Its numbers are all that it has, so one that is missing or out of range is a fault of the file.
      if (!LoadOldBody(in)) throw CSynErr(in.Rest().data(), LanguageTexts.OldNumberUnusable);
    } else {
      DataReader in(text_, bodyOffset_);
      // The state stays HeaderRead and the text is kept, so that a later call can read the body
      // again.
      if (!LoadBody(in)) return false;
    }
  } catch (const CSynErr& error) {
    if (PluginBodyFaultEnds) ReportError(error);
    // The description is made before text_ is emptied below, since the error points into it.
    const std::string description = Describe(error);
    Log("%s\n", description);
    ShowError(description);
    std::string().swap(text_);
    state_ = State::Refused;
    return false;
  }
  std::string().swap(text_);
  state_ = State::Loaded;
  return true;
}

std::string CPlugin::Describe(const CSynErr& error) const {
  return error.Describe(Format("%s <%s>", GetTypeName(), directoryName_), text_.c_str());
}

void CPlugin::ReportError(const CSynErr& error) const { EndWithMessage(Describe(error)); }

std::string CPlugin::GetInfoText() const {
  return "ID: " + directoryName_ + "\n" + LanguageTexts.Name + ": " + pluginName_ + "\n" +
         LanguageTexts.Author + ": " + pluginAuthor_;
}

int CPlugin::Compare(const CPlugin& other) const {
  // The first field that differs decides: two plugins named "Oak" in directories "a" and "b" are
  // ordered by directory. Zero means that all three match apart from case.
  for (const auto field : {&CPlugin::pluginName_, &CPlugin::directoryName_, &CPlugin::pluginAuthor_}) {
    if (const int order = CompareNoCase(this->*field, other.*field)) return order;
  }
  return 0;
}

PluginLabel CPlugin::Label() const {
  return {std::string(GetTypeName()), GetName(), pluginName_, pluginAuthor_};
}

Icon CPlugin::GetIcon() {
  if (!iconFileName_.empty()) icon_ = CTextureCache::Get(directory_, std::exchange(iconFileName_, {}));
  if (!icon_) return {};
  // The size becomes a far corner: 0.25, 0.5, 0.25, 0.5 turns into 0.25, 0.5, 0.5, 1.
  const auto [u, v, width, height] = iconRect_;
  return {icon_.get(), {u, v, u + width, v + height}};
}

void CPlugin::Choose() {
  if (EnsureLoaded()) Select();
}

MeshHandle CPlugin::GetMesh(std::string_view fileName) const {
  return CMeshCache::Get(directory_, fileName, 0, MipLevels(mipMap_));
}

TextureHandle CPlugin::GetTexture(std::string_view fileName) const {
  return CTextureCache::Get(directory_, fileName, 0, MipLevels(mipMap_));
}

}  // namespace maravel
