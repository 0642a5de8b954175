/*
 * Runs the session under test and its far ends in one thread over loopback. The session moves on
 * only when NetworkTick is called, so the helpers tick it while they wait for a message to reach a
 * bare Transport, which plays a guest or a foreign host. The tests cover hosting, joining, the
 * order in which guests are offered the layout, and what remains after a failure or an end.
 * Sessions, the remembered input and the offer timeout are global, so a test has to set or restore
 * what it depends on.
 */
#include "foundation/data/language.h"
#include "layout/lockstep.h"
#include "network/layout_transfer.h"
#include "network/messages.h"
#include "network/peer.h"
#include "platform/system/clock.h"
#include "plugin/switches/static_switches.h"
#include "session_fixture.h"
#include "support/child_process.h"

namespace maravel {
namespace {

using enum SessionResult;
using testing::ElementsAre;
using testing::FieldsAre;

class SessionControlTest : public SessionFixture {
 protected:
  // StartHost reads the layout by its bare name from this directory, so the file must exist before
  // a test hosts.
  SessionControlTest() { directory.Write("Layout/Home.mv2", "text"); }

  template <class Body>
  static bool Hears(Transport& player) {
    // Receive hands over what has arrived and the batch is then gone, so messages next to the one
    // sought are lost to later calls. Bytes that do not decode make value() throw and fail the
    // test.
    return Eventually([&] {
      NetworkTick();
      return std::ranges::any_of(player.Receive(), [](const ReceivedMessage& received) {
        return std::holds_alternative<Body>(DecodeMessage(received.sender, received.bytes).value());
      });
    });
  }

  // The first of that kind that the player receives; what comes before it is dropped.
  template <class Body>
  static std::optional<Body> Awaits(Transport& player) {
    std::optional<Body> heard;
    Eventually([&] {
      NetworkTick();
      for (const ReceivedMessage& received : player.Receive()) {
        Message message = DecodeMessage(received.sender, received.bytes).value();
        // Without the test of heard, a second message of this kind in the same batch would replace
        // the first.
        if (auto* body = std::get_if<Body>(&message); body && !heard) heard = std::move(*body);
      }
      return heard.has_value();
    });
    return heard;
  }

  // Whether the chunks that the player receives come to the whole layout, with no offer among them.
  static bool ReceivesTheLayout(Transport& player, int total) {
    int bytes = 0;
    bool offered = false;
    Eventually([&] {
      NetworkTick();
      for (const ReceivedMessage& received : player.Receive()) {
        const Message message = DecodeMessage(received.sender, received.bytes).value();
        if (const auto* chunk = std::get_if<MsgTransferChunk>(&message)) bytes += std::ssize(chunk->bytes);
        offered |= std::holds_alternative<MsgTransferOffer>(message);
      }
      // Waiting ends on too many bytes as well, so that a layout sent twice fails the equality
      // below at once instead of looking complete.
      return bytes >= total;
    });
    return bytes == total && !offered;
  }

  // A guest that has joined and asked for the layout.
  static std::unique_ptr<Transport> Asks(std::string_view name) {
    auto guest = JoinTransport(kApplicationGuid, {{127, 0, 0, 1}, NetGetLocalPort()}, 0);
    guest->Send(kAllPlayers, EncodeMessage(guest->LocalId(), MsgJoin{.name = std::string(name)}));
    // The sync interval is the sign that the host has admitted the guest; the request for the
    // layout follows it. No tick comes after the request, so the host has not yet acted on it when
    // this returns.
    EXPECT_TRUE(Hears<MsgSyncInterval>(*guest));
    guest->Send(kHostPlayer, EncodeMessage(guest->LocalId(), MsgLayoutRequest{}));
    return guest;
  }

  static void Tick(std::uint32_t milliseconds) {
    const std::uint32_t start = GetMilliseconds();
    // The unsigned difference stays right when the millisecond clock wraps round between the two
    // readings.
    Eventually([&] { return NetworkTick(), GetMilliseconds() - start >= milliseconds; });
  }

  static void Answer(Transport& guest, bool yes) {
    guest.Send(kHostPlayer, EncodeMessage(guest.LocalId(), MsgTransferAccept{kLayoutTransferId, yes}));
  }

  TemporaryProgramDirectory directory;
  // Members are initialized in the order of their declaration, and the address needs the port of a
  // host that is already open. They are also destroyed before the fixture's destructor ends the
  // session.
  std::unique_ptr<Transport> otherHost = HostTransport(kApplicationGuid, 0);
  const std::string otherAddress = "127.0.0.1:" + std::to_string(otherHost->LocalPort());
};

TEST_F(SessionControlTest, HostingThatFailsLeavesTheLayoutAlone) {
  EXPECT_EQ(StartHost(0, 10, "", "Home.mv2"), EmptyName);
  EXPECT_EQ(StartHost(0, 10, "Ann", "Lost.mv2"), CannotOpenFile);
  EXPECT_EQ(StartHost(otherHost->LocalPort(), 10, "Ann", "Home.mv2"), Failed);
  // The empty name, the missing file and the taken port are all found before the shell is asked to
  // load, so the user's layout is untouched.
  EXPECT_TRUE(loads.empty());

  loadsSucceed = false;
  EXPECT_EQ(StartHost(0, 10, "Ann", "Home.mv2"), LayoutRefused);
  // A layout that the shell refuses must take the transport down again too, or a local id would
  // remain.
  EXPECT_FALSE(ActiveSession || NetGetLocalId());
}

TEST_F(SessionControlTest, AHostAdmitsRemovesAndCloses) {
  ASSERT_EQ(StartHost(0, 10, "Ann", "Home.mv2"), Open);
  EXPECT_THAT(loads, ElementsAre(FieldsAre("Home.mv2", "text")));
  EXPECT_EQ(StartHost(1, 10, "Zed", "Home.mv2"), AlreadyOpen);
  EXPECT_EQ(ConnectToHost(otherAddress, 0, "Zed"), AlreadyOpen);
  // Hosting remembers its own port, here 0, and the name. The address and port for joining keep
  // their defaults, and the refused calls as Zed leave no trace.
  EXPECT_THAT(RememberedSession, FieldsAre(ElementsAre(0, 0, 0, 0), 51111, 0, 0, "Ann"));

  const auto guest = JoinTransport(kApplicationGuid, {{127, 0, 0, 1}, NetGetLocalPort()}, 0);
  guest->Send(kAllPlayers, EncodeMessage(guest->LocalId(), MsgJoin{.name = "Bob"}));
  ASSERT_TRUE(Hears<MsgSyncInterval>(*guest));
  // The host is the first member, so index 1 is Bob.
  EXPECT_TRUE(KickMember(SessionMembers().at(1).id));
  EXPECT_TRUE(Hears<MsgMemberList>(*guest));
  EXPECT_EQ(SessionMembers().size(), 1u);

  RequestSessionEnd();
  // The request is merely noted. The session and its switch sender live on until the next tick
  // carries it out.
  EXPECT_TRUE(ActiveSession && SwitchChangeSender);
  NetworkTick();
  // EndSession returns false when there is no session to end.
  EXPECT_FALSE(ActiveSession || SwitchChangeSender || EndSession());

  ASSERT_EQ(StartHost(0, 10, "Eve", "Home.mv2"), Open);
  // The chat starts afresh with a session, so nothing of Ann's is left in it.
  EXPECT_THAT(ChatTexts(), ElementsAre("Eve " + LanguageTexts.HasJoined));
}

// The first joiner asks for the layout and then stands still, as one that has crashed.
TEST_F(SessionControlTest, AnOfferThatIsNotAnsweredLapsesAndTheNextJoinerIsServed) {
  const auto restore = std::exchange(LayoutOfferTimeoutMs, 300);
  ASSERT_EQ(StartHost(0, 10, "Ann", "Home.mv2"), Open);
  const auto quiet = Asks("Quiet");
  // Taken before the tick that makes the offer. The offer to Quiet lapses 300 ms after it is made,
  // so the wait measured from here cannot be shorter than that.
  const std::uint32_t asked = GetMilliseconds();
  ASSERT_TRUE(Hears<MsgTransferOffer>(*quiet));
  const auto next = Asks("Next");
  ASSERT_TRUE(Hears<MsgTransferOffer>(*next));
  EXPECT_GE(GetMilliseconds() - asked, 300u);
  FillMemberList(memberList);
  // Quiet remains a member and goes back to waiting when its offer lapses.
  EXPECT_THAT(ListedStates(),
              ElementsAre(LanguageTexts.Host, LanguageTexts.WaitingTransfer, LanguageTexts.Sending + " 0%"));

  Answer(*next, true);
  EXPECT_TRUE(Hears<MsgTransferChunk>(*next));
  // Nor does it hold up anybody again.
  const auto third = Asks("Third");
  const std::uint32_t thirdAsked = GetMilliseconds();
  ASSERT_TRUE(Hears<MsgTransferOffer>(*third));
  // Less than one timeout has passed, so no other offer had to lapse before this one was made.
  EXPECT_LT(GetMilliseconds() - thirdAsked, 300u);
  // Longer than the timeout, so that a second offer to Quiet would have had time to go out and be
  // waiting in its transport.
  Tick(500);
  EXPECT_FALSE(std::ranges::any_of(quiet->Receive(), [](const ReceivedMessage& received) {
    return std::holds_alternative<MsgTransferOffer>(DecodeMessage(received.sender, received.bytes).value());
  }));
  LayoutOfferTimeoutMs = restore;
}

// A client takes the first offer that it reads and refuses any other while that one is open.
TEST_F(SessionControlTest, AGuestThatAnswersALapsedOfferLateIsStillServed) {
  const auto restore = std::exchange(LayoutOfferTimeoutMs, 300);
  ASSERT_EQ(StartHost(0, 10, "Ann", "Home.mv2"), Open);
  // Alone, its yes comes after its offer has lapsed.
  const auto alone = Asks("Alone");
  // Its total is the size of the layout, which the later guests are measured against too.
  const std::optional<MsgTransferOffer> offer = Awaits<MsgTransferOffer>(*alone);
  ASSERT_TRUE(offer);
  Tick(500);
  Answer(*alone, true);
  // The late yes itself starts the transfer. A fresh offer here would count as a failure, because
  // a client that holds the first one open would refuse it.
  EXPECT_TRUE(ReceivesTheLayout(*alone, offer->total));

  // Behind another, its yes comes while the other is offered the layout, and it is served after it.
  const auto slow = Asks("Slow");
  ASSERT_TRUE(Awaits<MsgTransferOffer>(*slow));
  const auto next = Asks("Next");
  // Next gets its offer when that of Slow has lapsed, so both guests now hold one that they have
  // read.
  ASSERT_TRUE(Awaits<MsgTransferOffer>(*next));
  // Slow answers first although the turn is Next's. Its yes must neither take over that turn nor
  // be forgotten.
  Answer(*slow, true);
  Answer(*next, true);
  EXPECT_TRUE(ReceivesTheLayout(*next, offer->total));
  EXPECT_TRUE(ReceivesTheLayout(*slow, offer->total));
  LayoutOfferTimeoutMs = restore;
}

TEST_F(SessionControlTest, AJoinChecksItsInputAndALeaverSaysSo) {
  // What is remembered outlives a session, so a host from an earlier test would otherwise show up
  // in the comparison below.
  RememberedSession = {};
  // The name is checked before the address, which is wrong here as well.
  EXPECT_EQ(ConnectToHost("nonsense", 0, ""), EmptyName);
  // Four numbers up to 255, a colon and a port up to 65535 are wanted; 256 and 65536 are the first
  // values beyond. Host names are not looked up.
  for (const char* address : {"", "127.0.0.1", "127.0.0.1:", "127.0.1:80", "127.0.0.256:80", "127.0.0.-1:80",
                              "127.0.0.1:65536", "127.0.0.1:-1", "127.0.0.1.80", "localhost:80"}) {
    EXPECT_EQ(ConnectToHost(address, 0, "Bob"), InvalidAddress) << address;
  }
  // These are the defaults: input that is refused is not remembered.
  EXPECT_THAT(RememberedSession, FieldsAre(ElementsAre(0, 0, 0, 0), 51111, 0, 51111, ""));
  EXPECT_EQ(ConnectToHost(otherAddress, 0, "Bob", "Lost.mv2"), CannotOpenFile);

  // As a second copy on this machine finds it.
  EXPECT_EQ(ConnectToHost(otherAddress, otherHost->LocalPort(), "Bob"), LocalPortTaken);
  EXPECT_FALSE(ActiveSession);
  // The other host is a bare transport that sends no reply to the join, so Open does not wait for
  // the host to admit the player.
  ASSERT_EQ(ConnectToHost(otherAddress, 0, "Bob"), Open);
  EXPECT_THAT(RememberedSession,
              FieldsAre(ElementsAre(127, 0, 0, 1), otherHost->LocalPort(), 0, 51111, "Bob"));
  EXPECT_TRUE(Hears<MsgJoin>(*otherHost));
  // Starting and removing members are the host's business, so from a client both have no effect.
  BroadcastStart();
  EXPECT_FALSE(KickMember(kHostPlayer) || IsSessionStarted());
  EXPECT_TRUE(EndSession());
  EXPECT_TRUE(Hears<MsgLeave>(*otherHost));
}

}  // namespace
}  // namespace maravel
