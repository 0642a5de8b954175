// The host's end: it admits clients, gives them their ids, and passes every message on.

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/formats/byte_writer.h"
#include "platform/network/endpoint.h"
#include "platform/system/clock.h"

namespace maravel {
namespace {

// Far more than a session admits, which refuses in its own words, so that a flood of requests leaves room.
constexpr std::size_t kMaxConnections = 256;
// A client greets within a round trip of its request. One that has not, after a few lost datagrams' worth of
// time, is no client of ours; nor is the oldest of too many that have not greeted yet.
constexpr std::uint32_t kGreetingMs = 3000;
constexpr std::size_t kMaxUngreeted = kMaxConnections / 2;

class HostEndpoint final : public Endpoint {
 public:
  explicit HostEndpoint(const ApplicationGuid& guid) : guid_(guid) {}
  ~HostEndpoint() override { Close(); }

  bool Listen(std::uint16_t port) {
    if (!Bind(port, connections_.size())) return false;
    StartThread();
    return true;
  }

  PlayerId LocalId() const override { return kHostPlayer; }

  std::size_t Backlog(PlayerId client) const override {
    const Lock lock(mutex_);
    const auto found = std::ranges::find(connections_, client, &Connection::id);
    return found == connections_.end() ? 0 : found->backlog;
  }

 private:
  static constexpr PlayerId kNotAdmitted = 0;

  struct Connection {
    ENetPeer* peer = nullptr;  // Null until ENet reports it connected, and while the slot is free.
    PlayerId id = kNotAdmitted;
    std::optional<std::uint32_t> ungreetedSince;  // From its request, while it has not greeted.
    std::uint32_t requestId = 0;                  // ENet's id of the request that the time above is of.
    std::size_t backlog = 0;                      // Kept by the packets, which may outlive the connection.
  };

  Connection& ConnectionOf(const ENetPeer& peer) { return connections_[peer.incomingPeerID]; }

  void OnConnect(ENetPeer& peer) override {
    Connection& connection = ConnectionOf(peer);
    connection.peer = &peer;
    connection.id = kNotAdmitted;
  }

  void OnDisconnect(ENetPeer& peer, Departure how) override {
    Connection& connection = ConnectionOf(peer);
    if (connection.id != kNotAdmitted) DeliverDeparture(connection.id, how);
    connection.peer = nullptr;
    connection.id = kNotAdmitted;
    connection.ungreetedSince.reset();
  }

  void OnPacket(ENetPeer& peer, std::string_view packet) override {
    const PlayerId sender = ConnectionOf(peer).id;
    if (sender == kNotAdmitted) {
      packet == BytesOf(guid_) ? Admit(peer) : Refuse(peer);
    } else if (const auto envelope = Envelope::Open(packet)) {
      Route({sender, envelope->to, envelope->message});
    }
  }

  // ENet reports a connection only once its handshake is done, so those still shaking hands are found here.
  void OnServiced() override {
    const std::uint32_t now = GetMilliseconds();
    ungreeted_.clear();
    for (ENetPeer& peer : Peers()) {
      Connection& connection = ConnectionOf(peer);
      if (peer.state == ENET_PEER_STATE_DISCONNECTED || connection.id != kNotAdmitted) continue;
      // ENet resets a slot whose request was given up without telling us, and hands it to the next one.
      if (connection.requestId != peer.connectID) connection.ungreetedSince.reset();
      connection.requestId = peer.connectID;
      const std::uint32_t since = connection.ungreetedSince.value_or(now);
      connection.ungreetedSince = since;
      now - since > kGreetingMs ? Refuse(peer) : ungreeted_.push_back(&peer);
    }
    if (ungreeted_.size() <= kMaxUngreeted) return;
    const auto age = [&](const ENetPeer* peer) { return now - *ConnectionOf(*peer).ungreetedSince; };
    std::ranges::sort(ungreeted_, std::greater(), age);
    for (std::size_t excess = ungreeted_.size() - kMaxUngreeted; excess > 0; --excess) {
      Refuse(*ungreeted_[excess - 1]);
    }
  }

  void Admit(ENetPeer& peer) {
    Trust(peer);
    ConnectionOf(peer).ungreetedSince.reset();
    ConnectionOf(peer).id = ++lastId_;
    std::string welcome;
    AppendBytes(welcome, lastId_);
    OutgoingPacket(welcome).SendTo(peer);
  }

  // Quietly, to one that has not finished its handshake: its address may be forged.
  void Refuse(ENetPeer& peer) {
    OnDisconnect(peer, Departure::Vanished);
    peer.state == ENET_PEER_STATE_CONNECTED ? enet_peer_disconnect_now(&peer, 0) : enet_peer_reset(&peer);
  }

  bool Route(const Envelope& envelope) override {
    if (envelope.to == kAllPlayers) SendToClients(envelope);
    if (envelope.to != kAllPlayers && envelope.to != kHostPlayer) return SendToClient(envelope);
    Deliver(envelope);
    return true;
  }

  void SendToClients(const Envelope& envelope) {
    OutgoingPacket packet(envelope.Seal());
    for (const Connection& connection : connections_) {
      if (connection.id != kNotAdmitted) packet.SendTo(*connection.peer);
    }
  }

  bool SendToClient(const Envelope& envelope) {
    const auto client = std::ranges::find(connections_, envelope.to, &Connection::id);
    if (client == connections_.end()) return false;
    OutgoingPacket packet(envelope.Seal());
    packet.CountIn(client->backlog);
    return packet.SendTo(*client->peer);
  }

  ApplicationGuid guid_;
  std::array<Connection, kMaxConnections> connections_;  // Parallel to ENet's peers.
  std::vector<ENetPeer*> ungreeted_;                     // Kept for its memory.
  PlayerId lastId_ = kHostPlayer;
};

}  // namespace

std::unique_ptr<Transport> HostTransport(const ApplicationGuid& guid, std::uint16_t port) {
  auto host = std::make_unique<HostEndpoint>(guid);
  if (!host->Listen(port)) return nullptr;
  return host;
}

}  // namespace maravel
