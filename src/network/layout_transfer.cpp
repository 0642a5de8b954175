#include "network/layout_transfer.h"

#include <algorithm>
#include <utility>

#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "network/peer.h"
#include "platform/system/clock.h"

namespace maravel {
namespace {

// How far the host sends ahead of what has arrived: enough to keep a fast line busy from frame to frame.
// Whatever else the client is told, its removal for one, waits behind this much.
constexpr std::size_t kSendAhead = 1 << 20;

int PercentOf(std::uint64_t part, std::uint64_t whole) { return static_cast<int>(part * 100 / whole); }

}  // namespace

LayoutUpload::LayoutUpload(std::string_view text) : data_(text) { data_ += '\0'; }

void LayoutUpload::Request(PlayerId client) {
  if (!IsWaiting(client)) waiting_.push_back(client);
}

// A no after a yes answers an offer made again, which the client refused as it had taken the first.
void LayoutUpload::OnAccept(PlayerId sender, const MsgTransferAccept& accept) {
  if (accept.transferId != kLayoutTransferId) return;
  if (!transfer_ || sender != transfer_->target) {
    if (accept.accepted && std::erase(lapsed_, sender) > 0) {
      acceptedLate_.push_back(sender);
      Request(sender);
    }
  } else if (accept.accepted) {
    transfer_->accepted = true;
  } else if (!transfer_->accepted) {
    transfer_.reset();
  }
}

void LayoutUpload::Cancel(PlayerId client) {
  std::erase(waiting_, client);
  std::erase(lapsed_, client);
  std::erase(acceptedLate_, client);
  if (transfer_ && transfer_->target == client) transfer_.reset();
}

void LayoutUpload::Advance() {
  if (transfer_ && transfer_->accepted && !SendChunks()) transfer_.reset();
  if (IsUnanswered()) lapsed_.push_back(std::exchange(transfer_, std::nullopt)->target);
  if (!transfer_ && !waiting_.empty()) StartLayoutTransfer();
}

void LayoutUpload::StartLayoutTransfer() {
  const PlayerId target = waiting_.front();
  waiting_.pop_front();
  // It would refuse a new offer, and waits for the chunks of the one that it took.
  if (std::erase(acceptedLate_, target) > 0) {
    transfer_ = Transfer{.target = target, .accepted = true};
    return;
  }
  if (SendMessage(target, MsgTransferOffer{kLayoutTransferId, static_cast<int>(data_.size())})) {
    transfer_ = Transfer{.target = target, .offeredAt = GetTimerTicks()};
  }
}

bool LayoutUpload::IsUnanswered() const {
  return transfer_ && !transfer_->accepted &&
         GetTimerTicks() - transfer_->offeredAt > LayoutOfferTimeoutMs * kTicksPerMillisecond;
}

// False when everything has arrived, or the client has gone.
bool LayoutUpload::SendChunks() {
  auto& [target, accepted, sent, offeredAt] = *transfer_;
  std::size_t underWay = NetBacklog(target);
  while (sent < data_.size() && underWay < kSendAhead) {
    const MsgTransferChunk chunk{kLayoutTransferId, static_cast<int>(sent / kChunkSize),
                                 data_.substr(sent, kChunkSize)};
    if (!SendMessage(target, chunk)) return false;
    sent += chunk.bytes.size();
    underWay += chunk.bytes.size();
  }
  return underWay > 0;
}

bool LayoutUpload::IsWaiting(PlayerId client) const {
  return std::ranges::find(waiting_, client) != waiting_.end() ||
         std::ranges::find(lapsed_, client) != lapsed_.end();
}

std::optional<int> LayoutUpload::PercentSentTo(PlayerId client) const {
  if (!transfer_ || transfer_->target != client) return std::nullopt;
  return PercentOf(transfer_->sent - std::min(transfer_->sent, NetBacklog(client)), data_.size());
}

bool LayoutDownload::IsAcceptable(const MsgTransferOffer& offer) {
  return offer.total >= 1 && offer.total <= kMaxTransferSize;
}

LayoutDownload::LayoutDownload(const MsgTransferOffer& offer)
    : transferId_(offer.transferId),
      total_(offer.total),
      remaining_(offer.total),
      chunks_((offer.total + kChunkSize - 1) / kChunkSize) {}

int LayoutDownload::Percent() const { return PercentOf(total_ - remaining_, total_); }

std::optional<std::string> LayoutDownload::Add(MsgTransferChunk chunk) {
  const int size = static_cast<int>(chunk.bytes.size());
  const bool known = chunk.index >= 0 && chunk.index < std::ssize(chunks_);
  // Whatever is wrong, the user can only try again.
  if (known && !chunks_[chunk.index].empty()) return LanguageTexts.LayoutDownloadDamaged;
  if (!known || size != std::min(total_ - chunk.index * kChunkSize, kChunkSize)) {
    return LanguageTexts.LayoutDownloadDamaged;
  }
  const bool last = chunk.index + 1 == std::ssize(chunks_);
  if (last && chunk.bytes.back() != '\0') return LanguageTexts.LayoutDownloadDamaged;

  chunks_[chunk.index] = std::move(chunk.bytes);
  remaining_ -= size;
  return std::nullopt;
}

std::string LayoutDownload::Text() const {
  std::string text;
  text.reserve(total_);
  for (const std::string& chunk : chunks_) text += chunk;
  text.pop_back();
  return text;
}

}  // namespace maravel
