// What host and client have in common. A session runs over the open peer, is ActiveSession for as long as it
// lives, and handles its messages on the main thread.
#pragma once

#include "network/session_lockstep.h"

namespace maravel {

// For std::visit: the handlers of some messages. All others are ignored.
template <class... Handlers>
struct MessageHandlers : Handlers... {
  using Handlers::operator()...;
  void operator()(const auto&) const {}
};
template <class... Handlers>
MessageHandlers(Handlers...) -> MessageHandlers<Handlers...>;

class Session {
 public:
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  virtual ~Session();

  // Handles what has arrived, unless or until the session is ending.
  virtual void Tick() = 0;
  // Just before the peer is closed.
  virtual void SayFarewell() = 0;

  void RequestEnd() { ending_ = true; }
  bool IsEnding() const { return ending_; }
  bool IsStarted() const { return started_; }

  MemberTable Members() const;
  void FillMemberList(CListView& list);

 protected:
  Session();

  void ReceiveMessages();
  virtual void OnMessage(PlayerId sender, const Message& message) = 0;
  // The player went without a word: its program crashed or stood still, or its line broke.
  virtual void OnDeparture(PlayerId player, Departure how) = 0;
  // For the member list. Not asked about the host.
  virtual std::string StateOf(PlayerId client) const = 0;

  // Once a tick: names in the chat whoever has held this member up for a while, once each time.
  void NoticeHolders();

  // A failure ends the session.
  bool Load(const SessionLayout& layout);
  void MarkStarted();

  const MemberTable& Table() const { return members_; }
  const CNetMember* FindMember(PlayerId id) const;
  // Tells the chat who has left and who has joined.
  void SetTable(MemberTable members);

  SessionLockstep lockstep_;

 private:
  void OnCommonMessage(PlayerId sender, const Message& message);
  void OnChat(PlayerId sender, const MsgChat& chat) const;

  struct Hold {
    PlayerId member = 0;
    std::uint32_t since = 0;  // Milliseconds.
    bool told = false;
  };

  MemberTable members_;
  std::vector<Hold> holds_;
  bool memberListChanged_ = true;
  bool started_ = false, ending_ = false;
};

}  // namespace maravel
