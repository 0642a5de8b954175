/*
 * Turns messages into bytes and back. A Fields overload names the parts of a message in wire order
 * and runs over an Encoder, which appends them, or a Decoder, which reads them, so both directions
 * share one layout. The decoder notes a fault and carries on; DecodeMessage asks for its verdict
 * at the end and hands nothing out if it is bad. The remaining functions clean text, judge names
 * and send through the peer.
 */
#include "network/messages.h"

#include <utility>

#include "network/peer.h"
#include "platform/formats/byte_reader.h"
#include "platform/formats/byte_writer.h"
#include "platform/system/code_page.h"

namespace maravel {
namespace {

constexpr std::size_t kNameFieldSize = kMaxNameLength + 1;
// An id, the 36-byte name field, a colour and a tick: 4 + 36 + 4 + 4. It must follow the fields
// that MsgMemberList writes for a member, or the padding there no longer fits.
constexpr std::size_t kMemberEntrySize = 48;

// A layout is written once, as a Fields function over one of the next two classes.

class Encoder {
 public:
  template <class... Numbers>
  void operator()(Numbers... numbers) {
    (Number(numbers), ...);
  }

  void Name(std::string_view name) {
    const std::string_view kept = CutAtChar(name, kMaxNameLength);
    bytes.append(kept);
    Padding(kNameFieldSize - kept.size());
  }

  void CountedBytes(std::string_view data) {
    Number(static_cast<int>(data.size()));
    bytes.append(data);
  }

  void CountedText(std::string_view text) {
    CountedBytes(text);
    Padding(1);
  }

  void Count(const MemberTable& members) { Number(static_cast<int>(members.size())); }
  void Padding(std::size_t size) { bytes.append(size, '\0'); }

  std::string bytes;

 private:
  void Number(auto number) { AppendBytes(bytes, number); }
  // Preferred to the template for an ObjectId, so that it takes 32 bits whatever its underlying
  // type.
  void Number(ObjectId id) { Number(static_cast<std::uint32_t>(id)); }
};

class Decoder {
 public:
  explicit Decoder(std::string_view bytes) : in_(bytes) {}

  // Bytes left over are a fault too, so a message with something appended does not decode.
  bool ReadAllAndWell() const { return sound_ && !in_.Failed() && in_.Left() == 0; }

  template <class... Numbers>
  void operator()(Numbers&... numbers) {
    (Number(numbers), ...);
  }

  void Name(std::string& name) {
    const std::string_view field = in_.Take(kNameFieldSize);
    name = field.substr(0, field.find('\0'));
    // Without a NUL in the field, the name keeps all 36 bytes, one more than allowed, and the
    // message is unsound. What stands behind the NUL is not looked at.
    sound_ &= name.size() <= kMaxNameLength;
  }

  void CountedBytes(std::string& data) { data = in_.Take(in_.Read<std::uint32_t>()); }

  void CountedText(std::string& text) {
    CountedBytes(text);
    sound_ &= text.find('\0') == text.npos && in_.Read<char>() == '\0';
  }

  void Count(MemberTable& members) {
    const auto count = in_.Read<std::uint32_t>();
    sound_ &= count <= kMaxMembers;
    // A refused count leaves the table empty. Otherwise the sender could demand any amount of
    // memory, and a count above 12 would make the subtraction for the list's padding wrap round.
    if (sound_) members.resize(count);
  }

  void Padding(std::size_t size) { in_.Take(size); }

 private:
  template <class T>
  void Number(T& number) {
    number = in_.Read<T>();
  }
  void Number(ObjectId& id) { id = static_cast<ObjectId>(in_.Read<std::uint32_t>()); }

  ByteReader in_;
  bool sound_ = true;
};

template <class Empty>
requires std::is_empty_v<Empty>
void Fields(auto&, Empty&) {}

void Fields(auto& io, MsgJoin& join) {
  io(join.version);
  io.Name(join.name);
}

void Fields(auto& io, MsgLayoutDigest& message) {
  for (std::uint8_t& byte : message.digest) io(byte);
}

void Fields(auto& io, MsgSyncInterval& interval) { io(interval.frames); }
void Fields(auto& io, MsgTransferOffer& offer) { io(offer.transferId, offer.total); }
void Fields(auto& io, MsgTransferAccept& accept) { io(accept.transferId, accept.accepted); }
void Fields(auto& io, MsgTransferAck& ack) { io(ack.transferId); }
void Fields(auto& io, MsgChat& chat) { io.CountedText(chat.text); }

void Fields(auto& io, MsgTransferChunk& chunk) {
  io(chunk.transferId, chunk.index);
  io.CountedBytes(chunk.bytes);
}

void Fields(auto& io, MsgSync& sync) {
  // Bound by position, so the names must keep the order of the members of NetEvents.
  auto& [lever, staticSwitch, point, control, couple] = sync.events;
  io(sync.speedFactor, sync.tick);
  io(lever.group, lever.speed);
  io(staticSwitch.id, staticSwitch.value);
  io(point.point, point.option);
  io(control.group, control.railWay, control.end, control.distance, control.direction);
  io(couple.group, couple.other, couple.value1, couple.value2);
}

void Fields(auto& io, MsgMemberList& list) {
  io.Count(list.members);
  for (CNetMember& member : list.members) {
    io(member.id);
    io.Name(member.name);
    io(member.color, member.lastTick);
  }
  // The list has the same size for any number of members: 3 leave 9 * 48 = 432 bytes to fill. In
  // decoding, Count has already set the size that this uses.
  io.Padding((kMaxMembers - list.members.size()) * kMemberEntrySize);
}

// Makes an empty message of the numbered type for Fields to fill: 1 gives MsgJoin, 19
// MsgNameRefused, while 0 or 20 matches no place and gives nothing.
template <std::size_t... Index>
std::optional<Message> BlankMessage(std::uint32_t number, std::index_sequence<Index...>) {
  std::optional<Message> message;
  ((number == Index + 1 ? void(message.emplace(std::in_place_index<Index>)) : void()), ...);
  return message;
}

}  // namespace

std::string EncodeMessage(PlayerId sender, const Message& message) {
  Encoder out;
  out(static_cast<int>(message.index() + 1), sender);
  // The body is taken by copy, as Fields wants something it may write to, even though the encoder
  // only reads it.
  std::visit([&](auto body) { Fields(out, body); }, message);
  return std::move(out.bytes);
}

std::optional<Message> DecodeMessage(PlayerId sender, std::string_view bytes) {
  Decoder in(bytes);
  std::uint32_t number = 0;
  PlayerId namedSender = 0;
  in(number, namedSender);

  auto message = BlankMessage(number, std::make_index_sequence<std::variant_size_v<Message>>());
  // The id in the bytes is only a claim; it has to agree with the sender that the caller passes
  // in.
  if (!message || namedSender != sender) return std::nullopt;
  std::visit([&](auto& body) { Fields(in, body); }, *message);
  if (!in.ReadAllAndWell()) return std::nullopt;
  return message;
}

std::optional<MsgJoin> DecodeJoinWithBadName(PlayerId sender, std::string_view bytes) {
  constexpr int kJoinNumber = 1;
  Decoder in(bytes);
  int number = 0;
  PlayerId namedSender = 0;
  MsgJoin join;
  in(number, namedSender, join.version);
  // The length shows that number, sender and version, 12 bytes together, were really there and not
  // just left at their defaults.
  if (number != kJoinNumber || namedSender != sender || bytes.size() < 3 * sizeof(int)) return std::nullopt;
  // A join that decodes has nothing wrong with its name field and is left to the usual path.
  if (DecodeMessage(sender, bytes)) return std::nullopt;
  return join;
}

std::optional<std::string> PassableMessage(PlayerId sender, std::string_view bytes) {
  const std::optional<Message> message = DecodeMessage(sender, bytes);
  if (!message) return std::nullopt;
  // A chat line is encoded anew, since cleaning can shorten the text and its count must match.
  // Other messages go on byte for byte.
  if (const auto* const chat = std::get_if<MsgChat>(&*message))
    return EncodeMessage(sender, MsgChat{CleanWireText(chat->text, true)});
  return std::string(bytes);
}

std::string CleanWireText(std::string_view text, bool blankForBreaks) {
  std::string clean;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // A lead byte without its trail is dropped alone, so that what follows it, a line break say, is seen.
    if (IsLeadByte(text[at])) {
      // Takes both bytes at once; at++ steps over the trail, which could otherwise pass for a
      // character of its own.
      if (at + 1 < text.size() && IsTrailByte(text[at + 1])) clean += text.substr(at++, 2);
    } else if (byte >= ' ' && byte != 0x7F) {
      clean += text[at];
    } else if (blankForBreaks && std::string_view("\t\n\v\f\r").find(text[at]) != std::string_view::npos &&
               !clean.ends_with(' ')) {
      // Not added after a blank, so "a\r\nb" becomes "a b" with a single one.
      clean += ' ';
    }
  }
  return clean;
}

bool IsBlankName(std::string_view name) {
  constexpr std::string_view kWideBlank = "\x81\x40";
  // Strips whole characters from the front, so a narrow blank followed by a wide one ends up
  // empty, while the first visible character stops the loop.
  while (name.starts_with(' ') || name.starts_with(kWideBlank))
    name.remove_prefix(name.starts_with(' ') ? 1 : kWideBlank.size());
  return name.empty();
}

bool SendMessage(PlayerId to, const Message& message) {
  return NetSendTo(to, EncodeMessage(NetGetLocalId(), message));
}

}  // namespace maravel
