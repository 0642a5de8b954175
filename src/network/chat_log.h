// The last lines of a session's chat, among them the notices of who joined and who left.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/math/color.h"

namespace maravel {

inline constexpr std::size_t kMaxChatLines = 16;

struct ChatLine {
  std::string text;
  Color color = kWhite;
};

// Does nothing outside a session.
void AddChatLine(std::string_view text, Color color = kWhite);
void ClearChatLog();

// Oldest first.
std::span<const ChatLine> ChatLog();

}  // namespace maravel
