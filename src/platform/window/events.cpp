/*
 * Keeps one program-wide queue of events: posting adds at the back and taking removes from the
 * front, so events come out in the order they went in.
 */
#include "platform/window/events.h"

#include <deque>

namespace maravel {
namespace {

std::deque<Event>& PostedEvents() {
  static std::deque<Event> events;
  return events;
}

}  // namespace

void PostEvent(Event event) { PostedEvents().push_back(std::move(event)); }

bool HasPostedEvents() { return !PostedEvents().empty(); }

std::optional<Event> TakePostedEvent() {
  if (!HasPostedEvents()) return std::nullopt;
  std::optional<Event> event(std::in_place, std::move(PostedEvents().front()));
  PostedEvents().pop_front();
  return event;
}

}  // namespace maravel
