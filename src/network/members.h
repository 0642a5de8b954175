// Who takes part in a session, and in which colour.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/network/transport.h"

namespace maravel {

inline constexpr int kMaxMembers = 12;

inline constexpr std::array<Color, kMaxMembers> MemberColorTable{
    0xFFFF8080, 0xFF80FF80, 0xFF8080FF, 0xFF80FFFF, 0xFFFF80FF, 0xFFFFFF80,
    0xFFFFC040, 0xFF40FFC0, 0xFFC040FF, 0xFFFF40C0, 0xFFC0FF40, 0xFF40C0FF};

struct CNetMember {
  PlayerId id = 0;
  std::string name;
  Color color = kWhite;
  int lastTick = 0;     // The frame up to which it lets the others run.
  int speedFactor = 0;  // As last announced; 0 while it pauses.
};

// The host first, then the clients in the order in which they joined.
using MemberTable = std::vector<CNetMember>;

}  // namespace maravel
