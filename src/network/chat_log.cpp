/*
 * Keeps the chat in one global list and drops the oldest line once the list is full.
 */
#include "network/chat_log.h"

#include <vector>

#include "layout/lockstep.h"
#include "platform/system/code_page.h"

namespace maravel {
namespace {

constexpr std::size_t kMaxLineLength = 255;

std::vector<ChatLine> Lines;

}  // namespace

void AddChatLine(std::string_view text, Color color) {
  if (!ActiveSession) return;
  if (Lines.size() == kMaxChatLines) Lines.erase(Lines.begin());
  Lines.push_back({std::string(CutAtChar(text, kMaxLineLength)), color});
}

void ClearChatLog() { Lines.clear(); }

// The span looks into the list itself, so the next AddChatLine() or ClearChatLog() can leave it
// stale.
std::span<const ChatLine> ChatLog() { return Lines; }

}  // namespace maravel
