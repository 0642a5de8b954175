#include "platform/network/endpoint.h"

#include <enet/time.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

#include "platform/formats/byte_reader.h"
#include "platform/formats/byte_writer.h"
#include "platform/system/clock.h"

namespace maravel {
namespace {

constexpr std::size_t kEnvelopeSize = 2 * sizeof(PlayerId);
constexpr enet_uint32 kWaitMs = 5;  // ENet resends only when it is serviced.
constexpr std::uint32_t kLingerMs = 1000;
constexpr int kEventsAtOnce = 256;  // Then the mutex is free for a moment, even in a flood.
// The longest wait between two tries of a packet, so that a line that comes back carries it again within a
// second at any round trip, and well before the timeout that a short one allows.
constexpr enet_uint32 kMaxResendMs = 500;
constexpr enet_uint32 kResendsPerTimeout = 20;

thread_local Endpoint* Servicing = nullptr;  // ENet gives its callbacks no context.

}  // namespace

bool InitTransport() { return enet_initialize() == 0; }

void FreeTransport() { enet_deinitialize(); }

std::optional<Envelope> Envelope::Open(std::string_view packet) {
  ByteReader in(packet);
  const Envelope envelope{in.Read<PlayerId>(), in.Read<PlayerId>(), in.Rest()};
  return in.Failed() ? std::nullopt : std::optional(envelope);
}

std::string Envelope::Seal() const {
  std::string packet;
  AppendBytes(packet, sender);
  AppendBytes(packet, to);
  return packet.append(message);
}

OutgoingPacket::OutgoingPacket(std::string_view bytes)
    : packet_(enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE)) {
  if (!packet_) throw std::bad_alloc();
}

OutgoingPacket::~OutgoingPacket() {
  if (packet_->referenceCount == 0) enet_packet_destroy(packet_);
}

void OutgoingPacket::CountIn(std::size_t& backlog) {
  backlog += packet_->dataLength;
  packet_->userData = &backlog;
  packet_->freeCallback = [](ENetPacket* packet) {
    *static_cast<std::size_t*>(packet->userData) -= packet->dataLength;
  };
}

bool Endpoint::Bind(std::uint16_t port, std::size_t maxPeers) {
  const ENetAddress address{ENET_HOST_ANY, port};
  socket_.reset(enet_host_create(&address, maxPeers, 1, 0, 0));
  if (!socket_) return false;
  socket_->maximumPacketSize = kEnvelopeSize + kMaxMessageSize;
  lastAwake_ = GetMilliseconds();
  heard_.assign(socket_->peerCount, 0);
  lossDice_.seed(LocalPort());
  socket_->intercept = Intercept;
  return true;
}

// ENet gives up only when the oldest unanswered packet is this old, as both bounds are the same. It pings a
// quiet peer twice a second, so a silent one always has such a packet.
void Endpoint::Trust(ENetPeer& peer) const { enet_peer_timeout(&peer, 0, timeoutMs_, timeoutMs_); }

// ENet counts only the acknowledgements of what this end sent, and after a break those come only once this
// end's next try has got through; the other's own tries and pings, heard meanwhile, say as much.
std::uint32_t Endpoint::SilenceOfPeer(const ENetPeer& peer) const {
  const enet_uint32 heard = heard_[&peer - socket_->peers];
  const enet_uint32 last = ENET_TIME_LESS(peer.lastReceiveTime, heard) ? heard : peer.lastReceiveTime;
  return std::max(0, static_cast<std::int32_t>(enet_time_get() - last));
}

int Endpoint::Intercept(ENetHost* socket, ENetEvent*) {
  Endpoint& endpoint = *Servicing;
  if (endpoint.loss_.p() > 0 && endpoint.loss_(endpoint.lossDice_)) return 1;  // Lost, and not heard.
  endpoint.NoteSignOfLife(*socket);
  return 0;
}

// Every datagram names the peer that it is for, at the receiver's end, in the low bits of its first field.
void Endpoint::NoteSignOfLife(const ENetHost& socket) {
  enet_uint16 field = 0;
  if (socket.receivedDataLength < sizeof field) return;
  std::memcpy(&field, socket.receivedData, sizeof field);
  const std::size_t index =
      ENET_NET_TO_HOST_16(field) & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
  if (index >= socket.peerCount) return;
  const ENetPeer& peer = socket.peers[index];
  if (peer.address.host == socket.receivedAddress.host && peer.address.port == socket.receivedAddress.port)
    heard_[index] = enet_time_get();
}

bool Endpoint::Send(PlayerId to, std::string_view bytes) {
  if (bytes.size() > kMaxMessageSize) return false;
  const Lock lock(mutex_);
  const bool routed = Route({LocalId(), to, bytes});
  enet_host_flush(socket_.get());
  return routed;
}

std::uint32_t Endpoint::SilenceOf(PlayerId player) const {
  const Lock lock(mutex_);
  const ENetPeer* const peer = LineTo(player);
  if (!peer || peer->state != ENET_PEER_STATE_CONNECTED) return 0;
  return SilenceOfPeer(*peer);
}

std::vector<ReceivedMessage> Endpoint::Receive() {
  const Lock lock(mutex_);
  return std::exchange(inbox_, {});
}

void Endpoint::Deliver(const Envelope& envelope) {
  inbox_.push_back({envelope.sender, envelope.to == kAllPlayers, std::string(envelope.message)});
}

void Endpoint::DeliverDeparture(PlayerId player, Departure how) {
  inbox_.push_back({player, false, {}, how});
}

void Endpoint::StartThread() {
  thread_ = std::thread([this] {
    while (!closing_) Service();
  });
}

void Endpoint::Service() {
  WaitForTraffic();
  const Lock lock(mutex_);
  BoundResends();
  ENetEvent event;
  for (int count = 0; count < kEventsAtOnce; ++count) {
    // Before ENet hears what arrived meanwhile, or decides on its own that a peer has gone.
    if (HasStoodStill()) GiveUpEveryPeer();
    lastAwake_ = GetMilliseconds();
    if (!NextEvent(event)) break;
    Handle(event);
  }
  GiveUpSilentPeers();
  OnServiced();
  enet_host_flush(socket_.get());
}

// The whole program was stopped, or swapped out, for most of the timeout: every peer has given up on it by
// now, or is about to, and would ignore it. The last tenth allows for the pings' own delay. The clock is read
// before each call into ENet, so a standstill inside one shows in the disconnections that it reports.
bool Endpoint::HasStoodStill() const {
  return GetMilliseconds() - lastAwake_ >= timeoutMs_ - timeoutMs_ / 10;
}

void Endpoint::GiveUpEveryPeer() {
  for (ENetPeer& peer : Peers()) {
    if (peer.state == ENET_PEER_STATE_CONNECTED || peer.state == ENET_PEER_STATE_DISCONNECT_LATER) {
      OnDisconnect(peer, Departure::LeftBehind);
      enet_peer_disconnect_now(&peer, 0);  // So that one who has not given up yet does so at once.
    } else if (peer.state != ENET_PEER_STATE_DISCONNECTED) {
      enet_peer_reset(&peer);
    }
  }
}

// ENet itself notices a silent peer only when it next resends to it, and so may be late. A live peer sends
// something at least twice a second: a ping, or the answer to one.
void Endpoint::GiveUpSilentPeers() {
  for (ENetPeer& peer : Peers()) {
    if (peer.state == ENET_PEER_STATE_CONNECTED && peer.lastReceiveTime != 0 &&
        SilenceOfPeer(peer) >= peer.timeoutMaximum) {
      OnDisconnect(peer, Departure::Vanished);
      enet_peer_reset(&peer);
    }
  }
}

// ENet doubles the wait before each new try of a lost packet without bound, and tries again only when the
// timer of the peer's earliest packet runs out, so a break of some seconds was followed by about as many
// more of silence. Bounding each packet's wait, and waking for the earliest of them, makes the next try
// come soon after the line is back.
void Endpoint::BoundResends() {
  const enet_uint32 bound = std::min(kMaxResendMs, timeoutMs_ / kResendsPerTimeout);
  for (ENetPeer& peer : Peers()) {
    ENetList& sent = peer.sentReliableCommands;
    if (enet_list_empty(&sent)) continue;
    enet_uint32 due = peer.nextTimeout;
    for (ENetListIterator node = enet_list_begin(&sent); node != enet_list_end(&sent);
         node = enet_list_next(node)) {
      auto& command = *reinterpret_cast<ENetOutgoingCommand*>(node);  // Its first member is the node.
      command.roundTripTimeout = std::min(command.roundTripTimeout, bound);
      const enet_uint32 next = command.sentTime + command.roundTripTimeout;
      if (ENET_TIME_LESS(next, due)) due = next;
    }
    peer.nextTimeout = due;
  }
}

void Endpoint::WaitForTraffic() const {
  enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
  enet_socket_wait(socket_->socket, &condition, kWaitMs);
}

// An error concerns one datagram, and is not the end of the socket.
bool Endpoint::NextEvent(ENetEvent& event) {
  Servicing = this;
  return enet_host_service(socket_.get(), &event, 0) > 0;
}

void Endpoint::Handle(const ENetEvent& event) {
  if (event.type == ENET_EVENT_TYPE_CONNECT) {
    // It has just been heard, and the slot's last peer may have been heard long ago, or never.
    heard_[event.peer - socket_->peers] = enet_time_get();
    // ENet takes an uneven round trip for congestion and narrows its window, down to one packet at a time.
    event.peer->packetThrottleDeceleration = 0;
    OnConnect(*event.peer);
  } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
    OnDisconnect(*event.peer, HasStoodStill() ? Departure::LeftBehind : Departure::Vanished);
  } else {
    OnPacket(*event.peer, {reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength});
    enet_packet_destroy(event.packet);
  }
}

void Endpoint::Close() {
  closing_ = true;
  if (thread_.joinable()) {
    thread_.join();
    Linger();
  }
  socket_.reset();
}

// The last thing sent is usually a farewell, which must survive a lost datagram.
void Endpoint::Linger() {
  const std::span peers = Peers();
  for (ENetPeer& peer : peers) enet_peer_disconnect_later(&peer, 0);

  const auto isWaiting = [](const ENetPeer& peer) { return peer.state == ENET_PEER_STATE_DISCONNECT_LATER; };
  const std::uint32_t start = GetMilliseconds();
  while (std::ranges::any_of(peers, isWaiting) && GetMilliseconds() - start < kLingerMs) {
    BoundResends();  // A farewell lost once is tried again within the linger, whatever the round trip.
    ENetEvent event;
    if (!NextEvent(event)) {
      WaitForTraffic();
    } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
      enet_packet_destroy(event.packet);
    }
  }
  enet_host_flush(socket_.get());
}

}  // namespace maravel
