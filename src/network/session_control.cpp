/*
 * Opens, runs and closes at most one network session, which OpenSession owns. StartHost and
 * ConnectToHost check their input, open the network and then put a host or client session there;
 * both refuse while one is open. From then on NetworkTick drives it, while the other functions
 * forward to it or give an empty answer when there is none. A requested end is carried out by the
 * next NetworkTick through EndSession, which can also be called directly.
 */
#include "network/session_control.h"

#include <algorithm>
#include <charconv>

#include "layout/layout_file.h"
#include "network/client_session.h"
#include "network/host_session.h"
#include "network/peer.h"

namespace maravel {
namespace {

constexpr int kMaxPort = 65535;

std::unique_ptr<Session> OpenSession;

// Null when none of that kind is open.
template <class Kind>
Kind* OpenAs() {
  return dynamic_cast<Kind*>(OpenSession.get());
}

bool IsPort(int number) { return number >= 0 && number <= kMaxPort; }

// Takes a number from 0 to the largest of its type, with any blanks before it.
template <class Number>
bool TakeNumber(std::string_view& text, Number& number) {
  // With only blanks left the search gives npos, so the minimum keeps the cut within the text.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  text.remove_prefix(end - text.data());
  return error == std::errc();
}

std::optional<NetAddress> ParseAddress(std::string_view text) {
  NetAddress address;
  for (int index = 0; const char separator : {'.', '.', '.', ':'}) {
    if (!TakeNumber(text, address.ip[index++]) || !text.starts_with(separator)) return std::nullopt;
    text.remove_prefix(1);
  }
  return TakeNumber(text, address.port) ? std::optional(address) : std::nullopt;
}

std::optional<SessionLayout> ReadLayout(std::string_view fileName) {
  auto text = ReadFile(ResolvePath(LayoutDirectory(), fileName), kMaxLayoutBytes);
  if (!text) return std::nullopt;
  return SessionLayout{std::string(fileName), std::move(*text)};
}

}  // namespace

SessionResult StartHost(int port, int syncInterval, std::string_view screenName, std::string_view fileName) {
  if (OpenSession) return SessionResult::AlreadyOpen;
  if (IsBlankName(screenName)) return SessionResult::EmptyName;
  if (!IsPort(port)) return SessionResult::Failed;
  // Stored before the file is read, so the port and name are remembered even when the layout or
  // the network then fails.
  RememberedSession.lastCreatedHostPort = port;
  RememberedSession.lastScreenName = screenName;

  const auto layout = ReadLayout(fileName);
  if (!layout) return SessionResult::CannotOpenFile;
  // The size is tested first, so a layout too large to transfer never gets as far as opening the
  // network.
  if (layout->text.size() >= kMaxTransferSize || !NetHost(port)) return SessionResult::Failed;

  OpenSession = std::make_unique<HostSession>(screenName, syncInterval, *layout);
  // A layout that the shell refuses leaves the new session already ending. It is closed at once,
  // so the caller is not left with an open session beside a failure.
  if (!OpenSession->IsEnding()) return SessionResult::Open;
  EndSession();
  return SessionResult::LayoutRefused;
}

SessionResult ConnectToHost(std::string_view address, int localPort, std::string_view screenName,
                            std::string_view fileName) {
  if (OpenSession) return SessionResult::AlreadyOpen;
  if (IsBlankName(screenName)) return SessionResult::EmptyName;
  const auto host = ParseAddress(address);
  if (!host || !IsPort(localPort)) return SessionResult::InvalidAddress;
  std::ranges::copy(host->ip, RememberedSession.lastJoinedHostIp.begin());
  RememberedSession.lastJoinedHostPort = host->port;
  RememberedSession.lastJoinedLocalPort = localPort;
  RememberedSession.lastScreenName = screenName;

  std::optional<SessionLayout> ownCopy;
  // An empty name leaves ownCopy empty, and the client then downloads the layout. A name that
  // cannot be read fails before the network is touched.
  if (!fileName.empty() && !(ownCopy = ReadLayout(fileName))) return SessionResult::CannotOpenFile;
  // Port 0 asks for any free port, so there is no particular one to test.
  if (localPort != 0 && !IsLocalPortFree(localPort)) return SessionResult::LocalPortTaken;
  if (!NetConnect(*host, localPort)) return SessionResult::Failed;

  OpenSession = std::make_unique<ClientSession>(screenName, std::move(ownCopy));
  return SessionResult::Open;
}

void NetworkTick() {
  if (!OpenSession) return;
  // Tested before the tick, so a requested end destroys the session here and not while its own
  // Tick is running.
  if (OpenSession->IsEnding()) {
    EndSession();
  } else {
    OpenSession->Tick();
  }
}

// True tells only that this player is the host, not that the member was found.
bool KickMember(PlayerId member) {
  auto* const host = OpenAs<HostSession>();
  if (host) host->Remove(member);
  return host != nullptr;
}

void BroadcastStart() {
  if (auto* const host = OpenAs<HostSession>()) host->Start();
}

void RequestSessionEnd() {
  if (OpenSession) OpenSession->RequestEnd();
}

bool EndSession() {
  if (!OpenSession) return false;
  // The farewell still needs the connection, so the network is closed last, after the session has
  // been destroyed.
  OpenSession->SayFarewell();
  OpenSession.reset();
  NetClose();
  return true;
}

void SendChat(std::string_view text) {
  if (OpenSession) OpenSession->Say(text);
}

bool IsSessionStarted() { return OpenSession && OpenSession->IsStarted(); }

MemberTable SessionMembers() { return OpenSession ? OpenSession->Members() : MemberTable{}; }

std::optional<int> IncomingTransferPercent() {
  const auto* const client = OpenAs<ClientSession>();
  return client ? client->DownloadPercent() : std::nullopt;
}

void FillMemberList(CListView& list) {
  if (OpenSession) OpenSession->FillMemberList(list);
}

}  // namespace maravel
