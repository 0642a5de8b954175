// The host's end: it admits clients, gives them their ids, and passes every message on.

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "platform/formats/byte_writer.h"
#include "platform/network/endpoint.h"
#include "platform/system/clock.h"

namespace maravel {
namespace {

// Far more than a session admits, which refuses in its own words, so that a flood of requests leaves room.
constexpr std::size_t kMaxConnections = 256;
// A client greets within a round trip of its request, and asks to join at once. One that has not greeted,
// after a few lost datagrams' worth of time, is no client of ours; one that has not become a member a little
// later, or has ceased to be one, has no business here. Nor has the oldest of too many such strangers, so
// there is always room for one more.
constexpr std::uint32_t kGreetingMs = 3000, kJoiningMs = 5000;
constexpr std::size_t kMaxStrangers = kMaxConnections / 2;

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
    bool member = false;
    std::optional<std::uint32_t> strangerSince;  // From its request or its removal, while it is no member.
    std::uint32_t requestId = 0;                 // ENet's id of the request that the time above is of.
    std::size_t backlog = 0;                     // Kept by the packets, which may outlive the connection.
  };

  Connection& ConnectionOf(const ENetPeer& peer) { return connections_[peer.incomingPeerID]; }

  Connection* Find(PlayerId id) {
    const auto found = std::ranges::find(connections_, id, &Connection::id);
    return id == kNotAdmitted || found == connections_.end() ? nullptr : &*found;
  }

  bool IsMember(PlayerId id) {
    const Connection* const connection = Find(id);
    return id == kHostPlayer || (connection && connection->member);
  }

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
    connection.member = false;
    connection.strangerSince.reset();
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
    strangers_.clear();
    for (ENetPeer& peer : Peers()) {
      Connection& connection = ConnectionOf(peer);
      if (peer.state == ENET_PEER_STATE_DISCONNECTED || connection.member) continue;
      // ENet resets a slot whose request was given up without telling us, and hands it to the next one.
      if (connection.requestId != peer.connectID) connection.strangerSince.reset();
      connection.requestId = peer.connectID;
      const std::uint32_t since = connection.strangerSince.value_or(now);
      connection.strangerSince = since;
      const std::uint32_t limit = connection.id == kNotAdmitted ? kGreetingMs : kJoiningMs;
      now - since > limit ? Refuse(peer) : strangers_.push_back(&peer);
    }
    if (strangers_.size() <= kMaxStrangers) return;
    // The oldest go first, and of those first seen together the ones least far on the way to joining: a
    // flood of requests that never finish their handshake must not crowd out a guest that came with them.
    const auto standing = [&](const ENetPeer* peer) {
      const Connection& connection = ConnectionOf(*peer);
      const int progress = connection.id != kNotAdmitted              ? 2
                           : peer->state == ENET_PEER_STATE_CONNECTED ? 1
                                                                      : 0;
      return std::pair(now - *connection.strangerSince, progress);
    };
    std::ranges::sort(strangers_, [&](const ENetPeer* a, const ENetPeer* b) {
      const auto [ageA, progressA] = standing(a);
      const auto [ageB, progressB] = standing(b);
      return ageA != ageB ? ageA > ageB : progressA < progressB;
    });
    for (std::size_t excess = strangers_.size() - kMaxStrangers; excess > 0; --excess) {
      Refuse(*strangers_[excess - 1]);
    }
  }

  bool SetMembers(std::span<const PlayerId> members, std::string_view announcement) override {
    const Lock lock(mutex_);
    std::vector<Connection*> told, removed;
    for (Connection& connection : connections_) {
      if (connection.id == kNotAdmitted) continue;
      const bool member = std::ranges::find(members, connection.id) != members.end();
      if (connection.member || member) told.push_back(&connection);
      if (connection.member && !member) removed.push_back(&connection);
      if (member) connection.strangerSince.reset();
      if (connection.member && !member) connection.strangerSince = GetMilliseconds();
      connection.member = member;
    }
    OutgoingPacket packet(Envelope{kHostPlayer, kAllPlayers, announcement}.Seal());
    bool sent = true;
    for (const Connection* connection : told)
      sent &= announcement.empty() || packet.SendTo(*connection->peer);
    // After what it has still to receive, the announcement of its removal among it.
    for (const Connection* connection : removed) enet_peer_disconnect_later(connection->peer, 0);
    if (!announcement.empty()) Deliver({kHostPlayer, kAllPlayers, announcement});
    enet_host_flush(&Socket());
    return sent;
  }

  void Admit(ENetPeer& peer) {
    Trust(peer);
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

  const ENetPeer* LineTo(PlayerId player) const override {
    const auto found = std::ranges::find(connections_, player, &Connection::id);
    return player == kNotAdmitted || found == connections_.end() ? nullptr : found->peer;
  }

  void SetRelayFilter(RelayFilter filter) override {
    const Lock lock(mutex_);
    filter_ = std::move(filter);
  }

  // Only members hear what is sent to all, and only what members send to all is passed on.
  bool Route(const Envelope& sent) override {
    const bool fromMember = IsMember(sent.sender);
    if (sent.to == kAllPlayers && !fromMember) {
      Deliver({sent.sender, kHostPlayer, sent.message});
      return true;
    }
    std::optional<std::string> filtered;
    if (sent.to == kAllPlayers && sent.sender != kHostPlayer && filter_) {
      filtered = filter_(sent.sender, sent.message);
      if (!filtered) return true;
    }
    const Envelope envelope{sent.sender, sent.to, filtered ? std::string_view(*filtered) : sent.message};
    if (envelope.to == kAllPlayers) SendToMembers(envelope);
    if (envelope.to != kAllPlayers && envelope.to != kHostPlayer) {
      const bool allowed = envelope.sender == kHostPlayer || (fromMember && IsMember(envelope.to));
      return allowed && SendToClient(envelope);
    }
    Deliver(envelope);
    return true;
  }

  void SendToMembers(const Envelope& envelope) {
    OutgoingPacket packet(envelope.Seal());
    for (const Connection& connection : connections_) {
      if (connection.member) packet.SendTo(*connection.peer);
    }
  }

  bool SendToClient(const Envelope& envelope) {
    Connection* const client = Find(envelope.to);
    if (!client) return false;
    OutgoingPacket packet(envelope.Seal());
    packet.CountIn(client->backlog);
    return packet.SendTo(*client->peer);
  }

  ApplicationGuid guid_;
  std::array<Connection, kMaxConnections> connections_;  // Parallel to ENet's peers.
  std::vector<ENetPeer*> strangers_;                     // Kept for its memory.
  RelayFilter filter_;
  PlayerId lastId_ = kHostPlayer;
};

}  // namespace

std::unique_ptr<Transport> HostTransport(const ApplicationGuid& guid, std::uint16_t port) {
  auto host = std::make_unique<HostEndpoint>(guid);
  if (!host->Listen(port)) return nullptr;
  return host;
}

}  // namespace maravel
