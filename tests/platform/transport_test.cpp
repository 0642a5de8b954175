/*
 * Runs hosts and clients in one process over loopback and checks who hears what, in which order
 * and under which sender. Messages go in through Send at one end and are collected with Await at
 * the others. The fixture's Join also puts each new client on the host's member list, because what
 * a non-member says is not passed on to the rest. Intruder talks to the host below the Transport
 * interface, so that it can send what a proper client would not. The last two tests shift ENet's
 * clock and crowd the host with unfinished connections.
 */
#include "platform/network/transport.h"

#include <gmock/gmock.h>

#include <deque>
#include <iterator>
#include <map>
#include <span>

#include "foundation/core/scoped_value.h"
#include "platform/network/endpoint.h"
#include "platform/system/clock.h"
#include "support/child_process.h"

namespace maravel {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

// A message, not a departure.
auto Carries(auto sender, bool toAll, auto bytes) { return FieldsAre(sender, toAll, bytes, Departure::None); }
// A departure arrives through Receive like a message, with empty bytes, so tests can check its
// place among the messages.
auto Gone(PlayerId player, Departure how) { return FieldsAre(player, false, "", how); }

constexpr ApplicationGuid kGuid{1, 2, 3};

NetAddress Loopback(std::uint16_t port) { return {{127, 0, 0, 1}, port}; }

// Keeps what each Receive hands out until there are `count` messages or Eventually gives up. The
// result can be shorter than `count`, or longer when the last batch brings more, so callers check
// the size or match the whole list.
std::vector<ReceivedMessage> Await(Transport& transport, std::size_t count) {
  std::vector<ReceivedMessage> messages;
  Eventually([&] {
    for (ReceivedMessage& message : transport.Receive()) messages.push_back(std::move(message));
    return messages.size() >= count;
  });
  return messages;
}

// Connects as a client does, sends whatever packets it is given, and goes without a word.
class Intruder final : public Endpoint {
 public:
  explicit Intruder(std::uint16_t port) {
    Bind(0, 1);
    // ENet refuses to send a packet above its own host's maximum, so the limit is lifted here to
    // let an oversized envelope reach the other side.
    Socket().maximumPacketSize = SIZE_MAX;
    // ENet wants the address in network byte order, which the four bytes already have in memory,
    // but the port in the machine's own order.
    const ENetAddress address{std::bit_cast<enet_uint32>(Loopback(port).ip), port};
    host_ = enet_host_connect(&Socket(), &address, 1, 0);
    while (host_->state == ENET_PEER_STATE_CONNECTING) Service();
  }
  ~Intruder() override { Close(); }

  void SendPacket(std::string_view packet) {
    OutgoingPacket(packet).SendTo(*host_);
    // ENet only queues a packet when it is sent; servicing the socket is what puts it on the wire.
    for (int round = 0; round < 10; ++round) Service();
  }

  PlayerId LocalId() const override { return 0; }
  std::size_t Backlog(PlayerId) const override { return 0; }

 private:
  // The overrides from here on ignore whatever comes in, since an intruder only talks.
  const ENetPeer* LineTo(PlayerId) const override { return nullptr; }
  bool Route(const Envelope&) override { return false; }
  void OnConnect(ENetPeer&) override {}
  void OnPacket(ENetPeer&, std::string_view) override {}
  void OnDisconnect(ENetPeer&, Departure) override {}

  ENetPeer* host_;
};

// Port 0 lets the system pick a free port, which Join then reads from the host. Tests hold their
// clients as locals, so these close before the fixture's host does.
class TransportTest : public testing::Test {
 protected:
  // A member, as the host's session makes it.
  std::unique_ptr<Transport> Join() {
    auto client = JoinTransport(kGuid, Loopback(host->LocalPort()), 0);
    if (client) members.push_back(client->LocalId());
    // SetMembers is given the whole list each time, so `members` has to keep the earlier clients.
    // After a failed join the list is unchanged and the caller gets null.
    host->SetMembers(members, {});
    return client;
  }

  std::unique_ptr<Transport> host = HostTransport(kGuid, 0);
  std::vector<PlayerId> members;
};

TEST_F(TransportTest, MessagesReachOneOrAllUnderTheirSendersId) {
  const auto first = Join(), second = Join();
  const PlayerId one = first->LocalId(), two = second->LocalId();
  EXPECT_EQ((std::set{kAllPlayers, host->LocalId(), one, two}).size(), 4u);

  first->Send(two, "aside");
  first->Send(kHostPlayer, "");
  first->Send(kAllPlayers, "hello");
  // The exact match also shows that "aside", meant for the second client, is not delivered to the
  // host, and that an empty message still arrives as one.
  EXPECT_THAT(Await(*host, 2), ElementsAre(Carries(one, false, ""), Carries(one, true, "hello")));

  const std::string longest(kMaxMessageSize, 'x');
  // The limit is inclusive: one byte more is refused by Send itself, and so is a player who does
  // not exist.
  EXPECT_FALSE(host->Send(one, longest + 'x'));
  EXPECT_FALSE(host->Send(99, "to nobody"));
  EXPECT_TRUE(host->Send(one, longest));
  // A message to all comes back to its own sender too. "hello" stands first because the host had
  // already received it before it sent the long one.
  EXPECT_THAT(Await(*first, 2),
              ElementsAre(Carries(one, true, "hello"), Carries(kHostPlayer, false, longest)));
  EXPECT_THAT(Await(*second, 2), ElementsAre(Carries(one, false, "aside"), Carries(one, true, "hello")));
  EXPECT_TRUE(Eventually([&] { return host->Backlog(one) == 0; }));
}

TEST_F(TransportTest, AllHearEverythingOnceAndInOneOrderThoughPacketsAreLost) {
  constexpr int kPlayers = 4, kEach = 200;
  const ScopedValue loss(SimulatedPacketLoss, 0.05);
  host = HostTransport(kGuid, 0);
  std::vector<std::unique_ptr<Transport>> players;
  // With packets being lost a join can fail and return null, so the loop goes on until three
  // clients are in. The host is the fourth player.
  while (players.size() < kPlayers - 1) {
    if (auto client = Join()) players.push_back(std::move(client));
  }
  players.push_back(std::move(host));

  std::vector<std::jthread> talkers;
  for (const auto& player : players) {
    talkers.emplace_back([&] {
      for (int index = 0; index < kEach; ++index) {
        // The padding grows to 3980 bytes, so messages range from tiny to larger than one
        // datagram. std::stoi reads the number and stops at the spaces.
        player->Send(kAllPlayers, std::to_string(index) + std::string(index * 20, ' '));
      }
    });
  }

  std::vector<PlayerId> firstOrder;
  for (const auto& player : players) {
    std::vector<PlayerId> order;
    std::map<PlayerId, int> heard;
    for (const ReceivedMessage& message : Await(*player, kPlayers * kEach)) {
      // Each sender counts up from 0, so a lost, repeated or swapped message breaks the match at
      // once.
      ASSERT_EQ(std::stoi(message.bytes), heard[message.sender]++);
      order.push_back(message.sender);
    }
    ASSERT_EQ(std::ssize(order), kPlayers * kEach);
    // The first player's sequence of 800 senders becomes the yardstick, and the others must have
    // heard the very same interleaving.
    if (firstOrder.empty()) firstOrder = order;
    EXPECT_EQ(order, firstOrder);
  }
}

TEST_F(TransportTest, RefusesBusyPortsForeignProgramsAndGivesUpOnSilence) {
  const std::uint16_t port = host->LocalPort();
  EXPECT_FALSE(HostTransport(kGuid, port));
  EXPECT_FALSE(JoinTransport(kGuid, Loopback(port), port));
  EXPECT_FALSE(JoinTransport({1, 2, 4}, Loopback(port), 0));

  // The temporary host is destroyed at the end of this statement, which frees its port for the
  // join below to use as its local one.
  const std::uint16_t freePort = HostTransport(kGuid, 0)->LocalPort();
  EXPECT_EQ(JoinTransport(kGuid, Loopback(port), freePort)->LocalPort(), freePort);

  host.reset();
  // With the host gone nobody answers. The join must keep trying for at least 2 seconds, yet fail
  // within 20.
  const std::uint32_t start = GetMilliseconds();
  EXPECT_FALSE(JoinTransport(kGuid, Loopback(port), 0));
  EXPECT_THAT(GetMilliseconds() - start, testing::AllOf(testing::Ge(2000), testing::Lt(20'000)));
}

TEST_F(TransportTest, LastWordsArriveAndSendingToAllOutlivesTheHost) {
  auto leaver = Join();
  const auto stayer = Join();
  const PlayerId left = leaver->LocalId();
  leaver->Send(kHostPlayer, "farewell");
  leaver.reset();
  EXPECT_THAT(Await(*host, 2),
              ElementsAre(Carries(left, false, "farewell"), Gone(left, Departure::Vanished)));

  // More than fits into the window, so that closing has to wait.
  const std::string bulk(kMaxMessageSize, 'x');
  for (int count = 0; count < 20; ++count) host->Send(kAllPlayers, bulk);
  host.reset();
  // Sending to all succeeds without the host, and the sender still hears itself. That gives 22
  // entries: 20 bulk messages, its own, and the host's departure.
  EXPECT_TRUE(stayer->Send(kAllPlayers, "anybody?"));
  auto heard = Await(*stayer, 22);
  // Has to stop the test on a mismatch, because first(20) and last(2) on a shorter list would be
  // undefined.
  ASSERT_EQ(heard.size(), 22u);
  EXPECT_THAT(std::span(heard).first(20), testing::Each(Carries(kHostPlayer, true, bulk)));
  // It may have sent before it knew.
  EXPECT_THAT(std::span(heard).last(2),
              testing::UnorderedElementsAre(Carries(stayer->LocalId(), true, "anybody?"),
                                            Gone(kHostPlayer, Departure::Vanished)));
  EXPECT_FALSE(stayer->Send(kHostPlayer, "no"));
}

TEST_F(TransportTest, AnIntruderNeitherPosesAsAnotherNorHoldsTheRestUp) {
  const auto client = Join();
  Intruder(host->LocalPort()).SendPacket(Envelope{kHostPlayer, kAllPlayers, "without a greeting"}.Seal());
  {
    Intruder intruder(host->LocalPort());
    // The GUID is the greeting. The intruder above skipped it, and its envelope must not show up
    // at the host.
    intruder.SendPacket(BytesOf(kGuid));
    intruder.SendPacket("short");
    intruder.SendPacket(Envelope{kHostPlayer, kAllPlayers, "forged"}.Seal());
    // It is no member, so nobody else hears it.
    EXPECT_THAT(Await(*host, 1), ElementsAre(Carries(client->LocalId() + 1, false, "forged")));
    // One byte over the limit. The client's list below would show this or "forged" if either had
    // been passed on.
    intruder.SendPacket(Envelope{0, kAllPlayers, std::string(kMaxMessageSize + 1, 'x')}.Seal());
  }

  const std::string bulk(10'000, 'b');
  for (int count = 0; count < 100; ++count) ASSERT_TRUE(host->Send(kAllPlayers, bulk));
  EXPECT_THAT(Await(*client, 100),
              testing::AllOf(testing::SizeIs(100), testing::Each(Carries(kHostPlayer, true, bulk))));
}

// ENet's clock reads the system's in milliseconds, wherever it stands, and runs over every 49 days.
TEST(TransportClock, AtAnyReadingANewLineStaysAndCarries) {
  // The last reading is 512 ms short of the wrap to zero, so the clock runs over within this
  // watch.
  constexpr std::uint32_t kWatchMs = 1000;
  for (const enet_uint32 reading : {0x1000u, 0x4000'0000u, 0x7FFF'F000u, 0xFFFF'FE00u}) {
    const enet_uint32 before = enet_time_get();
    enet_time_set(reading);
    {
      const auto host = HostTransport(kGuid, 0);
      const auto client = JoinTransport(kGuid, Loopback(host->LocalPort()), 0);
      ASSERT_TRUE(client) << reading;
      const PlayerId id = client->LocalId();
      host->SetMembers(std::vector{id}, {});
      client->Send(kHostPlayer, "up");
      host->Send(id, "down");
      std::vector<ReceivedMessage> atHost, atClient;
      // Watches for the full second instead of stopping at the first message, so that a line
      // wrongly given up would show as an extra departure.
      for (const std::uint32_t start = GetMilliseconds(); GetMilliseconds() - start < kWatchMs;) {
        std::ranges::move(host->Receive(), std::back_inserter(atHost));
        std::ranges::move(client->Receive(), std::back_inserter(atClient));
        SleepMilliseconds(10);
      }
      EXPECT_THAT(atHost, ElementsAre(Carries(id, false, "up"))) << reading;
      EXPECT_THAT(atClient, ElementsAre(Carries(kHostPlayer, false, "down"))) << reading;
    }
    // Both transports are closed by now, so neither sees the clock jump. Unsigned subtraction
    // gives the time passed even over the wrap: from 0xFFFFFE00 to 0x200 is 1024 ms.
    enet_time_set(before + (enet_time_get() - reading));
  }
}

// Requests that are never followed up, as forged datagrams would leave them, and connections that never
// greet.
TEST_F(TransportTest, AFloodOfRequestsThatGoNoFurtherKeepsNoGuestOut) {
  const std::uint16_t port = host->LocalPort();
  const ENetAddress address{std::bit_cast<enet_uint32>(Loopback(port).ip), port};
  std::vector<std::unique_ptr<ENetHost, void (*)(ENetHost*)>> requests;
  // Each request comes from a socket of its own and is flushed once but never serviced, so the
  // host's reply goes unanswered. `requests` keeps the sockets open until the test ends.
  const auto flood = [&](int count) {
    for (; count > 0; --count) {
      requests.emplace_back(enet_host_create(nullptr, 1, 1, 0, 0), enet_host_destroy);
      enet_host_connect(requests.back().get(), &address, 1, 0);
      enet_host_flush(requests.back().get());
    }
  };

  flood(100);
  EXPECT_TRUE(Join());
  // A deque builds each Intruder in place and does not move the earlier ones as it grows, as a
  // vector would.
  std::deque<Intruder> silent;
  while (silent.size() < 20) silent.emplace_back(port);
  flood(300);
  EXPECT_TRUE(Join());
}

}  // namespace
}  // namespace maravel
