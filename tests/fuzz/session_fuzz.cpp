// Feeds messages to a host or to a client, over a real layout. The first byte chooses which, and how far the
// session has come. Then, for each message: a byte for the sender and whether it went to all (or that the
// sender has gone, and how), a byte for its number, a byte for its length in fours, and what follows its
// header.

#include "fuzz.h"
#include "network/chat_log.h"
#include "network/client_session.h"
#include "network/host_session.h"
#include "platform/formats/byte_reader.h"
#include "platform/formats/byte_writer.h"
#include "support/files.h"
#include "support/junction.h"
#include "support/observers.h"
#include "support/scripted_peers.h"
#include "ui/command.h"
#include "ui/modal_queue.h"

using namespace maravel;

namespace {

constexpr PlayerId kClient = 2;
constexpr int kStepsAMessage = 4;

struct Stage {
  Stage() {
    LoadStockLanguage();
    ThrowOnFatalErrors();
    // Loading takes longer than all the rest, and most inputs never get the layout past its first frame.
    SessionShell.loadLayout = [this](const SessionLayout& layout) {
      return CurrentLayout->FrameCounter() == 1 || !junction.Reload(layout.text);
    };
  }

  Junction junction;
};

std::unique_ptr<Session> OpenHost(ScriptedPeers& peers, const SessionLayout& layout, bool started) {
  auto host = std::make_unique<HostSession>("Host", kMinSyncInterval, layout);
  peers.Broadcast(kClient, MsgJoin{.name = "Client"});
  host->Tick();
  if (started) host->Start();
  return host;
}

// One that has not been started is about to download.
std::unique_ptr<Session> OpenClient(ScriptedPeers& peers, const SessionLayout& layout, bool started) {
  peers.Tell(kHostPlayer, MsgLayoutDigest{MD5::Of(layout.text)});
  peers.Broadcast(kHostPlayer, MsgMemberList{{{kHostPlayer, "Host"}, {kClient, "Client"}}});
  if (started) peers.Broadcast(kHostPlayer, MsgStart{});
  return std::make_unique<ClientSession>("Client", started ? std::optional(layout) : std::nullopt);
}

// The header is made here, or hardly an input would get past it.
ReceivedMessage TakeMessage(ByteReader& in) {
  const auto route = in.Read<std::uint8_t>();
  ReceivedMessage message{1 + (route & 3), (route & 4) == 0, {}};
  if (route & 8) {
    message.departure = route & 16 ? Departure::LeftBehind : Departure::Vanished;
    return message;
  }
  AppendBytes(message.bytes, std::int32_t{in.Read<std::uint8_t>()});
  AppendBytes(message.bytes, message.sender);
  message.bytes += in.TakeAtMost(in.Read<std::uint8_t>() * 4 + (route >> 6));
  return message;
}

}  // namespace

MARAVEL_FUZZ(bytes) {
  static Stage stage;
  ByteReader in(bytes);
  const auto kind = in.Read<std::uint8_t>();
  const bool hosting = kind & 1;
  ScriptedPeers peers(hosting ? kHostPlayer : kClient);
  const auto session = (hosting ? OpenHost : OpenClient)(peers, {"", stage.junction.Text()}, kind & 2);

  while (in.Left() > 0 && !session->IsEnding()) {
    peers.inbox.push_back(TakeMessage(in));
    for (int count = 0; count < kStepsAMessage && !session->IsEnding(); ++count) {
      session->Tick();
      CurrentLayout->Step(1);
    }
  }

  Require(!hosting || !session->IsEnding());
  Require(session->Members().size() <= kMaxMembers && ChatLog().size() <= kMaxChatLines);
  ClearModalQueue();
  DestroyRetiredObjects();
}
