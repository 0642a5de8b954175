#include "network/client_session.h"

#include "foundation/data/language.h"
#include "layout/layout_file.h"
#include "session_fixture.h"
#include "support/junction.h"
#include "support/observers.h"
#include "support/scripted_peers.h"

namespace maravel {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

constexpr PlayerId kSelf = 5;

class ClientSessionTest : public SessionFixture {
 protected:
  ClientSessionTest() { Connect(); }

  void Connect(std::optional<SessionLayout> ownCopy = {}) {
    client.emplace("Bob", std::move(ownCopy));
    ASSERT_THAT(peers.Take<MsgJoin>(), ElementsAre(FieldsAre(2.13f, "Bob")));
  }

  // Gives the client's answers.
  std::string Hear(const Message& message, PlayerId sender = kHostPlayer) {
    peers.Broadcast(sender, message);
    client->Tick();
    return peers.TakeSummary();
  }

  std::string Farewell() {
    client->SayFarewell();
    return peers.TakeSummary();
  }

  void BeginDownload() {
    ASSERT_EQ(Hear(digest), "4>1");
    ASSERT_EQ(Hear(MsgTransferOffer{10, 16004}), "6>1");
  }

  const std::string head = std::string(kChunkSize, 'x'), tail{"end", 4};
  const MsgLayoutDigest digest{MD5::Of(head + "end")};
  const CNetMember ann{kHostPlayer, "Ann"}, bob{kSelf, "Bob"};
  ScriptedPeers peers{kSelf};
  std::optional<ClientSession> client;
};

TEST_F(ClientSessionTest, LoadsADownloadOneTickAfterItIsWholeAndOnlyOnce) {
  peers.Tell(kHostPlayer, MsgTransferOffer{10, 5});  // Not asked for.
  peers.Tell(kHostPlayer, digest);
  for (const int total : {0, -1, kMaxTransferSize + 1, 16004, 7})
    peers.Tell(kHostPlayer, MsgTransferOffer{10, total});
  client->Tick();
  std::string answers;
  for (const MsgTransferAccept& accept : peers.Take<MsgTransferAccept>())
    answers += accept.accepted ? 'y' : 'n';
  EXPECT_EQ(answers, "nnnnyn");

  EXPECT_EQ(Hear(MsgTransferChunk{11, 1, "other"}), "");
  EXPECT_EQ(Hear(MsgTransferChunk{10, 1, tail}), "8>1");
  EXPECT_EQ(client->DownloadPercent(), 0);
  Hear(MsgTransferChunk{10, 0, head});
  EXPECT_EQ(client->DownloadPercent(), 100);
  EXPECT_THAT(loads, IsEmpty());

  Hear(digest);
  Hear(MsgTransferOffer{10, 5});
  EXPECT_EQ(client->DownloadPercent(), std::nullopt);
  EXPECT_THAT(loads, ElementsAre(FieldsAre("", head + "end")));
}

TEST_F(ClientSessionTest, ABadChunkEndsTheSessionButNotTheProgram) {
  // Told as a damaged download, whatever is wrong with it: a number would tell the user nothing.
  const MsgTransferChunk cases[]{{10, 0, head},  {10, 1, "too long"}, {10, 1, ""},    {10, 2, tail},
                                 {10, -1, tail}, {10, INT_MAX, tail}, {10, 1, "end!"}};
  for (const MsgTransferChunk& chunk : cases) {
    Connect();
    BeginDownload();
    Hear(MsgTransferChunk{10, 0, head});
    EXPECT_EQ(Hear(chunk), "");
    EXPECT_THAT(TakeBoxTexts(), ElementsAre(LanguageTexts.LayoutDownloadDamaged));
    EXPECT_TRUE(client->IsEnding());
    EXPECT_EQ(Farewell(), "14>1");
  }
  EXPECT_THAT(loads, IsEmpty());
}

// The host sees it leave, and the layout that was open stays.
TEST_F(ClientSessionTest, AnOwnCopyWaitsForTheDigestAndMustMatchItAsADownloadMust) {
  Connect(SessionLayout{"Mine.mv2", head + "end"});
  client->Tick();
  EXPECT_EQ(Hear(digest), "");
  EXPECT_THAT(loads, IsEmpty());
  client->Tick();
  EXPECT_THAT(loads, ElementsAre(FieldsAre("Mine.mv2", head + "end")));

  const auto refuses = [&](const std::string& complaint) {
    for (int tick = 0; tick < 2; ++tick) client->Tick();
    EXPECT_THAT(TakeBoxTexts(), ElementsAre(complaint));
    EXPECT_TRUE(client->IsEnding());
    EXPECT_EQ(Farewell(), "14>1");
  };
  Connect(SessionLayout{"Mine.mv2", head + "End"});
  Hear(digest);
  refuses(LanguageTexts.LayoutDataHashMismatch);
  Connect();
  Hear(MsgLayoutDigest{MD5::Of(head + "End")});
  Hear(MsgTransferOffer{10, 16004});
  Hear(MsgTransferChunk{10, 0, head});
  Hear(MsgTransferChunk{10, 1, tail});
  refuses(LanguageTexts.LayoutDownloadDamaged);  // There is no own copy to differ.
  EXPECT_EQ(loads.size(), 1u);
}

// Were it stepped under the session's rules, it would give up its trains' reservations, and a download that
// failed to load would give back another layout than the user had.
TEST_F(ClientSessionTest, TheLayoutThatWasOpenWaitsAsItIsForTheSessions) {
  const Junction junction;  // As a file opens it, which has not run yet.
  const std::string before = LayoutToText(junction.Layout());
  const int frame = junction.Layout().FrameCounter();
  Connect();
  BeginDownload();
  for (int tick = 0; tick < 10; ++tick) client->Tick(), junction.Layout().Step();
  EXPECT_EQ(junction.Layout().FrameCounter(), frame);
  EXPECT_TRUE(LayoutToText(junction.Layout()) == before);
}

TEST_F(ClientSessionTest, AnnouncesNothingUntilItsLayoutIsLoaded) {
  Hear(MsgMemberList{{ann, bob}});
  for (const int frames : {20, 2, 151}) Hear(MsgSyncInterval{frames});
  BeginDownload();
  Hear(MsgStart{});
  Hear(MsgStart{});
  EXPECT_EQ(starts, 1);
  Hear(MsgSync{1, 20, {}});
  ActiveSession->SendSyncMessage(1);
  EXPECT_EQ(ActiveSession->NextTick(), 0);
  EXPECT_EQ(client->Members()[0].lastTick, 20);
}

TEST_F(ClientSessionTest, FollowsTheMemberList) {
  const std::string joined = " " + LanguageTexts.HasJoined, left = " " + LanguageTexts.HasLeft;
  Hear(MsgMemberList{{ann, {3, "Cy"}}});
  Hear(MsgMemberList{{ann, {3, "Di"}, bob}});
  EXPECT_THAT(ChatTexts(),
              ElementsAre("Ann" + joined, "Cy" + joined, "Cy" + left, "Di" + joined, "Bob" + joined));
  client->FillMemberList(memberList);
  EXPECT_THAT(ListedStates(), ElementsAre(LanguageTexts.Host, LanguageTexts.Client, LanguageTexts.Client));
  EXPECT_EQ(memberList.GetItem(2)->Data<PlayerId>(), kSelf);
}

// What it says before the host has named it a member would reach the host alone, and be lost; what a member
// that it does not know yet says is not shown, for everybody else does not know it either.
TEST_F(ClientSessionTest, SpeaksToAllOnlyAsAMemberAndHearsOnlyMembers) {
  client->Say("hello");
  EXPECT_EQ(Hear(MsgMemberList{{ann, {3, "Cy"}}}), "");
  Hear(MsgChat{"psst"}, 4);
  EXPECT_EQ(Hear(MsgMemberList{{ann, {3, "Cy"}, bob}}), "13>0");
  Hear(MsgChat{"hi"}, 3);
  Hear(MsgMemberList{{ann, bob}});
  Hear(MsgChat{"gone"}, 3);
  EXPECT_THAT(ChatTexts(), testing::IsSupersetOf({"Bob : hello", "Cy : hi"}));
  for (const std::string& text : ChatTexts())
    EXPECT_THAT(text, testing::Not(testing::AnyOf(testing::HasSubstr("psst"), testing::HasSubstr("gone"))));
}

TEST_F(ClientSessionTest, OnlyTheHostCanEndItAndSaysWhyOnce) {
  const std::pair<Message, std::string> cases[]{
      {MsgVersionMismatch{}, LanguageTexts.ProgramVersionMismatch},
      {MsgSessionFull{}, LanguageTexts.MaximumMembersReached},
      {MsgEntryClosed{}, LanguageTexts.EntryAlreadyClosed},
      {MsgHostClosed{}, LanguageTexts.HostClosedSession},
      {MsgMemberList{{ann}}, LanguageTexts.DisconnectedByHost},
  };
  for (const auto& [message, reason] : cases) {
    Connect();
    Hear(MsgMemberList{{ann, bob}});
    EXPECT_EQ(Hear(digest, 3) + Hear(MsgTransferOffer{10, 5}, 3) + Hear(MsgStart{}, 3) + Hear(message, 3),
              "");
    peers.inbox.push_back({3, true, EncodeMessage(kHostPlayer, message)});
    client->Tick();
    EXPECT_FALSE(client->IsEnding() || client->IsStarted());

    Hear(message);
    Hear(MsgHostClosed{});
    EXPECT_TRUE(client->IsEnding());
    EXPECT_THAT(TakeBoxTexts(), ElementsAre(reason));
    EXPECT_EQ(client->Members().size(), 2u);
    EXPECT_EQ(Farewell(), "");
  }
}

// One that stood still learns only this way that it has been removed; the others learn that the host is gone.
TEST_F(ClientSessionTest, TheHostGoingWithoutAWordEndsItWithAReason) {
  const std::pair<Departure, std::string> cases[]{
      {Departure::Vanished, LanguageTexts.HostLost},
      {Departure::LeftBehind, LanguageTexts.DisconnectedByHost},
  };
  for (const auto& [how, reason] : cases) {
    Connect();
    Hear(MsgMemberList{{ann, bob}});
    peers.inbox.push_back({3, false, {}, how});
    client->Tick();
    EXPECT_FALSE(client->IsEnding());

    peers.inbox.push_back({kHostPlayer, false, {}, how});
    client->Tick();
    EXPECT_TRUE(client->IsEnding());
    EXPECT_THAT(TakeBoxTexts(), ElementsAre(reason));
    EXPECT_EQ(Farewell(), "");
  }
}

}  // namespace
}  // namespace maravel
