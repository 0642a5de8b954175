#include "shell/open_layout.h"

#include "foundation/core/log.h"
#include "foundation/data/language.h"
#include "foundation/data/scanner.h"
#include "layout/layout_file.h"
#include "layout/simulation_settings.h"

namespace maravel {
namespace {

std::unique_ptr<CLayout> OpenLayout;

CLayout& MakeLayout(CLayout::Content content) {
  CloseLayout();  // Two layouts cannot exist side by side.
  OpenLayout = std::make_unique<CLayout>(content);
  return *OpenLayout;
}

}  // namespace

void StartNewLayout() {
  CurrentSimulation = {};
  MakeLayout(CLayout::Content::Initial);
}

void ReplaceLayout(const std::string& text, std::string fileName) {
  CLayout& layout = MakeLayout(CLayout::Content::None);
  layout.fileName = std::move(fileName);
  LoadLayoutText(layout, text);
}

std::optional<std::string> TryReplaceLayout(const std::string& text, StandIns standIns,
                                            std::string fileName) {
  const std::string oldText = LayoutToText(*OpenLayout), oldName = OpenLayout->fileName;
  CLayout& layout = MakeLayout(CLayout::Content::None);
  layout.fileName = std::move(fileName);
  const std::optional<LayoutFault> fault = TryLoadLayoutText(layout, text, standIns);
  if (!fault) return std::nullopt;
  ReplaceLayout(oldText, oldName);
  return Explain(*fault);
}

bool OpenLayoutFile(const std::string& fileName) {
  const std::optional<std::string> text =
      LoadTextFile(ResolvePath(LayoutDirectory(), fileName), kMaxLayoutBytes);
  if (text) ReplaceLayout(*text, fileName);
  return text.has_value();
}

void OpenLastLayout(const std::string& fileName) {
  StartNewLayout();
  const std::optional<std::string> text =
      LoadTextFile(ResolvePath(LayoutDirectory(), fileName), kMaxLayoutBytes);
  if (!text) return;
  if (const std::optional<std::string> fault = TryReplaceLayout(*text, StandIns::Allowed, fileName)) {
    Log("%s does not read: %s\n", fileName, *fault);
    ShowFileError(LanguageTexts.CannotOpenFile, fileName);
  }
}

void CloseLayout() { OpenLayout.reset(); }

}  // namespace maravel
