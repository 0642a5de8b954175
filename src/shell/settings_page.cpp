/*
 * Builds the controls of a settings window and keeps them in step with the variables they edit.
 * The Add methods store their controls in deques, which leave earlier elements where they are, so
 * the references returned stay good as more are added. Clicks write to the variables, and Draw
 * reads them back before it paints.
 */
#include "shell/settings_page.h"

#include "foundation/device/main_window.h"
#include "shell/mode_bar.h"

namespace maravel {

Rect PanelPlace(int page) {
  constexpr int kWidth = 512, kHeight = 384, kShift = 16;
  // On a screen of 1024 by 768, page 0 stands at (240, 192) and page 1 at (224, 208).
  return {(ScreenWidth - kWidth) / 2 - kShift * (page + 1), (ScreenHeight - kHeight) / 2 + kShift * page,
          kWidth, kHeight};
}

void CSettingsPage::Create(std::string_view title, CControl& root, int page) {
  const Rect place = PanelPlace(page);
  CWindow::Create(place.x, place.y, place.width, place.height, title, &root, true);
  closeBox.onClick = ReturnToNeutral;
}

CControl& CSettingsPage::AddGroup(std::string_view title, Rect area) {
  CGroupBox& group = groups_.emplace_back();
  group.Create(area.x, area.y, area.width, area.height, title, this);
  return group;
}

CLabel& CSettingsPage::AddLabel(Slot slot, std::string_view text) {
  CLabel& label = labels_.emplace_back();
  label.Create(slot.x, slot.y, slot.width, kRowHeight, text, &slot.parent, HAlign::Left, VAlign::Center);
  return label;
}

CPushButton& CSettingsPage::AddButton(Slot slot, std::string_view text, CCommand command) {
  CPushButton& button = buttons_.emplace_back();
  button.Create(slot.x, slot.y, slot.width, kRowHeight, text, &slot.parent, std::move(command));
  return button;
}

CCheckBox& CSettingsPage::AddCheck(Slot slot, std::string_view text, bool& setting) {
  Check& check = checks_.emplace_back();
  check.box.Create(slot.x, slot.y, slot.width, kRowHeight, text, &slot.parent);
  // The variable is held by reference and must outlive the page. A click leaves the mark itself
  // alone, since Draw sets it.
  check.box.onClick = [&setting] { setting = !setting; };
  check.setting = &setting;
  return check.box;
}

CRadioButton& CSettingsPage::AddChoice(Slot slot, std::string_view text, std::function<bool()> isChosen,
                                       CCommand choose) {
  Choice& choice = choices_.emplace_back();
  choice.button.Create(slot.x, slot.y, slot.width, kRowHeight, text, &slot.parent, nullptr);
  choice.button.onClick = std::move(choose);
  choice.isChosen = std::move(isChosen);
  return choice.button;
}

void CSettingsPage::Draw() {
  for (Check& check : checks_) check.box.checked = *check.setting;
  for (Choice& choice : choices_) choice.button.selected = choice.isChosen();
  CWindow::Draw();
}

}  // namespace maravel
