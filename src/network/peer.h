// This program as a player: the one transport that a session runs over.
#pragma once

#include "platform/network/transport.h"

namespace maravel {

// {5D1C6A90-3E27-4B8F-9A41-7C2E08B3D615}
inline constexpr ApplicationGuid kApplicationGuid{0x5D, 0x1C, 0x6A, 0x90, 0x3E, 0x27, 0x4B, 0x8F,
                                                  0x9A, 0x41, 0x7C, 0x2E, 0x08, 0xB3, 0xD6, 0x15};

// The start-up and shutdown steps. A failure has been reported when it returns false.
bool InitDirectPlay();
void FreeDirectPlay();

bool NetHost(std::uint16_t port);
bool NetConnect(NetAddress host, std::uint16_t localPort);
// What those two do with their transport. False for null.
bool NetOpen(std::unique_ptr<Transport> transport);
void NetClose();

// 0, and false, while closed.
PlayerId NetGetLocalId();
std::uint16_t NetGetLocalPort();
bool NetIsHost();

// A player may go at any moment, so a message to one who has gone is false but no error.
bool NetSendTo(PlayerId to, std::string_view bytes);
inline bool NetSendToAll(std::string_view bytes) { return NetSendTo(kAllPlayers, bytes); }

// On the host: who may hear and speak from `announcement` on (see Transport::SetMembers).
bool NetSetMembers(std::span<const PlayerId> members, std::string_view announcement);

// On the host: what members send to all passes this on its way to the others (see Transport::SetRelayFilter).
void NetSetRelayFilter(RelayFilter filter);

std::vector<ReceivedMessage> NetReceive();
std::size_t NetBacklog(PlayerId client);
std::uint32_t NetSilenceOf(PlayerId player);

}  // namespace maravel
