// The host's part in a session: it admits and removes members, serves the layout, and starts the run.
#pragma once

#include "network/layout_transfer.h"
#include "network/session.h"

namespace maravel {

class HostSession final : public Session {
 public:
  // Loads the layout. If that fails, the session is ending.
  HostSession(std::string_view screenName, int syncInterval, const SessionLayout& layout);

  void Tick() override;
  void SayFarewell() override;

  void Start();
  // Ignores the host itself, and whoever is no member.
  void Remove(PlayerId client);

 private:
  void OnMessage(PlayerId sender, const Message& message) override;
  void OnUndecodable(PlayerId sender, std::string_view bytes) override;
  // As if it had been removed: the others go on without it at once.
  void OnDeparture(PlayerId player, Departure) override { Remove(player); }
  std::string StateOf(PlayerId client) const override;

  void OnJoin(PlayerId sender, const MsgJoin& join);
  std::optional<Message> RefusalOf(const MsgJoin& join) const;
  void Add(PlayerId id, std::string_view name);
  // Tells the transport and everybody who the members are now.
  void Announce() const;

  MD5::Digest digest_;
  std::vector<PlayerId> gone_;  // Who left or was removed, and stays out.
  LayoutUpload upload_;
};

}  // namespace maravel
