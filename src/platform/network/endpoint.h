// What the transports of host and client share: the socket, its thread and the inbox.
//
// A client's first packet is its application GUID, and the host's answer is the client's id. Every later
// packet is an Envelope.
#pragma once

#include <enet/enet.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <thread>

#include "platform/network/transport.h"

namespace maravel {

struct Envelope {
  PlayerId sender = 0, to = kAllPlayers;
  std::string_view message;

  static std::optional<Envelope> Open(std::string_view packet);
  std::string Seal() const;
};

inline std::string_view BytesOf(const ApplicationGuid& guid) {
  return {reinterpret_cast<const char*>(guid.data()), guid.size()};
}

// A packet that any number of peers may be given before it goes out of scope.
class OutgoingPacket {
 public:
  explicit OutgoingPacket(std::string_view bytes);
  OutgoingPacket(const OutgoingPacket&) = delete;
  OutgoingPacket& operator=(const OutgoingPacket&) = delete;
  ~OutgoingPacket();

  // Its size counts towards `backlog` until it has been confirmed or given up.
  void CountIn(std::size_t& backlog);
  bool SendTo(ENetPeer& peer) { return enet_peer_send(&peer, 0, packet_) == 0; }

 private:
  ENetPacket* packet_;
};

class Endpoint : public Transport {
 public:
  std::uint16_t LocalPort() const override { return socket_->address.port; }
  bool Send(PlayerId to, std::string_view bytes) override;
  std::uint32_t SilenceOf(PlayerId player) const override;
  std::vector<ReceivedMessage> Receive() override;

 protected:
  using Lock = std::lock_guard<std::mutex>;

  bool Bind(std::uint16_t port, std::size_t maxPeers);
  ENetHost& Socket() const { return *socket_; }
  std::span<ENetPeer> Peers() const { return {socket_->peers, socket_->peerCount}; }
  // For a peer that has shown itself to be a player of ours: it counts as gone after PeerTimeoutMs.
  void Trust(ENetPeer& peer) const;
  // Milliseconds of ENet's clock since the peer was last heard from, in any datagram at all.
  std::uint32_t SilenceOfPeer(const ENetPeer& peer) const;

  // Waits a moment for traffic and handles it. The thread does nothing else.
  void Service();
  void StartThread();
  // A derived destructor must call it, for until then its object is in use.
  void Close();

  // These run with the mutex held.
  virtual const ENetPeer* LineTo(PlayerId player) const = 0;
  virtual bool Route(const Envelope& envelope) = 0;
  virtual void OnConnect(ENetPeer& peer) = 0;
  virtual void OnPacket(ENetPeer& peer, std::string_view packet) = 0;
  // Also when this player itself has stood still for too long.
  virtual void OnDisconnect(ENetPeer& peer, Departure how) = 0;
  virtual void OnServiced() {}
  void Deliver(const Envelope& envelope);
  void DeliverDeparture(PlayerId player, Departure how);

  mutable std::mutex mutex_;  // Guards ENet, the inbox and the derived class's state.

 private:
  // Sees every datagram before ENet does.
  static int Intercept(ENetHost* socket, ENetEvent* event);
  void NoteSignOfLife(const ENetHost& socket);

  bool HasStoodStill() const;
  void GiveUpEveryPeer();
  void GiveUpSilentPeers();
  void BoundResends();
  bool NextEvent(ENetEvent& event);
  void Handle(const ENetEvent& event);
  void WaitForTraffic() const;
  void Linger();

  std::unique_ptr<ENetHost, void (*)(ENetHost*)> socket_{nullptr, enet_host_destroy};
  std::vector<ReceivedMessage> inbox_;
  std::thread thread_;
  std::atomic<bool> closing_ = false;
  std::uint32_t timeoutMs_ = PeerTimeoutMs;
  std::uint32_t lastAwake_ = 0;     // Milliseconds.
  std::vector<enet_uint32> heard_;  // ENet's time of each peer's last datagram, parallel to its peers.

  std::bernoulli_distribution loss_{SimulatedPacketLoss};
  std::minstd_rand lossDice_;
};

}  // namespace maravel
