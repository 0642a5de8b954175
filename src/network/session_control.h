// Hosting, joining and leaving a network session, for the run loop and the session screens. Everything runs
// on the main thread, and messages are handled only inside NetworkTick.
//
// Whether a session is open is told by ActiveSession, in layout/lockstep.h.
#pragma once

#include <functional>
#include <optional>

#include "network/members.h"

namespace maravel {

class CListView;

inline constexpr int kMinSyncInterval = 3, kMaxSyncInterval = 150, kDefaultSyncInterval = 10;  // Frames.

// What the session screens offer first. Hosting and joining update it; Config.txt keeps it.
struct SessionSettings {
  std::array<int, 4> lastJoinedHostIp{};
  int lastJoinedHostPort = 51111;
  int lastJoinedLocalPort = 0;  // Any free one, so that several copies on one machine can join.
  int lastCreatedHostPort = 51111;
  std::string lastScreenName;
};
inline SessionSettings RememberedSession;

struct SessionLayout {
  std::string fileName;  // Empty for a download.
  std::string text;      // The same on every member, byte for byte.
};

// Filled in by the shell, which may be in any mode, with a box open, when they are called.
struct SessionHooks {
  // Replaces the layout. It is called once a session: by StartHost, or by a client's NetworkTick when the
  // text has been checked against the host's digest. False ends the session.
  std::function<bool(const SessionLayout&)> loadLayout;
  // The host has started the simulation. Only clients are told.
  std::function<void()> onStart;
};
inline SessionHooks SessionShell;

enum class SessionResult {
  Open,
  AlreadyOpen,
  EmptyName,
  Failed,
  InvalidAddress,
  CannotOpenFile,
  LayoutRefused,  // The host's layout did not load; the shell has said why.
  LocalPortTaken,
};

// `fileName` is a file of the Layout directory. Neither shows a box, and a failure leaves the layout alone.
SessionResult StartHost(int port, int syncInterval, std::string_view screenName, std::string_view fileName);
// `address` is like "192.168.0.2:51111". With an empty `fileName` the layout is downloaded.
SessionResult ConnectToHost(std::string_view address, int localPort, std::string_view screenName,
                            std::string_view fileName = {});

// Once a frame, before the mode's frame, whether or not the window is active.
void NetworkTick();

// Both do nothing on a client, where KickMember is false.
bool KickMember(PlayerId member);
void BroadcastStart();

// The next NetworkTick ends the session.
void RequestSessionEnd();
// At once, for shutdown. False when none was open.
bool EndSession();

// A chat line to all members; it waits while this player is not one yet.
void SendChat(std::string_view text);

bool IsSessionStarted();
// Empty outside a session.
MemberTable SessionMembers();

// From the host's offer until the layout is loaded, which is one tick after it has reached 100.
std::optional<int> IncomingTransferPercent();

// Every frame. The columns are the name and the state; a row's data is the PlayerId.
void FillMemberList(CListView& list);

}  // namespace maravel
