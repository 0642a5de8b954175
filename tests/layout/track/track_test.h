// What the tests of the track share.
#pragma once

#include <gmock/gmock.h>

#include "foundation/core/scoped_value.h"
#include "support/layout_builder.h"

namespace maravel {

// The top of the stock rails, above the point that they are laid on.
inline constexpr float kRailTop = 0.65f;

inline void PrintTo(Vector3 v, std::ostream* out) { *out << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }

inline auto IsAt(Vector3 expected, float tolerance = 0.001f) {
  return testing::ResultOf(
      "distance to " + testing::PrintToString(expected),
      [=](Vector3 actual) { return Distance(actual, expected); }, testing::Le(tolerance));
}

// Every test ends with the links whole.
class TrackTest : public testing::Test, public LayoutBuilder {
 protected:
  void TearDown() override { EXPECT_EQ(LinkFault(), ""); }

  // Along z.
  CRailWay& LayStraight(Vector3 from, float length) { return *Lay({from, from + length * kAxisZ})[0][0]; }

  static CRailWay& Next(const CRailWay& way) { return *way.FarSlots(1)[0].railWay; }
};

}  // namespace maravel
