/*
 * Feeds a HostSession with messages from scripted peers and checks what it answers, whom it lists
 * and what the chat shows. A message waits in the peers' inbox until host.Tick() takes it, and the
 * answers collect in peers.sent. TakeSummary() gives them as message number and recipient and
 * clears them, so "12>0 5>3" is a member list to everyone and then a transfer offer to player 3.
 * An empty summary means that the host kept silent.
 */
#include "network/host_session.h"

#include "foundation/data/language.h"
#include "session_fixture.h"
#include "support/scripted_peers.h"

namespace maravel {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

class HostSessionTest : public SessionFixture {
 protected:
  // The host sends a member list as it is constructed. Taking it here lets each test start with
  // nothing sent.
  HostSessionTest() { EXPECT_EQ(peers.TakeSummary(), "12>0"); }

  // Gives the host's answers.
  std::string Hear(PlayerId sender, const Message& message) {
    peers.Broadcast(sender, message);
    host.Tick();
    return peers.TakeSummary();
  }

  // As the transport tells of one that went without a word.
  std::string Depart(PlayerId id) {
    peers.inbox.push_back({id, false, {}, Departure::Vanished});
    host.Tick();
    return peers.TakeSummary();
  }

  std::string Join(PlayerId id) { return Hear(id, MsgJoin{.name = "P" + std::to_string(id)}); }

  std::vector<std::string> States() {
    host.FillMemberList(memberList);
    return ListedStates();
  }

  // The order of these members matters: the host is built from the text and already sends through
  // the peers.
  const std::string text = std::string(kChunkSize, 'x');
  ScriptedPeers peers{kHostPlayer};
  HostSession host{"Ann", 25, {"Home.mv2", text}};
};

TEST_F(HostSessionTest, TellsAJoinerWhatItNeedsOnce) {
  peers.Broadcast(5, MsgJoin{.name = "Bob"});
  // The second join of the same player changes nothing: the first name stays, and the answers go
  // out once.
  peers.Broadcast(5, MsgJoin{.name = "Bob again"});
  host.Tick();
  EXPECT_EQ(std::get<MsgLayoutDigest>(peers.sent.at(0).message).digest, MD5::Of(text));
  EXPECT_THAT(std::get<MsgMemberList>(peers.sent.at(1).message).members,
              ElementsAre(FieldsAre(1, "Ann", 0xFFFF8080, 0, 0), FieldsAre(5, "Bob", 0xFF80FF80, 0, 0)));
  EXPECT_EQ(std::get<MsgSyncInterval>(peers.sent.at(2).message).frames, 25);
  EXPECT_EQ(peers.TakeSummary(), "2>5 12>0 3>5");
  EXPECT_THAT(ChatTexts(), ElementsAre("Ann " + LanguageTexts.HasJoined, "Bob " + LanguageTexts.HasJoined));
}

TEST_F(HostSessionTest, RefusesForTheVersionThenTheStartThenTheNumber) {
  // Ids 2 to 12 and the host make twelve, so 13 is one too many. The same player then gets another
  // answer after the start, and yet another for its version, which shows the order of the checks.
  for (PlayerId id = 2; id <= kMaxMembers; ++id) Join(id);
  EXPECT_EQ(Join(13), "11>13");
  host.Start();
  EXPECT_EQ(Join(13), "16>0 17>13");
  EXPECT_EQ(Hear(13, MsgJoin{.version = 2.1300004f, .name = "New"}), "10>13");
  EXPECT_EQ(Hear(13, MsgLayoutRequest{}), "");
  EXPECT_EQ(host.Members().size(), 12u);
}

TEST_F(HostSessionTest, ALeaversColourGoesToTheNextJoiner) {
  for (const PlayerId id : {2, 3, 4}) Join(id);
  EXPECT_EQ(Hear(9, MsgLeave{}), "");
  EXPECT_EQ(Hear(3, MsgLeave{}), "12>0");
  EXPECT_EQ(ChatTexts().back(), "P3 " + LanguageTexts.HasLeft);
  // Removing the host has no effect, while removing P2 frees 0xFF80FF80, which P5 then gets.
  host.Remove(kHostPlayer);
  host.Remove(2);
  Join(5);
  EXPECT_THAT(host.Members(),
              ElementsAre(FieldsAre(1, "Ann", 0xFFFF8080, 0, 0), FieldsAre(4, "P4", 0xFF80FFFF, 0, 0),
                          FieldsAre(5, "P5", 0xFF80FF80, 0, 0)));
}

TEST_F(HostSessionTest, TakesNoHostsMessageAndNoForgeryFromAClient) {
  Join(2);
  Join(3);
  for (const Message& message :
       std::initializer_list<Message>{MsgLayoutDigest{}, MsgSyncInterval{3}, MsgTransferOffer{10, 5},
                                      MsgTransferChunk{10, 0, "x"}, MsgVersionMismatch{}, MsgSessionFull{},
                                      MsgMemberList{}, MsgHostClosed{}, MsgStart{}, MsgEntryClosed{}}) {
    EXPECT_EQ(Hear(2, message), "");
  }
  // The transport names player 2 as the sender but the bytes name 3, so the message is dropped and
  // P3 stays a member.
  peers.inbox.push_back({2, false, EncodeMessage(3, MsgLeave{})});
  Hear(2, MsgSync{1, 10, {}});

  EXPECT_FALSE(host.IsEnding() || host.IsStarted() || CurrentModalBox());
  EXPECT_EQ(host.Members().size(), 3u);
  EXPECT_EQ(host.Members()[1].lastTick, 0);
}

TEST_F(HostSessionTest, ServesTheLayoutToOneClientAfterAnother) {
  const auto &hosting = LanguageTexts.Host, &ready = LanguageTexts.Ready, &sending = LanguageTexts.Sending;
  Join(2);
  Join(3);
  EXPECT_EQ(Hear(3, MsgLayoutRequest{}), "5>3");
  // Only one client is served at a time. The second waits, and asking twice does not queue it
  // twice.
  EXPECT_EQ(Hear(2, MsgLayoutRequest{}) + Hear(2, MsgLayoutRequest{}), "");
  EXPECT_EQ(Hear(2, MsgTransferAccept{10, 1}) + Hear(3, MsgTransferAccept{11, 1}), "");
  EXPECT_THAT(States(), ElementsAre(hosting, LanguageTexts.WaitingTransfer, sending + " 0%"));

  // Tell and Tick are used in place of Hear, which would clear the chunks before they can be
  // looked at.
  peers.Tell(3, MsgTransferAccept{10, 1});
  host.Tick();
  EXPECT_THAT(peers.Take<MsgTransferChunk>(),
              ElementsAre(FieldsAre(10, 0, text), FieldsAre(10, 1, std::string(1, '\0'))));
  // The layout goes out as 16001 bytes, the text and a zero byte. With 4000 still unsent, 12001 of
  // 16001 are through, which shows as 75%.
  peers.backlog = 4000;
  EXPECT_EQ(Hear(3, MsgTransferAccept{10, 1}), "");
  EXPECT_EQ(States().back(), sending + " 75%");

  peers.backlog = 0;
  host.Tick();
  EXPECT_THAT(peers.Take<MsgTransferOffer>(), ElementsAre(FieldsAre(10, 16001)));
  EXPECT_THAT(States(), ElementsAre(hosting, sending + " 0%", ready));
}

TEST_F(HostSessionTest, NobodyWhoDropsOutBlocksTheTransfers) {
  for (PlayerId id = 2; id <= 6; ++id) Join(id), Hear(id, MsgLayoutRequest{});
  // An accept with 0 declines the offer, and the next in the queue gets one. P4 leaves while
  // waiting, so after P3 vanishes the offer goes to P5.
  EXPECT_EQ(Hear(2, MsgTransferAccept{10, 0}), "5>3");
  EXPECT_EQ(Hear(4, MsgLeave{}), "12>0");
  EXPECT_EQ(Depart(9), "");
  EXPECT_EQ(Depart(3), "12>0 5>5");
  EXPECT_EQ(ChatTexts().back(), "P3 " + LanguageTexts.HasLeft);
  host.Remove(5);
  EXPECT_EQ(Hear(5, MsgLayoutRequest{}), "12>0 5>6");
  EXPECT_EQ(Hear(6, MsgTransferAccept{10, 0}), "");
}

// Nobody but a member is heard: neither a stranger, nor one that speaks to the host alone, nor one that has
// left, though what it said before it left still counts.
TEST_F(HostSessionTest, ChatShowsTheAuthorAndKeepsSixteenBoundedLines) {
  Join(2);
  Join(3);
  for (int count = 0; count < 14; ++count) Hear(2, MsgChat{std::to_string(count)});
  Hear(9, MsgChat{"%s%n"});
  peers.Tell(2, MsgChat{"aside"});
  peers.Broadcast(3, MsgChat{"bye"});
  peers.Broadcast(3, MsgLeave{});
  host.Tick();
  Hear(3, MsgChat{"still here"});
  Hear(2, MsgChat{std::string(30'000, 'x')});
  // Three joins, fourteen lines, "bye", the leaving and the long line make twenty. The oldest four
  // are dropped, the three joins and "0", so the log begins with "1".
  ASSERT_EQ(ChatLog().size(), 16u);
  EXPECT_THAT(ChatLog()[0], FieldsAre("P2 : 1", 0xFF80FF80));
  EXPECT_THAT(ChatLog()[13], FieldsAre("P3 : bye", 0xFF8080FF));
  EXPECT_EQ(ChatLog()[14].text, "P3 " + LanguageTexts.HasLeft);
  EXPECT_EQ(ChatLog()[15].text.size(), 255u);
}

}  // namespace
}  // namespace maravel
