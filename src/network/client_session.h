// A client's part in a session: it asks to join, gets and checks the layout, and follows the host's word on
// who is a member.
#pragma once

#include "network/layout_transfer.h"
#include "network/session.h"

namespace maravel {

class ClientSession final : public Session {
 public:
  // Without a copy of its own it downloads the layout.
  ClientSession(std::string_view screenName, std::optional<SessionLayout> ownCopy);

  void Tick() override;
  void SayFarewell() override;

  std::optional<int> DownloadPercent() const;

 private:
  void OnMessage(PlayerId sender, const Message& message) override;
  void OnDeparture(PlayerId player, Departure how) override;
  std::string StateOf(PlayerId client) const override;

  void OnDigest(const MsgLayoutDigest& message);
  void OnOffer(const MsgTransferOffer& offer);
  void OnChunk(const MsgTransferChunk& chunk);
  void OnMemberList(const MsgMemberList& list);
  void OnStart();

  std::optional<SessionLayout> TakeArrivedLayout();
  // A copy that differs from the host's ends the session, and leaves the layout that was open.
  bool CheckLayoutHash(const MD5::Digest& digest, bool downloaded);

  void Fail(std::string_view reason);
  // The host has had the last word, and needs no farewell.
  void Drop(std::string_view reason);

  std::optional<MD5::Digest> hostDigest_;
  std::optional<SessionLayout> ownCopy_;
  std::optional<LayoutDownload> download_;
  bool wantsDownload_ = false;  // From the request until the layout has arrived.
  bool dropped_ = false;
};

}  // namespace maravel
