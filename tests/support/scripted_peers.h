// The other players of a session as a script, with no sockets: what they say is there for the next tick,
// and what this program says is kept. It opens the peer for the length of a scope.
#pragma once

#include "network/messages.h"

namespace maravel {

class ScriptedPeers {
 public:
  struct Sent {
    PlayerId to;
    Message message;
  };

  explicit ScriptedPeers(PlayerId self);
  ScriptedPeers(const ScriptedPeers&) = delete;
  ScriptedPeers& operator=(const ScriptedPeers&) = delete;
  ~ScriptedPeers();

  // To this program alone, and to all.
  void Tell(PlayerId sender, const Message& message);
  void Broadcast(PlayerId sender, const Message& message);

  // The numbers of the messages sent so far, each with its receiver: "2>5 12>0". Forgets them.
  std::string TakeSummary();

  // The bodies of those of one kind. Forgets all.
  template <class Body>
  std::vector<Body> Take() {
    std::vector<Body> bodies;
    for (const Sent& each : sent) {
      if (const Body* const body = std::get_if<Body>(&each.message)) bodies.push_back(*body);
    }
    sent.clear();
    return bodies;
  }

  std::vector<ReceivedMessage> inbox;
  std::vector<Sent> sent;
  std::size_t backlog = 0;
};

}  // namespace maravel
