// What is shown while the plugins load: the program's name, which assembles itself letter by letter, and
// under it a bar with the name of the stage that comes next.
#pragma once

#include <string_view>

#include "foundation/draw/picture.h"

namespace maravel {

class LoadingScreen {
 public:
  explicit LoadingScreen(int stageCount);

  // The first call plays the opening, which takes a second; every later one draws a single frame.
  // Alt+F4 ends the process on the spot. A request to close the window is left for the run loop.
  void LoadingScreenFrame(std::string_view nextStage);

 private:
  void Draw(std::string_view nextStage) const;
  void DrawLetter(int index) const;
  void DrawProgress(std::string_view nextStage) const;

  CPicture letters_;
  int stageCount_;
  int stagesDone_ = 0;
  int frame_ = 0;  // Of the opening.
};

}  // namespace maravel
