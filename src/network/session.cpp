#include "network/session.h"

#include <algorithm>
#include <utility>

#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "layout/layout.h"
#include "network/chat_log.h"
#include "network/chat_panel.h"
#include "network/peer.h"
#include "platform/system/clock.h"
#include "plugin/switches/static_switches.h"
#include "ui/list_view.h"

namespace maravel {
namespace {

// Longer than any round trip, and than the moment a member takes to come back from a box or a pause.
constexpr std::uint32_t kHoldNoticeMs = 2000;

void AnnounceMissing(const MemberTable& members, const MemberTable& others, std::string_view news) {
  for (const CNetMember& member : members) {
    const auto isSame = [&](const CNetMember& other) {
      return other.id == member.id && other.name == member.name;
    };
    if (std::ranges::none_of(others, isSame)) AddChatLine(Format("%s %s", member.name, news));
  }
}

}  // namespace

Session::Session() {
  ActiveSession = &lockstep_;
  SwitchChangeSender = [this](int id, int value) { lockstep_.QueueSwitchChange(id, value); };
  ClearChatLog();
}

Session::~Session() {
  LeaveChatLine();
  SwitchChangeSender = nullptr;
  ActiveSession = nullptr;
}

void Session::ReceiveMessages() {
  for (const ReceivedMessage& received : NetReceive()) {
    if (ending_) return;
    if (received.departure != Departure::None) {
      OnDeparture(received.sender, received.departure);
      continue;
    }
    const auto message = DecodeMessage(received.sender, received.bytes);
    if (!message) {
      OnUndecodable(received.sender, received.bytes);
      continue;
    }
    // What only one member was told must not move its layout, nor what a stranger says.
    if (received.toAll && IsMember(received.sender)) OnCommonMessage(received.sender, *message);
    OnMessage(received.sender, *message);
  }
}

void Session::OnCommonMessage(PlayerId sender, const Message& message) {
  const bool fromHost = sender == kHostPlayer;
  std::visit(MessageHandlers{
                 [&](const MsgSync& sync) { lockstep_.OnSync(sender, sync); },
                 [&](const MsgPause&) { lockstep_.OnPause(sender); },
                 [&](const MsgChat& chat) { OnChat(sender, chat); },
                 [&](const MsgMemberList& list) {
                   if (fromHost) OnHeardMembers(list.members);
                 },
                 [&](const MsgStart&) {
                   if (fromHost) lockstep_.OnStart();
                 },
             },
             message);
}

void Session::OnHeardMembers(const MemberTable& members) {
  heard_ = members;
  lockstep_.OnMemberList(members);
  if (!IsMember(NetGetLocalId())) return;
  for (const std::string& text : std::exchange(unsaid_, {})) SendMessage(kAllPlayers, MsgChat{text});
}

bool Session::IsMember(PlayerId id) const {
  return id == kHostPlayer || std::ranges::find(heard_, id, &CNetMember::id) != heard_.end();
}

void Session::Say(std::string_view text) {
  if (IsMember(NetGetLocalId())) {
    SendMessage(kAllPlayers, MsgChat{std::string(text)});
  } else if (unsaid_.size() < kMaxChatLines) {
    unsaid_.emplace_back(text);
  }
}

// The host is named in the list that it sends first, and is there before anything else that it says.
void Session::OnChat(PlayerId sender, const MsgChat& chat) const {
  const auto author = std::ranges::find(heard_, sender, &CNetMember::id);
  if (author != heard_.end())
    AddChatLine(Format("%s : %s", author->name, CleanWireText(chat.text, true)), author->color);
}

void Session::NoticeHolders() {
  if (ending_ || !CurrentLayout) return;
  const std::uint32_t now = GetMilliseconds();
  std::vector<PlayerId> awaited = lockstep_.AwaitedAt(CurrentLayout->FrameCounter());
  // What the others send reaches a client through the host, its own announcements too, so a host that has
  // fallen silent holds up all of them, and is the one to blame. One that is only late is among those
  // awaited, and is named with them. The wait began when the first of them was awaited.
  const bool selfAwaited = std::erase(awaited, NetGetLocalId()) > 0;
  const bool hostSilent = selfAwaited || NetSilenceOf(kHostPlayer) >= kHoldNoticeMs;
  if (!NetIsHost() && (selfAwaited || !awaited.empty()) && hostSilent) {
    awaited = {kHostPlayer};
    const auto oldest =
        std::ranges::max_element(holds_, {}, [&](const Hold& hold) { return now - hold.since; });
    if (oldest != holds_.end())
      holds_ = {{kHostPlayer, oldest->since, oldest->told && oldest->member == kHostPlayer}};
  }
  std::erase_if(holds_,
                [&](const Hold& hold) { return std::ranges::find(awaited, hold.member) == awaited.end(); });
  for (const PlayerId id : awaited) {
    const auto hold = std::ranges::find(holds_, id, &Hold::member);
    if (hold == holds_.end()) {
      holds_.push_back({id, now});
    } else if (!hold->told && now - hold->since >= kHoldNoticeMs) {
      hold->told = true;
      if (const CNetMember* const member = FindMember(id))
        AddChatLine(Format("%s %s", member->name, LanguageTexts.HoldingUpSession));
    }
  }
}

bool Session::Load(const SessionLayout& layout) {
  const bool loaded = lockstep_.AdoptLayout([&] { return SessionShell.loadLayout(layout); });
  if (!loaded) RequestEnd();
  return loaded;
}

void Session::MarkStarted() {
  started_ = true;
  AddChatLine(LanguageTexts.StartSimulation);
}

const CNetMember* Session::FindMember(PlayerId id) const {
  const auto member = std::ranges::find(members_, id, &CNetMember::id);
  return member == members_.end() ? nullptr : &*member;
}

void Session::SetTable(MemberTable members) {
  AnnounceMissing(members_, members, LanguageTexts.HasLeft);
  AnnounceMissing(members, members_, LanguageTexts.HasJoined);
  members_ = std::move(members);
  memberListChanged_ = true;
}

MemberTable Session::Members() const {
  MemberTable members = members_;
  for (CNetMember& member : members) lockstep_.Describe(member);
  return members;
}

void Session::FillMemberList(CListView& list) {
  if (std::exchange(memberListChanged_, false)) {
    list.Clear();
    for (const CNetMember& member : members_) list.AddTextItem({member.name}, member.id);
  }
  for (int index = 0; CListViewItem* const row = list.GetItem(index); ++index) {
    const auto id = row->Data<PlayerId>();
    row->columns.at(1) = id == kHostPlayer ? LanguageTexts.Host : StateOf(id);
  }
}

}  // namespace maravel
