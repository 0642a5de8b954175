// While a name or a number is being typed, Esc is the edit's: it cancels what was typed, and the screen
// stays.

#include <gtest/gtest.h>

#include "foundation/data/language.h"
#include "support/program.h"
#include "ui/edit_ctrl.h"
#include "ui/window.h"

namespace maravel {
namespace {

TEST(TextEntry, EscCancelsTheEditAndASecondEscLeaves) {
  ProgramRig program;
  program.Start();
  for (const ModeId id : {ModeId::File, ModeId::SelectRail, ModeId::BuildRail, ModeId::Configuration}) {
    program.Enter(id);
    program.Frame(10);
    if (id == ModeId::Configuration) {
      const Rect page = program.Find(LanguageTexts.Configuration + " [2/2]")->ScreenRect();
      program.ClickAt({page.x + 8, page.y + 8});
    }
    CEditCtrl& edit = *program.All<CEditCtrl>().front();
    const std::string before = edit.GetText();
    program.Click(edit);
    program.Type("7");
    ASSERT_NE(edit.GetText(), before) << edit.caption;
    program.Tap(Key::Escape);
    EXPECT_TRUE(IsCurrentMode(id)) << LanguageTexts.*TextsOf(id).name;
    EXPECT_EQ(edit.GetText(), before) << LanguageTexts.*TextsOf(id).name;
    program.Tap(Key::Escape);
    EXPECT_TRUE(IsCurrentMode(ModeId::Neutral)) << LanguageTexts.*TextsOf(id).name;
  }
}

}  // namespace
}  // namespace maravel
