// A client's end. Everything goes to the host, even what is to come back, so that it takes its place in the
// common order.

#include <bit>
#include <deque>

#include "platform/formats/byte_reader.h"
#include "platform/network/endpoint.h"
#include "platform/system/clock.h"

namespace maravel {
namespace {

// Two tries of a second, as one deadline: ENet repeats a lost request by itself.
constexpr std::uint32_t kJoinMs = 2 * 1000;

class ClientEndpoint final : public Endpoint {
 public:
  explicit ClientEndpoint(const ApplicationGuid& guid) : guid_(guid) {}
  ~ClientEndpoint() override { Close(); }

  bool Join(NetAddress host, std::uint16_t localPort) {
    if (!Bind(localPort, 1)) return false;
    const ENetAddress address{std::bit_cast<enet_uint32>(host.ip), host.port};
    host_ = enet_host_connect(&Socket(), &address, 1, 0);
    enet_host_flush(&Socket());

    const std::uint32_t start = GetMilliseconds();
    while (host_ && id_ == kNoId && GetMilliseconds() - start < kJoinMs) Service();
    if (id_ == kNoId) return false;
    StartThread();
    return true;
  }

  PlayerId LocalId() const override { return id_; }
  std::size_t Backlog(PlayerId) const override { return 0; }

 private:
  static constexpr PlayerId kNoId = 0;

  void OnConnect(ENetPeer& peer) override {
    if (host_) {
      Trust(peer);
      OutgoingPacket(BytesOf(guid_)).SendTo(peer);
    } else {
      enet_peer_disconnect_now(&peer, 0);  // A stranger must not take the place of a host that has gone.
    }
  }

  void OnDisconnect(ENetPeer& peer, Departure how) override {
    if (&peer != host_) return;
    host_ = nullptr;
    for (const std::string& message : unreturned_) Deliver({id_, kAllPlayers, message});
    unreturned_.clear();
    if (id_ != kNoId) DeliverDeparture(kHostPlayer, how);
  }

  void OnPacket(ENetPeer& peer, std::string_view packet) override {
    if (id_ == kNoId) return TakeWelcome(peer, packet);
    const auto envelope = Envelope::Open(packet);
    if (!envelope) return;
    if (envelope->sender == id_ && envelope->to == kAllPlayers && !unreturned_.empty()) {
      unreturned_.pop_front();
    }
    Deliver(*envelope);
  }

  void TakeWelcome(ENetPeer& peer, std::string_view packet) {
    if (const auto id = ByteReader(packet).Read<PlayerId>(); id > kHostPlayer) {
      id_ = id;
    } else {
      OnDisconnect(peer, Departure::Vanished);
      enet_peer_disconnect_now(&peer, 0);
    }
  }

  const ENetPeer* LineTo(PlayerId player) const override { return player == kHostPlayer ? host_ : nullptr; }

  bool Route(const Envelope& envelope) override {
    const bool toAll = envelope.to == kAllPlayers;
    if (!host_) {
      if (toAll) Deliver(envelope);
      return toAll;
    }
    if (toAll) unreturned_.emplace_back(envelope.message);
    return OutgoingPacket(envelope.Seal()).SendTo(*host_) || toAll;
  }

  ApplicationGuid guid_;
  ENetPeer* host_ = nullptr;            // Null once it has gone.
  PlayerId id_ = kNoId;                 // Fixed before the thread starts.
  std::deque<std::string> unreturned_;  // Sent to all, and owed to the inbox if the host goes first.
};

}  // namespace

bool IsLocalPortFree(std::uint16_t port) {
  const ENetAddress address{ENET_HOST_ANY, port};
  ENetHost* const socket = enet_host_create(&address, 1, 1, 0, 0);
  if (socket) enet_host_destroy(socket);
  return socket != nullptr;
}

std::unique_ptr<Transport> JoinTransport(const ApplicationGuid& guid, NetAddress host,
                                         std::uint16_t localPort) {
  auto client = std::make_unique<ClientEndpoint>(guid);
  if (!client->Join(host, localPort)) return nullptr;
  return client;
}

}  // namespace maravel
