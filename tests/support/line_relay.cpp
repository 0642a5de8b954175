/*
 * Passes datagrams between a client and a host through two sockets, with one thread for each
 * direction. Each thread reads from its own side, holds a datagram until it is due, and sends it
 * from the other socket, so that the host's replies come back to the relay. The cut, the delay and
 * the closing flag are atomics that both threads read on every pass.
 */
#include "support/line_relay.h"

#include <enet/enet.h>

#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/system/clock.h"

namespace maravel {
namespace {

constexpr enet_uint32 kLoopback = 0x0100007F;  // 127.0.0.1 as ENet holds it, in network order.
constexpr enet_uint32 kWaitMs = 1;

ENetSocket BoundSocket() {
  const ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  // Port 0 lets the system choose a free port, which Port() reads back later.
  const ENetAddress address{kLoopback, 0};
  if (socket == ENET_SOCKET_NULL || enet_socket_bind(socket, &address) != 0 ||
      enet_socket_set_option(socket, ENET_SOCKOPT_NONBLOCK, 1) != 0)
    throw std::runtime_error("No relay socket");
  return socket;
}

}  // namespace

struct LineRelay::Sockets {
  ENetSocket client = BoundSocket();  // Faces the client.
  ENetSocket host = BoundSocket();    // Faces the host.
  ENetAddress hostAddress{};
  // Guards clientAddress, which one thread writes and the other reads. hostAddress needs no lock,
  // as it is set before the threads start.
  std::mutex mutex;
  ENetAddress clientAddress{};  // From the client's first datagram.

  ~Sockets() {
    enet_socket_destroy(client);
    enet_socket_destroy(host);
  }
};

LineRelay::LineRelay(std::uint16_t hostPort) : sockets_(std::make_unique<Sockets>()) {
  sockets_->hostAddress = {kLoopback, hostPort};
  towardsHost_ = std::thread([this] { Carry(true); });
  towardsClient_ = std::thread([this] { Carry(false); });
}

LineRelay::~LineRelay() {
  // A pass waits about 1 ms at most for a datagram, so both threads soon see the flag. Datagrams
  // still held are dropped. The joins come before the sockets are destroyed.
  closing_ = true;
  towardsHost_.join();
  towardsClient_.join();
}

std::uint16_t LineRelay::Port() const {
  ENetAddress address{};
  enet_socket_get_address(sockets_->client, &address);
  return address.port;
}

// Datagrams keep their order, however the delay changes.
void LineRelay::Carry(bool towardsHost) {
  struct Held {
    std::uint32_t due = 0;
    std::string bytes;
  };
  std::deque<Held> held;
  Sockets& sockets = *sockets_;
  const ENetSocket from = towardsHost ? sockets.client : sockets.host;
  const ENetSocket to = towardsHost ? sockets.host : sockets.client;
  std::string buffer(ENET_PROTOCOL_MAXIMUM_MTU, '\0');
  while (!closing_) {
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    enet_socket_wait(from, &condition, kWaitMs);
    ENetAddress sender{};
    ENetBuffer data{buffer.data(), buffer.size()};
    // The socket does not block, so a wait that ran out gives no data here and the loop goes on to
    // the held datagrams.
    const int size = enet_socket_receive(from, &sender, &data, 1);
    // While cut, datagrams are still read and thrown away, so none wait in the socket to arrive
    // after the line is restored.
    if (size > 0 && !cut_) {
      if (towardsHost) {
        const std::lock_guard lock(sockets.mutex);
        // Taken from every datagram, so replies go to the latest sender.
        sockets.clientAddress = sender;
      }
      const std::uint32_t due = GetMilliseconds() + delayMs_;
      // A datagram is never due before the one ahead of it. If one is due at 1100 and the delay
      // then drops to 0 at 1010, the next is raised from 1010 to 1100.
      held.push_back({held.empty() ? due : std::max(due, held.back().due), buffer.substr(0, size)});
    }
    // The signed difference stays right when the 32-bit clock wraps: at time 5, a due time of
    // 0xFFFFFFFB is 10 ms past.
    while (!held.empty() && static_cast<std::int32_t>(GetMilliseconds() - held.front().due) >= 0) {
      ENetAddress destination = sockets.hostAddress;
      if (!towardsHost) {
        const std::lock_guard lock(sockets.mutex);
        destination = sockets.clientAddress;
      }
      ENetBuffer out{held.front().bytes.data(), held.front().bytes.size()};
      // Datagrams accepted before the cut are lost too if they fall due during it.
      if (!cut_) enet_socket_send(to, &destination, &out, 1);
      held.pop_front();
    }
  }
}

}  // namespace maravel
