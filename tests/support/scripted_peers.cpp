/*
 * Stands in for the network with a transport that reads and writes the lists of a ScriptedPeers.
 * Tell and Broadcast encode messages into the inbox, and the next Receive takes them all. What the
 * program sends is decoded and kept until a Take or TakeSummary. The transport holds a reference
 * to its script, which is why the script cannot be copied and closes the peer in its destructor,
 * before the lists go.
 */
#include "support/scripted_peers.h"

#include <utility>

#include "foundation/core/format.h"
#include "network/peer.h"

namespace maravel {
namespace {

class ScriptedTransport final : public Transport {
 public:
  ScriptedTransport(PlayerId self, ScriptedPeers& script) : self_(self), script_(script) {}

  PlayerId LocalId() const override { return self_; }
  std::uint16_t LocalPort() const override { return 0; }
  std::vector<ReceivedMessage> Receive() override { return std::exchange(script_.inbox, {}); }
  std::size_t Backlog(PlayerId) const override { return script_.backlog; }

  bool Send(PlayerId to, std::string_view bytes) override {
    // Decoding here makes a message that does not survive its own encoding throw at once.
    script_.sent.push_back({to, DecodeMessage(self_, bytes).value()});
    // A broadcast also comes back to its sender.
    if (to == kAllPlayers) script_.inbox.push_back({self_, true, std::string(bytes)});
    return true;
  }

 private:
  PlayerId self_;
  ScriptedPeers& script_;
};

}  // namespace

ScriptedPeers::ScriptedPeers(PlayerId self) { NetOpen(std::make_unique<ScriptedTransport>(self, *this)); }

ScriptedPeers::~ScriptedPeers() { NetClose(); }

void ScriptedPeers::Tell(PlayerId sender, const Message& message) {
  inbox.push_back({sender, false, EncodeMessage(sender, message)});
}

void ScriptedPeers::Broadcast(PlayerId sender, const Message& message) {
  inbox.push_back({sender, true, EncodeMessage(sender, message)});
}

std::string ScriptedPeers::TakeSummary() {
  std::string summary;
  for (const auto& [to, message] : std::exchange(sent, {})) {
    // Kinds count from 1, in the order of the Message variant.
    AppendFormat(summary, summary.empty() ? "%d>%d" : " %d>%d", {message.index() + 1, to});
  }
  return summary;
}

}  // namespace maravel
