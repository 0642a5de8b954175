// The whole program in the test's own process: installed in a temporary directory, drawing offscreen, and
// stepped frame by frame while a scripted user works it. What is not on the screen to be clicked throws.
//
//   ProgramRig program;
//   program.Start();
//   program.Enter(ModeId::File);
//   program.Click(LanguageTexts.SaveAs);
//   program.Answer("branch line");
//   program.Restart();
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/application_main.h"
#include "shell/mode_registry.h"
#include "support/files.h"
#include "support/offscreen_device.h"
#include "support/scripted_user.h"
#include "ui/skin_style.h"

namespace maravel {

class CListView;
class CPushButton;

class ProgramRig : public ScriptedUser {
 public:
  // Without the sample the program starts on an empty layout, whose frames cost a fraction.
  enum class Sample { Absent, Installed };

  explicit ProgramRig(Sample sample = Sample::Absent);
  ~ProgramRig() override;  // A program that still runs ends as if killed: it writes nothing.

  // Up to the end of the first frame. A fatal error, here or in any frame, throws FatalError.
  void Start(std::vector<std::string> arguments = {});
  // Closes the window. The frame in which the program ends, however that comes, also shuts it down.
  void Quit();
  void Kill();
  void Restart();
  bool IsRunning() const { return application_.has_value(); }

  // By the keys of the mode bar, or by the mouse, which first waits for the buttons to come to rest.
  // Enter leaves a mode that is current already as it is; the click leaves it for the neutral one.
  void Enter(ModeId id);
  void ClickModeButton(ModeId id);

  // Every control on show, topmost first: those of the open box, or else those of the current mode.
  std::vector<CControl*> Controls() const;
  // Buttons come before labels of the same caption. `skip` passes over so many matches.
  CControl* Find(std::string_view caption, int skip = 0) const;
  template <class Control>
  std::vector<Control*> All() const {
    std::vector<Control*> found;
    for (CControl* const control : Controls()) {
      if (auto* const match = dynamic_cast<Control*>(control)) found.push_back(match);
    }
    return found;
  }

  using ScriptedUser::Click;
  void Click(std::string_view caption, int skip = 0);
  // The row of any list on show that has this text in its first column. It is scrolled into view.
  Point RowPosition(std::string_view text);
  Point RowPosition(CListView& list, int index);
  void ClickRow(std::string_view text, MouseButton button = MouseButton::Left);
  // Of the open popup menu; more captions lead into its sub-menus.
  void ChooseMenuItem(std::initializer_list<std::string_view> captions);
  // As the last frame showed it.
  static Point ScreenPosition(Vector3 worldPoint);
  void ClickWorld(Vector3 worldPoint, MouseButton button = MouseButton::Left);

  // The text of the open message or question; empty when there is none.
  std::string BoxText() const;
  void Confirm();  // OK or Yes.
  void Decline();  // No or Cancel.
  // Types over the text of the open input box, and confirms it.
  void Answer(std::string_view ascii);

  // The skin's sounds since the last call, but for those of the mouse.
  std::vector<SkinSound> TakeSounds();

  // Of one more frame. It is kept as NAME.png in $MARAVEL_FRAMES, when that is set and there is a name.
  Image Picture(std::string_view name = {});

  TemporaryDirectory directory;  // The stock data. Change it before Start.
  // For the next start. Without one, Config.txt decides.
  std::optional<Point> screenSize = Point{640, 480};

 private:
  void RunFrame() override;
  void ClickWhenAtRest(const CControl& control);
  std::vector<CPushButton*> BoxButtons() const;  // From the left.

  std::optional<CApp> app_;
  std::optional<Application> application_;
  std::vector<SkinSound> sounds_;
};

}  // namespace maravel
