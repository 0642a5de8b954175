// Who takes part in a session, through the real transport on loopback: the host in this process, and guests
// made by hand as a hostile peer would make them.

#include <enet/enet.h>

#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "network/messages.h"
#include "network/peer.h"
#include "platform/formats/byte_writer.h"
#include "platform/network/endpoint.h"
#include "platform/system/clock.h"
#include "session_fixture.h"
#include "support/child_process.h"

namespace maravel {
namespace {

using enum SessionResult;
using testing::ElementsAre;

// A player that keeps whatever it receives.
struct Guest {
  explicit Guest(std::string_view name = {})
      : transport(JoinTransport(kApplicationGuid, {{127, 0, 0, 1}, NetGetLocalPort()}, 0)) {
    if (!transport) throw std::runtime_error("No connection");
    if (!name.empty()) Send(kHostPlayer, MsgJoin{.name = std::string(name)});
  }

  void Send(PlayerId to, const Message& message) const {
    transport->Send(to, EncodeMessage(transport->LocalId(), message));
  }

  // After the header that names it.
  void SendRaw(PlayerId to, int number, std::string_view body) const {
    std::string bytes;
    AppendBytes(bytes, number);
    AppendBytes(bytes, transport->LocalId());
    transport->Send(to, bytes.append(body));
  }

  // Takes what has arrived from others.
  void Gather() {
    for (ReceivedMessage& received : transport->Receive()) {
      if (received.sender == transport->LocalId()) continue;
      if (received.departure != Departure::None) {
        cut = true;
      } else if (const auto message = DecodeMessage(received.sender, received.bytes)) {
        heard.push_back(*message);
      } else {
        ++undecodable;
      }
    }
  }

  template <class Body>
  std::vector<Body> Heard() const {
    std::vector<Body> bodies;
    for (const Message& message : heard) {
      if (const auto* const body = std::get_if<Body>(&message)) bodies.push_back(*body);
    }
    return bodies;
  }

  bool IsListed() const {
    const auto lists = Heard<MsgMemberList>();
    return !lists.empty() && std::ranges::find(lists.back().members, transport->LocalId(), &CNetMember::id) !=
                                 lists.back().members.end();
  }

  std::unique_ptr<Transport> transport;
  std::vector<Message> heard;
  bool cut = false;  // The host has dropped it.
  int undecodable = 0;
};

std::vector<std::string> ChatOf(const Guest& guest) {
  std::vector<std::string> texts;
  for (const MsgChat& chat : guest.Heard<MsgChat>()) texts.push_back(chat.text);
  return texts;
}

class MembershipTest : public SessionFixture {
 protected:
  MembershipTest() {
    directory.Write("Layout/Home.mv2", "text");
    EXPECT_EQ(StartHost(0, 10, "Ann", "Home.mv2"), Open);
  }

  // Ticks the host as its frames do, and lets the guests gather, until the condition holds.
  void TickUntil(const std::function<bool()>& condition, std::initializer_list<Guest*> guests) {
    const bool held = Eventually([&] {
      NetworkTick();
      for (Guest* const guest : guests) guest->Gather();
      return condition();
    });
    if (!held) throw std::runtime_error("Waited in vain");
  }

  void TickFor(std::uint32_t milliseconds, std::initializer_list<Guest*> guests) {
    const std::uint32_t start = GetMilliseconds();
    TickUntil([&] { return GetMilliseconds() - start >= milliseconds; }, guests);
  }

  TemporaryProgramDirectory directory;
};

// One socket that opens many connections, greets on each and then says nothing.
class Lurkers {
 public:
  explicit Lurkers(std::size_t count)
      : socket_(enet_host_create(nullptr, count, 1, 0, 0), enet_host_destroy) {
    ENetAddress host{ENET_HOST_ANY, NetGetLocalPort()};
    enet_address_set_host_ip(&host, "127.0.0.1");
    for (std::size_t index = 0; index < count; ++index) enet_host_connect(socket_.get(), &host, 1, 0);
  }

  // Answers the host, and greets it on every new connection.
  void Service() {
    ENetEvent event;
    while (enet_host_service(socket_.get(), &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        ++greeted;
        const std::string_view guid = BytesOf(kApplicationGuid);
        enet_peer_send(event.peer, 0,
                       enet_packet_create(guid.data(), guid.size(), ENET_PACKET_FLAG_RELIABLE));
      } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        ++dropped;
      } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        enet_packet_destroy(event.packet);
      }
    }
    enet_host_flush(socket_.get());
  }

  std::size_t greeted = 0, dropped = 0;

 private:
  std::unique_ptr<ENetHost, void (*)(ENetHost*)> socket_;
};

TEST_F(MembershipTest, ConnectionsThatNeverJoinAreDroppedAndKeepNobodyOut) {
  constexpr std::size_t kLurkers = 300;
  Lurkers lurkers(kLurkers);
  TickUntil([&] { return lurkers.Service(), lurkers.greeted >= 250; }, {});
  TickFor(500, {});
  lurkers.Service();

  const std::uint32_t start = GetMilliseconds();
  Guest bob("Bob");
  TickUntil([&] { return lurkers.Service(), bob.IsListed(); }, {&bob});
  EXPECT_LT(GetMilliseconds() - start, 3000u);
  // Room is made for all of them in turn.
  TickUntil([&] { return lurkers.Service(), lurkers.greeted == kLurkers; }, {&bob});
  EXPECT_GT(lurkers.dropped, 0u);
  EXPECT_THAT(ChatTexts(), ElementsAre("Ann " + LanguageTexts.HasJoined, "Bob " + LanguageTexts.HasJoined));
  EXPECT_EQ(SessionMembers().size(), 2u);
  EXPECT_FALSE(bob.cut);
}

// A stranger that greeted, a refused joiner and one that left hear nothing that members say, and say
// nothing that members hear.
TEST_F(MembershipTest, OnlyMembersHearAndAreHeard) {
  Guest bob("Bob"), stranger, refused, leaver("Lea");
  refused.Send(kHostPlayer, MsgJoin{.version = 2.0f, .name = "Old"});
  TickUntil([&] { return bob.IsListed() && leaver.IsListed(); }, {&bob, &leaver});
  leaver.Send(kHostPlayer, MsgLeave{});
  TickUntil([&] { return SessionMembers().size() == 2; }, {&bob, &leaver});

  for (Guest* const guest : {&stranger, &refused, &leaver}) guest->Send(kAllPlayers, MsgChat{"psst"});
  bob.Send(kAllPlayers, MsgChat{"hello"});
  SendChat("welcome");
  TickUntil([&] { return ChatOf(bob).size() == 1; }, {&bob, &stranger, &refused, &leaver});
  TickFor(300, {&bob, &stranger, &refused, &leaver});

  EXPECT_THAT(ChatOf(bob), ElementsAre("welcome"));
  for (const Guest* const guest : {&stranger, &refused, &leaver}) {
    EXPECT_THAT(ChatOf(*guest), ElementsAre());
    EXPECT_THAT(guest->Heard<MsgSync>(), ElementsAre());
  }
  // Bob's line and the host's cross each other.
  EXPECT_THAT(ChatTexts(), testing::UnorderedElementsAre(
                               "Ann " + LanguageTexts.HasJoined, "Bob " + LanguageTexts.HasJoined,
                               "Lea " + LanguageTexts.HasJoined, "Lea " + LanguageTexts.HasLeft,
                               "Bob : hello", "Ann : welcome"));
  // None of them stays connected.
  TickUntil([&] { return stranger.cut && refused.cut && leaver.cut; }, {&bob, &stranger, &refused, &leaver});
  EXPECT_FALSE(bob.cut);
}

TEST_F(MembershipTest, ARemovedMemberCannotComeBackOnItsConnection) {
  Guest bob("Bob"), cat("Cat");
  TickUntil([&] { return bob.IsListed() && cat.IsListed(); }, {&bob, &cat});
  EXPECT_TRUE(KickMember(bob.transport->LocalId()));
  TickUntil([&] { return !bob.IsListed(); }, {&bob, &cat});

  bob.Send(kHostPlayer, MsgJoin{.name = "Bob"});
  bob.Send(kAllPlayers, MsgJoin{.name = "Bob"});
  bob.Send(kAllPlayers, MsgChat{"I am back"});
  TickUntil([&] { return bob.cut; }, {&bob, &cat});
  RequestSessionEnd();
  TickUntil([&] { return !cat.Heard<MsgHostClosed>().empty(); }, {&bob, &cat});

  EXPECT_THAT(ChatTexts(), ElementsAre("Ann " + LanguageTexts.HasJoined, "Bob " + LanguageTexts.HasJoined,
                                       "Cat " + LanguageTexts.HasJoined, "Bob " + LanguageTexts.HasLeft));
  EXPECT_THAT(bob.Heard<MsgHostClosed>(), ElementsAre());
  EXPECT_THAT(ChatOf(cat), ElementsAre());
}

// Names that come from the wire are mended as the join window would have them, and are never shared.
TEST_F(MembershipTest, NamesAreMendedAndNeverShared) {
  // A lead byte may hide a line break as its trail; a whole double-byte character stays.
  Guest first("Bob"), second("Bob"), third("Bo\nb"), fourth("\x01"), fifth("Zed\x81"), sixth("Bo\x81\nb"),
      seventh("\x83\x41\x83\x93");
  const auto listed = [&] {
    return first.IsListed() && second.IsListed() && third.IsListed() && fifth.IsListed() &&
           sixth.IsListed() && seventh.IsListed();
  };
  TickUntil(listed, {&first, &second, &third, &fourth, &fifth, &sixth, &seventh});
  TickFor(200, {&first, &second, &third, &fourth, &fifth, &sixth, &seventh});
  std::vector<std::string> names;
  for (const CNetMember& member : SessionMembers()) names.push_back(member.name);
  EXPECT_THAT(names, ElementsAre("Ann", "Bob", "Bob2", "Bob3", "Zed", "Bob4", "\x83\x41\x83\x93"));
  EXPECT_FALSE(fourth.IsListed());
}

// A join that the host refuses for its name says so, as a full session does, and the guest is not listed.
TEST_F(MembershipTest, AJoinRefusedForItsNameIsToldSo) {
  std::string version;
  AppendBytes(version, kProtocolVersion);
  const struct {
    std::string_view name;
    std::string rawName;  // In place of the join's name field, when not empty.
  } cases[]{
      {"", ""},
      {"\n", ""},
      {std::string_view("                                   "), ""},
      {"\x81\x40\x81\x40", ""},
      {"", std::string(36, 'x')},
      {"", std::string(200, 'x')},
  };
  std::vector<std::unique_ptr<Guest>> guests;
  for (const auto& [name, rawName] : cases) {
    auto& guest = *guests.emplace_back(std::make_unique<Guest>());
    if (rawName.empty()) {
      guest.Send(kHostPlayer, MsgJoin{.name = std::string(name)});
    } else {
      guest.SendRaw(kHostPlayer, 1, version + rawName);
    }
  }
  const auto gather = [&] {
    for (const auto& guest : guests) guest->Gather();
  };
  const auto allRefused = [&] {
    gather();
    return std::ranges::all_of(
        guests, [](const std::unique_ptr<Guest>& guest) { return !guest->Heard<MsgNameRefused>().empty(); });
  };
  TickUntil(allRefused, {});
  TickFor(200, {});
  gather();
  EXPECT_EQ(SessionMembers().size(), 1u);
  for (const auto& guest : guests) EXPECT_EQ(guest->heard.size(), 1u) << &guest - guests.data();
  EXPECT_EQ(StartHost(0, 10, "   ", "Home.mv2"), AlreadyOpen);
  EndSession();
  EXPECT_EQ(StartHost(0, 10, "   ", "Home.mv2"), EmptyName);
  EXPECT_EQ(ConnectToHost("127.0.0.1:1", 0, "\x81\x40", ""), EmptyName);
}

// Chat passes the host cleaned as names are, so that every member shows the same text, and what does not
// read as a chat line goes no further.
TEST_F(MembershipTest, ChatIsCleanedAtTheHostAndWhatDoesNotDecodeGoesNoFurther) {
  Guest bob("Bob"), cat("Cat");
  TickUntil([&] { return bob.IsListed() && cat.IsListed(); }, {&bob, &cat});
  bob.Send(kAllPlayers, MsgChat{"line1\nline2\x1b[31m\tTAB\x7f"
                                "END"});
  bob.Send(kAllPlayers, MsgChat{"Zed\x81\r\nnext \x83\x41"});
  bob.SendRaw(kAllPlayers, 13, std::string("\x02\0\0\0hi!", 7));
  bob.SendRaw(kAllPlayers, 13, std::string("\x02\0\0\0hi", 6));
  bob.SendRaw(kAllPlayers, 13, std::string("\x09\0\0\0hi\0", 7));
  bob.Send(kAllPlayers, MsgChat{"last"});
  TickUntil([&] { return ChatOf(cat).size() == 3; }, {&bob, &cat});
  TickFor(200, {&bob, &cat});
  const auto shown = ElementsAre("line1 line2[31m TABEND", "Zed next \x83\x41", "last");
  EXPECT_THAT(ChatOf(cat), shown);
  EXPECT_EQ(cat.undecodable, 0);
  EXPECT_THAT(ChatTexts(), testing::IsSupersetOf({"Bob : line1 line2[31m TABEND", "Bob : last"}));
}

}  // namespace
}  // namespace maravel
