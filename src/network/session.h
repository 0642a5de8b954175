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

// Who is a member, which is the one rule that the transport, the chat and the lockstep follow:
// - The host is a member for the whole session.
// - A client becomes one when the host admits its join, and ceases to be one when the host has its leave,
//   removes it, or learns that it has gone. The host's member list then goes out, to all who were members and
//   all who are, and the host's transport passes messages to all from and to these members only: a stranger,
//   a refused joiner and a former member hear nothing more that is sent to all, and nobody hears them.
// - Everybody, the host too, counts a player a member from the member list that names it, in the common order
//   of the messages to all, until the next list that does not. Only such members' messages to all count, and
//   only once this player is named itself does it say anything to all.
// - A client that the host has removed, or that has left, can never again be a member on its connection.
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

  // By the member list last heard.
  bool IsMember(PlayerId id) const;
  // Once this player is a member; what it says before it is one waits until then.
  void Say(std::string_view text);

 protected:
  Session();

  void ReceiveMessages();
  virtual void OnMessage(PlayerId sender, const Message& message) = 0;
  virtual void OnUndecodable(PlayerId /*sender*/, std::string_view /*bytes*/) {}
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
  void OnHeardMembers(const MemberTable& members);
  void OnChat(PlayerId sender, const MsgChat& chat) const;

  struct Hold {
    PlayerId member = 0;
    std::uint32_t since = 0;  // Milliseconds.
    bool told = false;
  };

  MemberTable members_;
  MemberTable heard_;  // The members as the last list in the common order named them.
  std::vector<std::string> unsaid_;
  std::vector<Hold> holds_;
  bool memberListChanged_ = true;
  bool started_ = false, ending_ = false;
};

}  // namespace maravel
