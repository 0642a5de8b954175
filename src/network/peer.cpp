/*
 * Holds the one transport of the program and passes the session's calls on to it. Opening puts a
 * transport in place and closing drops it; in between, the functions forward to it, and without
 * one they answer with 0, false or an empty list. Start-up and shutdown of the transport layer are
 * tracked apart from that.
 */
#include "network/peer.h"

#include <utility>

#include "foundation/core/boxes.h"
#include "foundation/core/log.h"
#include "foundation/device/main_window.h"
#include "platform/system/code_page.h"

namespace maravel {
namespace {

bool Initialized = false;
std::unique_ptr<Transport> Peer;

}  // namespace

bool InitDirectPlay() {
  LogStep("InitDirectPlay");
  Initialized = InitTransport();
  if (!Initialized) StartupErrorBox("DirectPlay が初期化できませんでした."_cp932);
  return Initialized;
}

void FreeDirectPlay() {
  // Clears the flag as it tests it, so a second call, or one after a failed start, does nothing.
  if (!std::exchange(Initialized, false)) return;
  LogStep("FreeDirectPlay");
  // The transport has to go before the layer that it runs on.
  NetClose();
  FreeTransport();
}

bool NetHost(std::uint16_t port) { return NetOpen(HostTransport(kApplicationGuid, port)); }

bool NetConnect(NetAddress host, std::uint16_t localPort) {
  return NetOpen(JoinTransport(kApplicationGuid, host, localPort));
}

bool NetOpen(std::unique_ptr<Transport> transport) {
  // Destroys a transport that was still open; by then the new one already exists. Null closes the
  // peer as well.
  Peer = std::move(transport);
  if (Peer) Log("PlayerInfo: id = %x, port = %d\n", Peer->LocalId(), Peer->LocalPort());
  return Peer != nullptr;
}

void NetClose() { Peer.reset(); }

PlayerId NetGetLocalId() { return Peer ? Peer->LocalId() : 0; }

std::uint16_t NetGetLocalPort() { return Peer ? Peer->LocalPort() : 0; }

bool NetIsHost() { return NetGetLocalId() == kHostPlayer; }

bool NetSendTo(PlayerId to, std::string_view bytes) {
  if (Peer && Peer->Send(to, bytes)) return true;
  const std::string complaint = "データの送信に失敗しました．"_cp932;
  // A box holds the program until it is answered, so no peer may be able to raise one by going away.
  if (Peer && bytes.size() <= kMaxMessageSize) {
    Log("%s (%x)\n", complaint, to);
  } else {
    // Reached only while closed or with a message above the size limit, neither of which another
    // player causes by leaving.
    ShowSystemMessage(complaint, "エラー"_cp932);
  }
  return false;
}

bool NetSetMembers(std::span<const PlayerId> members, std::string_view announcement) {
  if (Peer && Peer->SetMembers(members, announcement)) return true;
  Log("The member list did not reach everybody.\n");
  return false;
}

void NetSetRelayFilter(RelayFilter filter) {
  // The filter belongs to the open transport: without one it is dropped, and a transport opened
  // later needs it set again.
  if (Peer) Peer->SetRelayFilter(std::move(filter));
}

std::vector<ReceivedMessage> NetReceive() { return Peer ? Peer->Receive() : std::vector<ReceivedMessage>{}; }

std::size_t NetBacklog(PlayerId client) { return Peer ? Peer->Backlog(client) : 0; }

std::uint32_t NetSilenceOf(PlayerId player) { return Peer ? Peer->SilenceOf(player) : 0; }

}  // namespace maravel
