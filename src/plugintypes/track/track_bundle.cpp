/*
 * Reads how many parallel tracks there are and how far apart, and words both for display.
 */
#include "plugintypes/track/track_bundle.h"

#include "foundation/data/data_reader.h"
#include "foundation/data/language.h"

namespace maravel {

TrackBundle TrackBundle::Read(DataReader& in) {
  TrackBundle bundle;
  // Noted before reading, so that the error points to the start of the statement and not past it.
  const char* const statement = in.Cursor();
  in.TryRead("TrackNum", bundle.trackNum);
  if (bundle.trackNum < 1) throw CSynErr(statement, LanguageTexts.InvalidTrackNum);
  if (bundle.IsMultiple()) in.Read("TrackInterval", bundle.trackInterval);
  return bundle;
}

std::string TrackBundle::Describe() const {
  if (!IsMultiple()) return {};
  return Format("\n%s: %d\n%s: %.3f [m]", LanguageTexts.TrackNum, trackNum, LanguageTexts.Interval,
                trackInterval);
}

}  // namespace maravel
