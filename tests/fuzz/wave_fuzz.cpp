// Stock seeds: *.wav
#include "fuzz/fuzz.h"
#include "platform/formats/wave.h"

namespace maravel {

MARAVEL_FUZZ(bytes) {
  const auto decoded = DecodeWave(bytes);
  const auto* wave = std::get_if<Wave>(&decoded);
  if (!wave) return;
  Require(wave->rate > 0 && (wave->channels == 1 || wave->channels == 2));
  // A frame is one sample per channel: 100 stereo frames need 200 samples, and the mix to mono
  // must leave 100.
  Require(wave->Frames() > 0 && wave->samples.size() == wave->Frames() * wave->channels);
  Require(MixToMono(*wave).samples.size() == wave->Frames());
}

}  // namespace maravel
