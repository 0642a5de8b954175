// The nineteen messages of a session and their bytes. Each begins with its number and its sender's id; all
// numbers have 32 bits and are little-endian.
#pragma once

#include <optional>
#include <variant>

#include "foundation/core/md5.h"
#include "network/events.h"
#include "network/members.h"

namespace maravel {

inline constexpr float kProtocolVersion = 2.13f;
inline constexpr std::size_t kMaxNameLength = 35;

struct MsgJoin {
  float version = kProtocolVersion;
  std::string name;
};

struct MsgLayoutDigest {
  MD5::Digest digest{};
};

struct MsgSyncInterval {
  int frames = 0;
};

struct MsgTransferOffer {
  int transferId = 0;
  int total = 0;  // The text and its NUL.
};

struct MsgTransferAccept {
  int transferId = 0;
  int accepted = 0;
};

struct MsgTransferChunk {
  int transferId = 0;
  int index = 0;
  std::string bytes;
};

struct MsgTransferAck {
  int transferId = 0;
};

struct MsgSync {
  int speedFactor = 0;
  int tick = 0;  // Nobody may step this frame until the sender has announced a later one.
  NetEvents events;
};

struct MsgMemberList {
  MemberTable members;  // Their speed factors are not sent.
};

struct MsgChat {
  std::string text;
};

struct MsgLayoutRequest {};
struct MsgVersionMismatch {};
struct MsgSessionFull {};
struct MsgLeave {};
struct MsgHostClosed {};
struct MsgStart {};
struct MsgEntryClosed {};
struct MsgPause {};
struct MsgNameRefused {};  // The name of a join was empty, blank or unreadable.

// A message's number is its place here, counted from 1.
using Message = std::variant<MsgJoin, MsgLayoutDigest, MsgSyncInterval, MsgLayoutRequest, MsgTransferOffer,
                             MsgTransferAccept, MsgTransferChunk, MsgTransferAck, MsgSync, MsgVersionMismatch,
                             MsgSessionFull, MsgMemberList, MsgChat, MsgLeave, MsgHostClosed, MsgStart,
                             MsgEntryClosed, MsgPause, MsgNameRefused>;

std::string EncodeMessage(PlayerId sender, const Message& message);

// Nothing unless the bytes are exactly one well-formed message that names its true sender.
std::optional<Message> DecodeMessage(PlayerId sender, std::string_view bytes);

// For a join that does not decode, yet names its true sender and has its version: the name field alone can
// be at fault, too long or without its end. Its name is then empty.
std::optional<MsgJoin> DecodeJoinWithBadName(PlayerId sender, std::string_view bytes);

// What the host passes on of a member's message to all, so that every member shows the same: nothing unless
// it decodes, and a chat line with its text cleaned.
std::optional<std::string> PassableMessage(PlayerId sender, std::string_view bytes);

// Text from the wire as this program can show it: control characters go, and so does a lead byte without its
// trail. A line break or tab becomes one blank instead where `blankForBreaks`, so that words stay apart.
std::string CleanWireText(std::string_view text, bool blankForBreaks);

// A name that shows as nothing: empty, or only blanks of either width.
bool IsBlankName(std::string_view name);

// In this player's name.
bool SendMessage(PlayerId to, const Message& message);

}  // namespace maravel
