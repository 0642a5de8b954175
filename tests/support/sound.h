// A sound device that mixes into memory, and WAVE files to play on it.
#pragma once

#include <string>

namespace maravel {

// A 16-bit mono sine at half of full scale.
std::string ToneFile(int milliseconds);

struct Loudness {
  float left, right;  // Root mean square.

  float Total() const { return left + right; }
};

// Is the program's sound device for the length of a scope. Sounds advance only while it listens.
class RecordingSoundDevice {
 public:
  RecordingSoundDevice();
  RecordingSoundDevice(const RecordingSoundDevice&) = delete;
  RecordingSoundDevice& operator=(const RecordingSoundDevice&) = delete;
  ~RecordingSoundDevice();

  Loudness Listen(int milliseconds);
};

}  // namespace maravel
