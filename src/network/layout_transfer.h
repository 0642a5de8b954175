// Brings the text of the host's layout to the clients that have no copy: an offer, its acceptance, and then
// numbered chunks. The text travels with a NUL behind it.
#pragma once

#include <deque>
#include <vector>

#include "network/messages.h"

namespace maravel {

inline constexpr int kLayoutTransferId = 10;
inline constexpr int kChunkSize = 16'000;
inline constexpr int kMaxTransferSize = 128 << 20;

// A client answers an offer in its next frame. One that has not answered in this time has most likely
// crashed, and must not keep those who join after it waiting, once or ever again: its offer is withdrawn and
// not made again. One that was only slow may still accept it, as it holds that transfer open; its late yes
// puts it at the back of the queue, to be served without another offer. Tests shorten the time.
inline constexpr std::int64_t kOfferTimeoutMs = 30'000;
inline std::int64_t LayoutOfferTimeoutMs = kOfferTimeoutMs;

// The host's side. It serves one client at a time, in the order in which they asked.
class LayoutUpload {
 public:
  explicit LayoutUpload(std::string_view text);

  void Request(PlayerId client);
  void OnAccept(PlayerId sender, const MsgTransferAccept& accept);
  void Cancel(PlayerId client);

  // Once a frame.
  void Advance();

  bool IsWaiting(PlayerId client) const;
  // Nothing for any but the client that is being served.
  std::optional<int> PercentSentTo(PlayerId client) const;

 private:
  struct Transfer {
    PlayerId target = 0;
    bool accepted = false;
    std::size_t sent = 0;
    std::int64_t offeredAt = 0;  // Timer ticks.
  };

  void StartLayoutTransfer();
  bool IsUnanswered() const;
  bool SendChunks();

  std::string data_;
  std::deque<PlayerId> waiting_;
  // Clients whose offer was withdrawn, and those of them that took it after all.
  std::vector<PlayerId> lapsed_, acceptedLate_;
  std::optional<Transfer> transfer_;
};

// A client's side. Memory is taken as chunks arrive, not on the word of the offer.
class LayoutDownload {
 public:
  static bool IsAcceptable(const MsgTransferOffer& offer);

  explicit LayoutDownload(const MsgTransferOffer& offer);

  int TransferId() const { return transferId_; }
  int Percent() const;
  bool IsComplete() const { return remaining_ == 0; }

  // Keeps the chunk, or returns what is wrong with it.
  std::optional<std::string> Add(MsgTransferChunk chunk);

  // Once it is complete. Without the NUL.
  std::string Text() const;

 private:
  int transferId_;
  int total_, remaining_;
  std::vector<std::string> chunks_;  // Empty until received.
};

}  // namespace maravel
