/*
 * Pins down the wire format with a table that pairs a message of each kind, tags 1 to 19, with its
 * exact bytes. The encoder must produce those bytes, and the decoder must take them back. Since
 * the round trip is compared as bytes, Message needs no equality of its own. A second table holds
 * byte strings whose fields disagree with each other, which the decoder has to refuse.
 */
#include "network/messages.h"

#include <gtest/gtest.h>

namespace maravel {
namespace {

using namespace std::string_literals;

constexpr PlayerId kSender = 7;
constexpr std::uint32_t kFloat213 = 0x400851EC, kFloatOneAndAHalf = 0x3FC00000, kFloatMinusTwo = 0xC0000000;

// Puts the low byte first by shifting, whatever the byte order of the machine. 0x400851EC becomes
// EC 51 08 40.
std::string Words(std::initializer_list<std::uint32_t> words) {
  std::string bytes;
  for (const std::uint32_t word : words) {
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(word >> shift);
  }
  return bytes;
}

// The text must not be longer than the size, or the unsigned subtraction wraps round and append
// throws.
std::string Padded(std::string text, std::size_t size) { return text.append(size - text.size(), '\0'); }

struct WireCase {
  Message message;
  std::string bytes;
};

std::vector<WireCase> WireCases() {
  const NetEvents events{{ObjectId{1}, 1.5f},
                         {2, 3},
                         {ObjectId{4}, 5},
                         {ObjectId{6}, ObjectId{0xF0000007}, 8, -2, 9},
                         {ObjectId{10}, ObjectId{11}, 12, 13}};
  // An entry is 4 + 36 + 4 + 4 = 48 bytes. A member list has a fixed length with room for twelve:
  // 12 + 12 * 48 = 588, the unused entries being zero.
  const std::string entries = Words({1}) + Padded("Ann", 36) + Words({0xFFFF8080, 30, 5}) +
                              Padded("Bob", 36) + Words({0xFF80FF80, 20});
  // In the second join the two-byte character would fill bytes 35 and 36 and leave no room for the
  // closing zero, so it goes as a whole and 34 letters remain. A sync without events keeps its 19
  // words, 76 bytes, with 0xFFFFFFFF in the seventh.
  return {
      {MsgJoin{.name = "Ann"}, Words({1, 7, kFloat213}) + Padded("Ann", 36)},
      {MsgJoin{.name = std::string(34, 'a') + "\x83\x41"},
       Words({1, 7, kFloat213}) + Padded(std::string(34, 'a'), 36)},
      {MsgLayoutDigest{{'a', 'b', 'c'}}, Words({2, 7}) + Padded("abc", 16)},
      {MsgSyncInterval{150}, Words({3, 7, 150})},
      {MsgLayoutRequest{}, Words({4, 7})},
      {MsgTransferOffer{10, 16001}, Words({5, 7, 10, 16001})},
      {MsgTransferAccept{10, 1}, Words({6, 7, 10, 1})},
      {MsgTransferChunk{10, 2, "a\0c"s}, Words({7, 7, 10, 2, 3}) + "a\0c"s},
      {MsgTransferAck{10}, Words({8, 7, 10})},
      {MsgSync{100, 40, events}, Words({9, 7, 100, 40, 1, kFloatOneAndAHalf, 2, 3, 4, 5, 6, 0xF0000007, 8,
                                        kFloatMinusTwo, 9, 10, 11, 12, 13})},
      {MsgSync{1, 10, {}}, Padded(Words({9, 7, 1, 10, 0, 0, 0xFFFFFFFF}), 76)},
      {MsgVersionMismatch{}, Words({10, 7})},
      {MsgSessionFull{}, Words({11, 7})},
      {MsgMemberList{{{1, "Ann", 0xFFFF8080, 30}, {5, "Bob", 0xFF80FF80, 20}}},
       Padded(Words({12, 7, 2}) + entries, 588)},
      {MsgChat{"hi"}, Words({13, 7, 2}) + "hi\0"s},
      {MsgLeave{}, Words({14, 7})},
      {MsgHostClosed{}, Words({15, 7})},
      {MsgStart{}, Words({16, 7})},
      {MsgEntryClosed{}, Words({17, 7})},
      {MsgPause{}, Words({18, 7})},
      {MsgNameRefused{}, Words({19, 7})},
  };
}

TEST(Messages, HaveTheirBytesAndNoOtherLengthOrSender) {
  for (const auto& [message, bytes] : WireCases()) {
    SCOPED_TRACE(message.index() + 1);
    EXPECT_EQ(EncodeMessage(kSender, message), bytes);
    EXPECT_EQ(EncodeMessage(kSender, DecodeMessage(kSender, bytes).value()), bytes);

    // The sender stands in the message too and has to agree with the one that the transport
    // reports.
    EXPECT_FALSE(DecodeMessage(kSender + 1, bytes));
    EXPECT_FALSE(DecodeMessage(kSender, bytes + '\0'));
    for (std::size_t size = 0; size < bytes.size(); ++size) {
      EXPECT_FALSE(DecodeMessage(kSender, bytes.substr(0, size))) << size;
    }
  }
}

TEST(Messages, ThatContradictThemselvesAreDropped) {
  const std::string unended(36, 'x');
  // A chat length of 0xFFFFFFFF plus one for the closing zero would wrap to 0 in 32 bits and so
  // seem to fit the empty rest. Thirteen members are refused even where the message has grown by
  // the 48 bytes of a thirteenth entry.
  const std::string cases[]{
      Words({0, 7}),
      Words({20, 7}),
      Words({1, 7, kFloat213}) + unended,
      Padded(Words({12, 7, 1, 1}) + unended, 588),
      Padded(Words({12, 7, 13}), 588),
      Padded(Words({12, 7, 13}), 588 + 48),
      Padded(Words({12, 7, 0xFFFFFFFF}), 588),
      Words({13, 7, 2}) + "hi!",
      Words({13, 7, 3}) + "h\0i\0"s,
      Words({13, 7, 0xFFFFFFFF}),
      Words({7, 7, 10, 0, 0x7FFFFFFF}) + "abc",
  };
  for (const std::string& bytes : cases) EXPECT_FALSE(DecodeMessage(kSender, bytes)) << &bytes - cases;
}

}  // namespace
}  // namespace maravel
