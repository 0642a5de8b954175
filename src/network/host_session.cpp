/*
 * Runs the host's side of a session: it answers joins, keeps the member table, uploads the layout
 * to members that ask for it and announces who belongs. A join passes the refusal checks, gets a
 * usable name, enters the table and is then announced. Leaving undoes this in Remove(), which also
 * cancels the upload and notes the id in gone_, so that OnJoin() ignores it afterwards.
 */
#include "network/host_session.h"

#include <algorithm>
#include <optional>

#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "network/peer.h"
#include "platform/system/code_page.h"

namespace maravel {
namespace {

// A name as the join window would give it, and unlike any member's; nothing when none is left. Names that
// come from the wire may hold anything.
std::optional<std::string> MendName(std::string_view wanted, const MemberTable& members) {
  std::string name = CleanWireText(wanted, false);
  name = CutAtChar(name, kMaxNameLength);
  // Tested after the cleaning, which may have left nothing to show.
  if (IsBlankName(name)) return std::nullopt;
  const auto isTaken = [&](std::string_view candidate) {
    return std::ranges::find(members, candidate, &CNetMember::name) != members.end();
  };
  std::string unique = name;
  for (int number = 2; isTaken(unique); ++number) {
    const std::string suffix = std::to_string(number);
    // The number takes its room from the end of the name, so the result keeps to the limit. If
    // that were 8, a second "Engineer" would become "Enginee2".
    unique = std::string(CutAtChar(name, kMaxNameLength - suffix.size())) + suffix;
  }
  return unique;
}

Color FirstFreeColor(const MemberTable& members) {
  for (const Color color : MemberColorTable) {
    if (std::ranges::find(members, color, &CNetMember::color) == members.end()) return color;
  }
  // With every colour in use, members share the first one.
  return MemberColorTable.front();
}

}  // namespace

HostSession::HostSession(std::string_view screenName, int syncInterval, const SessionLayout& layout)
    : digest_(MD5::Of(layout.text)), upload_(layout.text) {
  NetSetRelayFilter(PassableMessage);
  lockstep_.SetInterval(syncInterval);
  // The host enters the table first, so that the list given to lockstep_ and the one announced
  // both contain it.
  Add(kHostPlayer, screenName);
  lockstep_.OnMemberList(Table());
  Announce();
  Load(layout);
}

void HostSession::Tick() {
  ReceiveMessages();
  upload_.Advance();
  NoticeHolders();
}

void HostSession::SayFarewell() { SendMessage(kAllPlayers, MsgHostClosed{}); }

void HostSession::Start() {
  if (IsStarted()) return;
  SendMessage(kAllPlayers, MsgStart{});
  MarkStarted();
}

void HostSession::OnMessage(PlayerId sender, const Message& message) {
  std::visit(MessageHandlers{
                 [&](const MsgJoin& join) { OnJoin(sender, join); },
                 [&](const MsgLeave&) { Remove(sender); },
                 [&](const MsgTransferAccept& accept) { upload_.OnAccept(sender, accept); },
                 [&](const MsgLayoutRequest&) {
                   // Only a member may ask, since Remove() cancels uploads for members alone.
                   if (FindMember(sender)) upload_.Request(sender);
                 },
             },
             message);
}

void HostSession::OnUndecodable(PlayerId sender, std::string_view bytes) {
  // A join recovered from undecodable bytes takes the same path as any other, where MendName()
  // repairs its name or the sender is refused.
  if (const auto join = DecodeJoinWithBadName(sender, bytes)) OnJoin(sender, *join);
}

void HostSession::OnJoin(PlayerId sender, const MsgJoin& join) {
  // A repeated join must not add a second row, and a late one must not bring back an id that has
  // left.
  if (FindMember(sender) || std::ranges::find(gone_, sender) != gone_.end()) return;
  if (const auto refusal = RefusalOf(join)) {
    SendMessage(sender, *refusal);
    return;
  }
  const std::optional<std::string> name = MendName(join.name, Table());
  if (!name) {
    SendMessage(sender, MsgNameRefused{});
    return;
  }
  Add(sender, *name);
  SendMessage(sender, MsgLayoutDigest{digest_});
  Announce();
  SendMessage(sender, MsgSyncInterval{lockstep_.Interval()});
}

std::optional<Message> HostSession::RefusalOf(const MsgJoin& join) const {
  // The version is compared first, so a client with another protocol learns of that even when the
  // session is also full or started.
  if (join.version != kProtocolVersion) return MsgVersionMismatch{};
  if (IsStarted()) return MsgEntryClosed{};
  if (Table().size() == kMaxMembers) return MsgSessionFull{};
  return std::nullopt;
}

void HostSession::Add(PlayerId id, std::string_view name) {
  MemberTable members = Table();
  members.push_back({id, std::string(CutAtChar(name, kMaxNameLength)), FirstFreeColor(members)});
  SetTable(std::move(members));
}

void HostSession::Announce() const {
  std::vector<PlayerId> ids;
  for (const CNetMember& member : Table()) ids.push_back(member.id);
  NetSetMembers(ids, EncodeMessage(kHostPlayer, MsgMemberList{Members()}));
}

void HostSession::Remove(PlayerId client) {
  // The host's own row stays. A second removal of the same client finds no member and does
  // nothing, so nothing is announced twice.
  if (client == kHostPlayer || !FindMember(client)) return;
  MemberTable members = Table();
  std::erase_if(members, [&](const CNetMember& member) { return member.id == client; });
  SetTable(std::move(members));
  gone_.push_back(client);
  upload_.Cancel(client);
  Announce();
}

std::string HostSession::StateOf(PlayerId client) const {
  if (const auto percent = upload_.PercentSentTo(client))
    return Format("%s %d%%", LanguageTexts.Sending, *percent);
  // Ready also covers a client that has never asked for the layout, such as one with its own copy.
  return upload_.IsWaiting(client) ? LanguageTexts.WaitingTransfer : LanguageTexts.Ready;
}

}  // namespace maravel
