// Every screen at the sizes people use: nothing on it covers anything else, and every caption fits.

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "foundation/draw/text_cache.h"
#include "foundation/draw/view.h"
#include "layout/layout.h"
#include "layout/lockstep.h"
#include "layout/scene/scene.h"
#include "network/chat_log.h"
#include "shell/mode_bar.h"
#include "support/program.h"
#include "support/scripted_input.h"
#include "ui/buttons.h"
#include "ui/edit_ctrl.h"
#include "ui/mode_button.h"
#include "ui/overlay_areas.h"
#include "ui/pointer.h"
#include "ui/window.h"

namespace maravel {
namespace {

std::string Describe(const OverlayArea& thing) {
  const Rect r = thing.area;
  return std::string(Format("\"%s\" (%d, %d, %d x %d)", thing.what, r.x, r.y, r.width, r.height));
}

// Windows that a screen stacks on purpose step down and across by a whole title bar, which leaves each of
// them a title bar to be brought to the front by.
bool IsStacked(const OverlayArea& a, const OverlayArea& b) {
  const int across = std::abs(a.area.x - b.area.x), down = std::abs(a.area.y - b.area.y);
  const bool opposite = (a.area.x < b.area.x) != (a.area.y < b.area.y);
  return a.what != b.what && opposite && across == down && across % 16 == 0 && across > 0;
}

// Its pieces join.
bool IsModeBar(const OverlayArea& part) { return part.what == "mode button" || part.what == "top panel"; }

class ScreenLayoutTest : public testing::Test {
 protected:
  // The windows with their shadows and the mode bar's buttons, then what was drawn beside them.
  std::vector<OverlayArea> Parts() const {
    std::vector<OverlayArea> parts;
    for (const CWindow* const window : program.All<CWindow>()) {
      if (window->IsVisible() && window->Parent() == &CurrentMode->Root())
        parts.push_back({window->caption, window->DrawnArea()});
    }
    for (const OverlayArea& overlay : OverlayAreas()) parts.push_back(overlay);
    return parts;
  }

  void ExpectNothingCovered(std::string_view screen) {
    const std::vector<OverlayArea> parts = Parts();
    const Rect whole{0, 0, ScreenWidth, ScreenHeight};
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const Rect r = parts[i].area;
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.Right() <= whole.width && r.Bottom() <= whole.height)
          << screen << ": " << Describe(parts[i]) << " leaves the screen";
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        if ((IsModeBar(parts[i]) && IsModeBar(parts[j])) || IsStacked(parts[i], parts[j])) continue;
        EXPECT_FALSE(r.Overlaps(parts[j].area))
            << screen << ": " << Describe(parts[i]) << " and " << Describe(parts[j]);
      }
    }
  }

  void ExpectCaptionsFit(std::string_view screen) const {
    constexpr int kMarkWidth = 20;
    for (CControl* const control : program.Controls()) {
      if (!control->IsVisible() || control->caption.empty() || dynamic_cast<CWindow*>(control)) continue;
      const bool marked = dynamic_cast<CCheckBox*>(control) || dynamic_cast<CRadioButton*>(control);
      const int needed = TextCache().Get(control->caption).Width() + (marked ? kMarkWidth : 0);
      EXPECT_LE(needed, control->w) << screen << ": " << control->caption;
    }
  }

  void Check(std::string name) {  // A copy: the frame reuses what Format gives.
    program.Picture(name);
    ExpectNothingCovered(name);
    ExpectCaptionsFit(name);
  }

  // With the pointer on a mode button, whose caption and hint show at the bottom right: clear of everything
  // else, unless no place along the right edge would be.
  void CheckWithModeHint(ModeId id, std::string name) {
    if (id == ModeId::Neutral) id = ModeId::SelectRail;  // It has no button of its own.
    const Point before = Pointer.position;
    program.MoveTo(ProgramRig::CenterOf(GroupButtonOf(id)));
    program.Picture(name);
    std::vector<OverlayArea> parts = Parts();
    const auto caption = std::ranges::find(parts, GroupButtonOf(id).caption, &OverlayArea::what);
    ASSERT_TRUE(caption != parts.end() && caption + 1 != parts.end()) << name;
    const Rect hint = caption[1].area;
    const int left = std::min(caption->area.x, hint.x);
    const Rect tip{left, caption->area.y, caption->area.Right() - left, hint.Bottom() - caption->area.y};
    parts.erase(caption, caption + 2);
    const auto clear = [&](Rect area) {
      return std::ranges::none_of(parts, [&](auto& part) { return part.area.Overlaps(area); });
    };
    bool room = false;
    for (int y = 0; y + tip.height <= ScreenHeight; ++y) room |= clear({tip.x, y, tip.width, tip.height});
    EXPECT_TRUE(clear(tip) || !room) << name << ": the mode's hint covers something where it need not";
    EXPECT_TRUE(tip.y >= 0 && tip.Bottom() <= ScreenHeight) << name << ": the mode's hint leaves the screen";
    program.MoveTo(before);
  }

  // Of the sample, with a log full of long lines.
  void HostSession() {
    program.Enter(ModeId::File);
    program.ClickRow("Sample.mv2", MouseButton::Right);
    program.ChooseMenuItem({LanguageTexts.CreateSession});
    std::vector<CEditCtrl*> rows = program.All<CEditCtrl>();
    std::ranges::sort(rows, {}, &CControl::y);
    for (auto row = rows.begin(); const std::string_view text : {"0", "3", "A member with a long name"}) {
      program.Click(**row++);
      program.Tap(Key::Backspace);
      program.Type(text);
    }
    program.Confirm();
    ASSERT_TRUE(ActiveSession) << program.BoxText();
    for (int i = 0; i < 15; ++i) AddChatLine(std::string(40 + i, 'W') + " : a long line of chat");
    // The longest that a member can send, under the longest name: wider than the smallest screens.
    AddChatLine(std::string(35, 'N') + " : " + std::string(56, 'M') + " 8 bytes.");
  }

  // Neither the entry nor a row of the log covers anything of the screen's, and each row stays on it.
  void ExpectChatClear(std::string screen) {  // A copy, as in Check.
    program.Picture(screen);
    const std::vector<OverlayArea> parts = Parts();
    const auto entry = std::ranges::find(parts, "chat entry", &OverlayArea::what);
    ASSERT_NE(entry, parts.end()) << screen;
    // A row of the log is noted by its text, a whole line or a piece of a wrapped one.
    const auto isChat = [](const OverlayArea& part) {
      return part.what == "chat entry" || std::ranges::any_of(ChatLog(), [&](const ChatLine& line) {
               return line.text.find(part.what) != std::string::npos;
             });
    };
    EXPECT_GT(entry->area.width, 16) << screen << ": the line is hidden";
    for (const OverlayArea& chat : parts) {
      if (!isChat(chat)) continue;
      EXPECT_TRUE(chat.area.x >= 0 && chat.area.y >= 0 && chat.area.Right() <= ScreenWidth)
          << screen << ": " << Describe(chat) << " leaves the screen";
      for (const OverlayArea& part : parts) {
        if (!isChat(part)) {
          EXPECT_FALSE(part.area.Overlaps(chat.area))
              << screen << ": " << Describe(chat) << " covers " << Describe(part);
        }
      }
    }
  }

  ProgramRig program{ProgramRig::Sample::Installed};
};

TEST_F(ScreenLayoutTest, NothingCoversAnythingAndEveryCaptionFits) {
  for (const Point size : {Point{640, 480}, Point{1024, 768}, Point{1280, 1024}}) {
    program.screenSize = size;
    program.Start();
    program.Tap(Key::Numpad0);  // Paused, the top of the screen says so.
    for (int i = 0; i < kModeCount - 1; ++i) {
      const ModeId id = static_cast<ModeId>(i);
      program.Enter(id);
      program.Frame(15);
      Check(Format("%s %d", LanguageTexts.*TextsOf(id).name, size.x));
      CheckWithModeHint(id, Format("%s hint %d", LanguageTexts.*TextsOf(id).name, size.x));
      if (id == ModeId::TrainView) {
        // The camera's readout shows for a moment after a change.
        program.MoveTo({ScreenWidth / 3, ScreenHeight / 2});
        script::TurnWheel(1);
        program.Frame();
        Check(Format("%s readout %d", LanguageTexts.*TextsOf(id).name, size.x));
        program.Tap(Key::Space);
        program.Frame(5);
        Check(Format("%s cab %d", LanguageTexts.*TextsOf(id).name, size.x));
        // The readout is still up, but its gauge would lie over the desk's instruments.
        EXPECT_TRUE(std::ranges::none_of(OverlayAreas(), [](auto& a) { return a.what == "field of view"; }));
        program.Tap(Key::Space);
      }
    }
  }
}

// The chat log stands at the bottom left, where a session's windows can reach at small sizes.
TEST_F(ScreenLayoutTest, TheChatLogKeepsClearOfTheSessionWindows) {
  for (const Point size : {Point{640, 480}, Point{1024, 768}, Point{1280, 1024}}) {
    program.screenSize = size;
    program.Start();
    ASSERT_NO_FATAL_FAILURE(HostSession());
    program.Frame(5);
    Check(Format("Files in a session %d", size.x));
    // At the smallest size the Files window leaves the log no room.
    const auto lines =
        std::ranges::count_if(OverlayAreas(), [](auto& a) { return a.what.ends_with("chat"); });
    if (size.x > 640) {
      EXPECT_GT(lines, 0) << size.x;
    }
    program.Click(LanguageTexts.Disconnect);
    program.Confirm();
    program.Frame(5);
    EXPECT_FALSE(ActiveSession);
  }
}

// The entry sits at the foot of the left edge, where the option windows of the build modes and the windows
// of the browsers reach at every size; with a model picked, its Appearance window comes there too.
TEST_F(ScreenLayoutTest, TheChatCoversNoWindowOfAnyScreenAtAnyOfferedSize) {
  for (const Point size : {Point{640, 480}, Point{800, 600}, Point{1024, 768}, Point{1280, 960}}) {
    program.screenSize = size;
    program.Start();
    ASSERT_NO_FATAL_FAILURE(HostSession());
    for (int i = 0; i < kModeCount - 1; ++i) {
      const ModeId id = static_cast<ModeId>(i);
      program.Enter(id);
      program.Frame(15);
      ExpectChatClear(Format("%s in a session %d", LanguageTexts.*TextsOf(id).name, size.x));
    }

    program.Enter(ModeId::Neutral);
    program.Frame(15);
    const auto onScreen = [](Vector3 point) {
      const auto [x, y, behind] = WorldToScreen(point);
      return !behind && x > 0 && y > 40 && x < ScreenWidth - 40 && y < ScreenHeight / 2;
    };
    const auto structure = std::ranges::find_if(CurrentScene->Structs(), [&](const auto& model) {
      return onScreen(model->pos + Vector3{0, 2, 0});
    });
    ASSERT_NE(structure, CurrentScene->Structs().end());
    program.ClickWorld((*structure)->pos + Vector3{0, 2, 0});
    program.Frame(15);
    ASSERT_TRUE(program.Find(LanguageTexts.AppearanceSetting)) << size.x;
    ExpectChatClear(Format("Look around with a structure in a session %d", size.x));
    program.Quit();
  }
}

}  // namespace
}  // namespace maravel
