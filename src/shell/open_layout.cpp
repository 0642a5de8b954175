/*
 * Keeps the one open layout and replaces it with a new one, with the text of a file or with a
 * restored copy of itself. Replacement goes through MakeLayout, which destroys the old layout
 * before the new one is built, so references into the old one are dead even when the new text
 * turns out to be faulty. The file functions read the text first and touch the layout only once
 * there is some. Failures reach the user through a box and the log.
 */
#include "shell/open_layout.h"

#include "foundation/core/log.h"
#include "foundation/core/scoped_value.h"
#include "foundation/data/language.h"
#include "foundation/data/scanner.h"
#include "layout/layout_file.h"
#include "layout/lockstep.h"
#include "layout/simulation_settings.h"
#include "ui/modal_boxes.h"

namespace maravel {
namespace {

std::unique_ptr<CLayout> OpenLayout;

CLayout& MakeLayout(CLayout::Content content) {
  // Assigning alone would not do, as make_unique builds the new layout before the assignment frees
  // the old.
  CloseLayout();  // Two layouts cannot exist side by side.
  OpenLayout = std::make_unique<CLayout>(content);
  return *OpenLayout;
}

bool OpenLayoutText(const std::string& text, const std::string& fileName) {
  if (const std::optional<LayoutFault> fault = TryReplaceLayout(text, StandIns::Allowed, fileName)) {
    ShowCannotOpen(*fault, fileName);
    return false;
  }
  // Asked only after a load that succeeded: the layout is open, and the box merely names what was
  // replaced.
  if (const std::optional<std::string> standIns = ExplainStandIns()) ShowMessage(*standIns, fileName);
  return true;
}

}  // namespace

std::optional<std::string> ReadLayoutOrExplain(const std::string& fileName) {
  std::string whyNot;
  std::optional<std::string> text = ReadLayoutFile(ResolvePath(LayoutDirectory(), fileName), whyNot);
  if (!text) {
    Log("%s does not read: %s\n", fileName, whyNot);
    ShowFileError(LanguageTexts.CannotOpenFile + '\n' + whyNot, fileName);
  }
  return text;
}

void StartNewLayout() {
  CurrentSimulation = {};
  MakeLayout(CLayout::Content::Initial);
}

void ReplaceLayout(const std::string& text, std::string fileName) {
  CLayout& layout = MakeLayout(CLayout::Content::None);
  layout.fileName = std::move(fileName);
  LoadLayoutText(layout, text);
}

std::optional<LayoutFault> TryReplaceLayout(const std::string& text, StandIns standIns,
                                            std::string fileName) {
  // Taken before MakeLayout destroys the source. A layout must already be open, since OpenLayout
  // is dereferenced without a test.
  const std::string oldText = LayoutToText(*OpenLayout), oldName = OpenLayout->fileName;
  CLayout& layout = MakeLayout(CLayout::Content::None);
  layout.fileName = std::move(fileName);
  std::optional<LayoutFault> fault = TryLoadLayoutText(layout, text, standIns);
  if (fault) {
    // As it was made: a session that refuses the other would drive its trains by hand as it starts.
    const ScopedValue outside(ActiveSession, nullptr);
    ReplaceLayout(oldText, oldName);
  }
  return fault;
}

void ShowCannotOpen(const LayoutFault& fault, std::string_view fileName) {
  // The box gets this explanation, while the log prefers the parser's own message when there is
  // one.
  const std::string under = ExplainUnder(fault);  // Lists the plugins in LackPlugin.txt too.
  Log("%s does not read: %s\n", fileName, fault.parseError.empty() ? under : fault.parseError);
  ShowFileError(LanguageTexts.CannotOpenFile + '\n' + under, fileName);
}

bool OpenLayoutFile(const std::string& fileName) {
  const std::optional<std::string> text = ReadLayoutOrExplain(fileName);
  return text && OpenLayoutText(*text, fileName);
}

bool OpenLastLayout(const std::string& fileName) {
  // Opened first so that a layout is there in all outcomes, and so that TryReplaceLayout has one
  // to fall back on. A missing file is no failure: the new layout stays and the result is true.
  StartNewLayout();
  if (!FileExists(ResolvePath(LayoutDirectory(), fileName))) return true;
  const std::optional<std::string> text = ReadLayoutOrExplain(fileName);
  return text && OpenLayoutText(*text, fileName);
}

void CloseLayout() { OpenLayout.reset(); }

}  // namespace maravel
