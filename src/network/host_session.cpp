#include "network/host_session.h"

#include <algorithm>

#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "platform/system/code_page.h"

namespace maravel {
namespace {

Color FirstFreeColor(const MemberTable& members) {
  for (const Color color : MemberColorTable) {
    if (std::ranges::find(members, color, &CNetMember::color) == members.end()) return color;
  }
  return MemberColorTable.front();
}

}  // namespace

HostSession::HostSession(std::string_view screenName, int syncInterval, const SessionLayout& layout)
    : digest_(MD5::Of(layout.text)), upload_(layout.text) {
  lockstep_.SetInterval(syncInterval);
  Add(kHostPlayer, screenName);
  lockstep_.OnMemberList(Table());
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
                   if (FindMember(sender)) upload_.Request(sender);
                 },
             },
             message);
}

void HostSession::OnJoin(PlayerId sender, const MsgJoin& join) {
  if (FindMember(sender)) return;
  if (const auto refusal = RefusalOf(join)) {
    SendMessage(sender, *refusal);
    return;
  }
  Add(sender, join.name);
  SendMessage(sender, MsgLayoutDigest{digest_});
  SendMemberList();
  SendMessage(sender, MsgSyncInterval{lockstep_.Interval()});
}

std::optional<Message> HostSession::RefusalOf(const MsgJoin& join) const {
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

void HostSession::Remove(PlayerId client) {
  if (client == kHostPlayer || !FindMember(client)) return;
  MemberTable members = Table();
  std::erase_if(members, [&](const CNetMember& member) { return member.id == client; });
  SetTable(std::move(members));
  upload_.Cancel(client);
  SendMemberList();
}

void HostSession::SendMemberList() const { SendMessage(kAllPlayers, MsgMemberList{Members()}); }

std::string HostSession::StateOf(PlayerId client) const {
  if (const auto percent = upload_.PercentSentTo(client))
    return Format("%s %d%%", LanguageTexts.Sending, *percent);
  return upload_.IsWaiting(client) ? LanguageTexts.WaitingTransfer : LanguageTexts.Ready;
}

}  // namespace maravel
