// The host's end: it admits clients, gives them their ids, and passes every message on.

#include <algorithm>

#include "platform/formats/byte_writer.h"
#include "platform/network/endpoint.h"
#include "platform/system/clock.h"

namespace maravel {
namespace {

constexpr std::size_t kMaxConnections = 64;  // Far more than a session admits: it refuses in its own words.
constexpr std::uint32_t kGreetingMs = 5000;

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
    ENetPeer* peer = nullptr;  // Null while the slot is free.
    PlayerId id = kNotAdmitted;
    std::uint32_t since = 0;
    std::size_t backlog = 0;  // Kept by the packets, which may outlive the connection.
  };

  Connection& ConnectionOf(const ENetPeer& peer) { return connections_[peer.incomingPeerID]; }

  void OnConnect(ENetPeer& peer) override {
    Connection& connection = ConnectionOf(peer);
    connection.peer = &peer;
    connection.id = kNotAdmitted;
    connection.since = GetMilliseconds();
  }

  void OnDisconnect(ENetPeer& peer) override {
    ConnectionOf(peer).peer = nullptr;
    ConnectionOf(peer).id = kNotAdmitted;
  }

  void OnPacket(ENetPeer& peer, std::string_view packet) override {
    const PlayerId sender = ConnectionOf(peer).id;
    if (sender == kNotAdmitted) {
      packet == BytesOf(guid_) ? Admit(peer) : Refuse(peer);
    } else if (const auto envelope = Envelope::Open(packet)) {
      Route({sender, envelope->to, envelope->message});
    }
  }

  void OnServiced() override {
    for (const Connection& connection : connections_) {
      const bool silent = connection.peer && connection.id == kNotAdmitted;
      if (silent && GetMilliseconds() - connection.since > kGreetingMs) Refuse(*connection.peer);
    }
  }

  void Admit(ENetPeer& peer) {
    ConnectionOf(peer).id = ++lastId_;
    std::string welcome;
    AppendBytes(welcome, lastId_);
    OutgoingPacket(welcome).SendTo(peer);
  }

  void Refuse(ENetPeer& peer) {
    enet_peer_disconnect_now(&peer, 0);
    OnDisconnect(peer);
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
  PlayerId lastId_ = kHostPlayer;
};

}  // namespace

std::unique_ptr<Transport> HostTransport(const ApplicationGuid& guid, std::uint16_t port) {
  auto host = std::make_unique<HostEndpoint>(guid);
  if (!host->Listen(port)) return nullptr;
  return host;
}

}  // namespace maravel
