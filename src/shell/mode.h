// Every screen of the program is a mode, and exactly one is current. A mode is made once, keeps its widgets
// as members under `root_`, and derives from CPanelMode, CSceneMode or CBuildMode.
#pragma once

#include <string>

#include "ui/control.h"

namespace maravel {

class DataReader;
class DataWriter;

class CMode {
 public:
  CMode();  // The widgets that the derived constructor creates get a Tab ring of their own.
  virtual ~CMode() = default;

  // The mode's block of Config.txt, if it has one. `in` is null when there is no such file, and a fault
  // throws CSynErr. The plugin viewer calls neither.
  virtual void ReadSettings(DataReader* /*in*/) {}
  virtual void WriteSettings(DataWriter& /*out*/) {}

  // The mode before it is not told, and finishes the frame that it is in.
  void MakeCurrent();

  // One turn of the run loop, with its wait. Run goes on for as long as the mode stays current.
  void RunFrame();
  void Run();

  // Whether the mode holds the simulation still, and the simulation steps that a frame then takes.
  virtual bool IsPausing() const { return false; }
  int GetSpeedFactor() const;

  CControl& Root() { return root_; }

 protected:
  // Each time the mode becomes current, even when it is already: after an undo, say, when it must let go of
  // everything in the old layout. CurrentMode is still the mode before, and CurrentEditSubject is None.
  virtual void OnActivate() = 0;
  // In the place of the mode's input while a box is open, and in the frame in which that is answered.
  virtual void OnDialog() {}

  // Gives the input to the open box. False when there is none.
  bool ProcessDialog();
  // The state in which everything flat is drawn.
  static void BeginInterface();
  // Puts the listener where the camera is.
  static void UpdateListener();

  CControl root_;

 private:
  virtual void Activate() = 0;
  virtual void Frame() = 0;

  void RunActiveFrame();
};

// Making it null ends the program in good order.
inline CMode* CurrentMode = nullptr;

// The title in the top panel. MakeCurrent sets it to the mode's name before OnActivate, which may change it.
inline std::string HeaderCaption;

}  // namespace maravel
