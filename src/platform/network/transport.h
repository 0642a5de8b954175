// Reliable messages between the players of a session, over UDP. Clients reach each other through the host,
// which stamps the true sender and so puts all messages into one order: what two players both receive, they
// receive in the same order. A thread of its own keeps the connections alive however busy the program is.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace maravel {

// Never used twice in a session.
using PlayerId = std::int32_t;
inline constexpr PlayerId kAllPlayers = 0;
inline constexpr PlayerId kHostPlayer = 1;

inline constexpr std::size_t kMaxMessageSize = 32'768;

// Players whose GUIDs differ cannot connect.
using ApplicationGuid = std::array<std::uint8_t, 16>;

struct NetAddress {
  std::array<std::uint8_t, 4> ip{};
  std::uint16_t port = 0;
};

// How a player went without a word. Nothing more comes from it, and the notice has no bytes.
enum class Departure : std::uint8_t {
  None,        // Not a departure but a message.
  Vanished,    // It stopped answering, or closed its end.
  LeftBehind,  // This player stood still for so long that the other must have given up on it.
};

struct ReceivedMessage {
  PlayerId sender = 0;
  bool toAll = false;
  std::string bytes;
  Departure departure = Departure::None;
};

// How long a player may be silent before the others count it as gone. Long enough to wait out a machine that
// stalls or swaps for some seconds; short enough that a crash does not hold a session for long. Tests shorten
// it for the transports that they open afterwards.
inline constexpr std::uint32_t kPeerTimeoutMs = 30'000;
inline std::uint32_t PeerTimeoutMs = kPeerTimeoutMs;

// Gives the bytes to pass on in place of a message, or nothing to drop it.
using RelayFilter = std::function<std::optional<std::string>(PlayerId sender, std::string_view message)>;

// Destroying one closes it, after waiting briefly for what was sent to arrive.
class Transport {
 public:
  virtual ~Transport() = default;

  virtual PlayerId LocalId() const = 0;
  virtual std::uint16_t LocalPort() const = 0;

  // Never blocks. All players include the sender, and exclude whoever has gone. False when the message is
  // too long or is known to have nowhere to go.
  virtual bool Send(PlayerId to, std::string_view bytes) = 0;

  // What has arrived since the last call, oldest first. A player's departure comes after all that it sent.
  virtual std::vector<ReceivedMessage> Receive() = 0;

  // On the host: bytes sent to a client that it has not confirmed yet.
  virtual std::size_t Backlog(PlayerId client) const = 0;

  // Milliseconds since anything at all was last heard from that player, which sends something twice a second
  // however quiet its program is. 0 for a player that this one has no line to, or that has gone.
  virtual std::uint32_t SilenceOf(PlayerId /*player*/) const { return 0; }

  // On the host, whose session alone knows who is a member: from `announcement` on, which goes to all who
  // were members and all who are, messages to all reach these players only, and what another player sends
  // to all reaches the host alone, as if sent to it alone. The host is always one. A connection that is not a
  // member, or no longer, is dropped after a few seconds. An empty announcement is not sent. Elsewhere it
  // only sends the announcement to all.
  virtual bool SetMembers(std::span<const PlayerId> /*members*/, std::string_view announcement) {
    return Send(kAllPlayers, announcement);
  }

  // On the host: what a member other than the host sends to all passes the filter, on the transport's own
  // thread, before it goes to anybody, the host included. Elsewhere it does nothing.
  virtual void SetRelayFilter(RelayFilter /*filter*/) {}
};

bool InitTransport();
void FreeTransport();

// Both give null on failure. A port of 0 lets the system choose. Joining blocks for up to two seconds.
std::unique_ptr<Transport> HostTransport(const ApplicationGuid& guid, std::uint16_t port);
std::unique_ptr<Transport> JoinTransport(const ApplicationGuid& guid, NetAddress host,
                                         std::uint16_t localPort);

// Whether a client could bind this local port now. Another copy of the program may hold it.
bool IsLocalPortFree(std::uint16_t port);

// For tests: transports opened from now on discard this share of the datagrams that reach them.
inline double SimulatedPacketLoss = 0;

}  // namespace maravel
