// Overhead wire. Its content is swept from pole to pole, each span as one piece.
#pragma once

#include "plugintypes/track/profile_plugin.h"
#include "plugintypes/track/span_counter.h"

namespace maravel {

struct LineInfo {
  float trolleyAlt = 0;     // The contact wire, above the track.
  float height = 0;         // A pole's origin, above the contact wire.
  float maxInterval = 0;    // The longest span.
  float offset = 0;         // From the start of a track to its first pole.
  float maxDeflection = 0;  // How far the wire may stray from the track before it needs a pole.
};

class CLinePlugin final : public CProfilePlugin {
 public:
  static constexpr PluginType kType{"Line", "Line2.txt", "Basic_PlainCatenary"};

  explicit CLinePlugin(std::string directoryName) : CProfilePlugin(kType, std::move(directoryName)) {}

  const LineInfo& Info() const { return info_; }

  // Whoever walks a track sets its distance first.
  SpanCounter& Span() { return span_; }
  void AdvanceSpan(float length) { span_.Advance(length); }

  void Select() override;

 private:
  void ReadInfo(DataReader& in) override;

  LineInfo info_;
  SpanCounter span_;
};

}  // namespace maravel
