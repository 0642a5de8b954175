#include "network/client_session.h"

#include <algorithm>
#include <utility>

#include "foundation/data/language.h"
#include "network/peer.h"
#include "ui/modal_boxes.h"

namespace maravel {

ClientSession::ClientSession(std::string_view screenName, std::optional<SessionLayout> ownCopy)
    : ownCopy_(std::move(ownCopy)) {
  // To the host alone, which answers a stranger alone.
  SendMessage(kHostPlayer, MsgJoin{.name = std::string(screenName)});
}

// Loading comes first, so that a finished download is shown for a frame before the program stands still.
void ClientSession::Tick() {
  if (const auto layout = TakeArrivedLayout();
      layout && CheckLayoutHash(MD5::Of(layout->text), layout->fileName.empty()))
    Load(*layout);
  ReceiveMessages();
  NoticeHolders();
}

std::optional<SessionLayout> ClientSession::TakeArrivedLayout() {
  if (hostDigest_ && ownCopy_) return std::exchange(ownCopy_, std::nullopt);
  if (!download_ || !download_->IsComplete()) return std::nullopt;
  wantsDownload_ = false;
  return SessionLayout{"", std::exchange(download_, std::nullopt)->Text()};
}

bool ClientSession::CheckLayoutHash(const MD5::Digest& digest, bool downloaded) {
  if (digest == hostDigest_) return true;
  Fail(downloaded ? LanguageTexts.LayoutDownloadDamaged : LanguageTexts.LayoutDataHashMismatch);
  return false;
}

// Even before the host has answered: it may have admitted this client already, and would wait for it.
void ClientSession::SayFarewell() {
  if (!dropped_) SendMessage(kHostPlayer, MsgLeave{});
}

std::optional<int> ClientSession::DownloadPercent() const {
  return download_ ? std::optional(download_->Percent()) : std::nullopt;
}

void ClientSession::OnMessage(PlayerId sender, const Message& message) {
  if (sender != kHostPlayer) return;
  std::visit(MessageHandlers{
                 [&](const MsgLayoutDigest& digest) { OnDigest(digest); },
                 [&](const MsgSyncInterval& interval) { lockstep_.SetInterval(interval.frames); },
                 [&](const MsgTransferOffer& offer) { OnOffer(offer); },
                 [&](const MsgTransferChunk& chunk) { OnChunk(chunk); },
                 [&](const MsgMemberList& list) { OnMemberList(list); },
                 [&](const MsgStart&) { OnStart(); },
                 [&](const MsgVersionMismatch&) { Drop(LanguageTexts.ProgramVersionMismatch); },
                 [&](const MsgSessionFull&) { Drop(LanguageTexts.MaximumMembersReached); },
                 [&](const MsgEntryClosed&) { Drop(LanguageTexts.EntryAlreadyClosed); },
                 [&](const MsgNameRefused&) { Drop(LanguageTexts.NicknameRefused); },
                 [&](const MsgHostClosed&) { Drop(LanguageTexts.HostClosedSession); },
             },
             message);
}

// Its own standstill means that the host has given up on it, and so removed it. Otherwise the host, or the
// line to it, is gone, and from here the two cannot be told apart.
void ClientSession::OnDeparture(PlayerId player, Departure how) {
  if (player != kHostPlayer) return;
  Drop(how == Departure::LeftBehind ? LanguageTexts.DisconnectedByHost : LanguageTexts.HostLost);
}

void ClientSession::OnDigest(const MsgLayoutDigest& message) {
  if (hostDigest_) return;
  hostDigest_ = message.digest;
  wantsDownload_ = !ownCopy_;
  if (wantsDownload_) SendMessage(kHostPlayer, MsgLayoutRequest{});
}

void ClientSession::OnOffer(const MsgTransferOffer& offer) {
  const bool accepted = wantsDownload_ && !download_ && LayoutDownload::IsAcceptable(offer);
  if (accepted) download_.emplace(offer);
  SendMessage(kHostPlayer, MsgTransferAccept{offer.transferId, accepted});
}

void ClientSession::OnChunk(const MsgTransferChunk& chunk) {
  if (!download_ || chunk.transferId != download_->TransferId()) return;
  if (const auto fault = download_->Add(chunk)) return Fail(*fault);
  SendMessage(kHostPlayer, MsgTransferAck{chunk.transferId});
}

// A list may also arrive before this client's own join has been handled.
void ClientSession::OnMemberList(const MsgMemberList& list) {
  const PlayerId self = NetGetLocalId();
  const bool listed = std::ranges::find(list.members, self, &CNetMember::id) != list.members.end();
  if (FindMember(self) && !listed) return Drop(LanguageTexts.DisconnectedByHost);
  SetTable(list.members);
}

void ClientSession::OnStart() {
  if (IsStarted()) return;
  MarkStarted();
  if (SessionShell.onStart) SessionShell.onStart();
}

void ClientSession::Fail(std::string_view reason) {
  RequestEnd();
  ShowMessage(reason, LanguageTexts.NetworkError);
}

void ClientSession::Drop(std::string_view reason) {
  dropped_ = true;
  Fail(reason);
}

std::string ClientSession::StateOf(PlayerId) const { return LanguageTexts.Client; }

}  // namespace maravel
