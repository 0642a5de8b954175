/*
 * Reads the measures of an overhead wire and makes its longest allowed span the spacing of the
 * span counter.
 */
#include "plugintypes/track/line_plugin.h"

#include "foundation/data/data_reader.h"
#include "plugintypes/current_plugins.h"

namespace maravel {

void CLinePlugin::ReadInfo(DataReader& in) {
  in.Begin("LineInfo");
  in.Read("TrolleyAlt", info_.trolleyAlt);
  in.Read("Height", info_.height);
  in.Read("MaxInterval", info_.maxInterval);
  in.TryRead("Offset", info_.offset);
  in.Read("MaxDeflection", info_.maxDeflection);
  in.End();
  // Waits until MaxInterval has been read, as the counter keeps its own copy.
  span_.spacing = info_.maxInterval;
}

void CLinePlugin::Select() {
  CurrentLinePlugin = this;
  AnnounceSelection(*this);
}

}  // namespace maravel
