// A layout's wind, which blends from one random breeze into the next over 12 to 48 simulated hours.
#pragma once

#include "platform/math/vector.h"

namespace maravel {

class DataReader;
class DataWriter;

class LayoutWind {
 public:
  LayoutWind();

  // Publishes WindVector and WindDirection, then lets that many frames of the clock pass.
  void Advance(int frames);

  // The Wind block.
  void Read(DataReader& in);
  void Write(DataWriter& out) const;

 private:
  void NewWindTarget();

  Vector3 from_, to_;
  int elapsed_ = 0, period_ = 0;  // Frames of the clock.
};

}  // namespace maravel
