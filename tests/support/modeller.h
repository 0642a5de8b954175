// Somebody who builds a railway in the whole program, with nothing but the mouse and the keys. The stock
// ground is level at height 0 from x -700 to 200, and from z -300 to 300.
//
//   Modeller user;
//   user.Start();
//   user.Lay({{0, 0, 0}, {0, 0, 200}});
#pragma once

#include <initializer_list>

#include "support/program.h"

namespace maravel {

class TrackNetwork;

class Modeller : public ProgramRig {
 public:
  // Frames are not rasterised, except for Look.
  Modeller();
  ~Modeller() override;

  // With $MARAVEL_FRAMES set, keeps a picture of the screen. Either way it takes one frame.
  void Look(std::string_view name);

  // The camera, in a mode where a left drag moves it over the ground.
  void PanTo(Vector3 focus);
  void ZoomTo(float distance);  // To within a tenth.

  // In a build mode: the click that takes up the build point, and moving that to within a pixel.
  void BeginBuilding(ModeId mode);
  void SteerTo(Vector3 point);
  void ClickAtPoint(Vector3 point);

  // These start in any mode, and end in the neutral one.
  // A click at each point, and another at the last unless the track was built when it joined other track.
  void Lay(std::initializer_list<Vector3> clicks);
  void Place(ModeId buildMode, Vector3 point);
  void FormTrain(int cars);
  void SetTrain(Vector3 point);  // With its lever at full speed.

  // Types over the text of an edit box.
  void Fill(const CControl& edit, std::string_view ascii);

  static TrackNetwork& Track();

 private:
  void Leave();
};

// The first rule that the current layout's track breaks; empty when all hold.
std::string_view FindLinkFault();

}  // namespace maravel
