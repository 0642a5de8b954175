// A line that breaks, through the real transport and a relay on loopback that cuts it. Both ends talk as the
// lockstep does, a message every tenth of a second.

#include <gmock/gmock.h>

#include <algorithm>
#include <thread>

#include "foundation/core/scoped_value.h"
#include "platform/network/transport.h"
#include "platform/system/clock.h"
#include "support/line_relay.h"

namespace maravel {
namespace {

constexpr ApplicationGuid kGuid{1, 2, 3};
constexpr std::uint32_t kTalkMs = 100;
constexpr std::uint32_t kWithinMs = 1000;

// What a break costs: how long after the line came back each end heard something that the other had said
// since, and who was counted as gone on the way.
struct Aftermath {
  std::uint32_t hostHeardMs = 0, clientHeardMs = 0;
  std::vector<PlayerId> departed;
};

// Each datagram takes `delayMs` on its way, either way.
Aftermath BreakLine(std::uint32_t timeoutMs, std::uint32_t breakMs, std::uint32_t delayMs = 0) {
  const ScopedValue timeout(PeerTimeoutMs, timeoutMs);
  const auto host = HostTransport(kGuid, 0);
  LineRelay relay(host->LocalPort());
  relay.Delay(delayMs);
  const auto client = JoinTransport(kGuid, {{127, 0, 0, 1}, relay.Port()}, 0);
  if (!client) throw std::runtime_error("No join");
  const PlayerId clientId = client->LocalId();
  host->SetMembers(std::vector{clientId}, {});

  Aftermath aftermath;
  int said = 0, saidAtReturn = -1;
  std::uint32_t returned = 0;
  // The first of the other's messages that was said after the return, once it is heard.
  const auto listen = [&](Transport& transport, std::uint32_t& heardMs) {
    for (const ReceivedMessage& message : transport.Receive()) {
      if (message.departure != Departure::None) {
        aftermath.departed.push_back(message.sender);
      } else if (!heardMs && saidAtReturn >= 0 && std::stoi(message.bytes) >= saidAtReturn)
        heardMs = GetMilliseconds() - returned;
    }
  };
  const std::uint32_t start = GetMilliseconds();
  const std::uint32_t cut = start + 1000, back = cut + breakMs;
  // Until well past the moment when the break would have counted as a departure.
  const std::uint32_t end = cut + std::max(breakMs, timeoutMs) + kWithinMs;
  for (std::uint32_t now = start; static_cast<std::int32_t>(now - end) < 0; now = GetMilliseconds()) {
    relay.Cut(now >= cut && now < back);
    if (now >= back && saidAtReturn < 0) {
      saidAtReturn = said;
      returned = now;
    }
    const std::string text = std::to_string(said++);
    host->Send(clientId, text);
    client->Send(kHostPlayer, text);
    const std::uint32_t next = now + kTalkMs;
    while (static_cast<std::int32_t>(GetMilliseconds() - next) < 0) {
      listen(*host, aftermath.hostHeardMs);
      listen(*client, aftermath.clientHeardMs);
      SleepMilliseconds(5);
    }
  }
  return aftermath;
}

void ExpectUnharmed(const Aftermath& aftermath) {
  EXPECT_THAT(aftermath.hostHeardMs, testing::AllOf(testing::Gt(0u), testing::Le(kWithinMs)));
  EXPECT_THAT(aftermath.clientHeardMs, testing::AllOf(testing::Gt(0u), testing::Le(kWithinMs)));
  EXPECT_THAT(aftermath.departed, testing::IsEmpty());
}

// In tenths of a shortened timeout, on a line whose round trip is short or longer than the wait between
// tries that the timeout allows.
struct Break {
  int tenths;
  std::uint32_t delayMs;
};
class ShortBreak : public testing::TestWithParam<Break> {};

TEST_P(ShortBreak, EndsWithTheLineCarryingAtOnceAndNobodyGone) {
  constexpr std::uint32_t kTimeoutMs = 3000;
  ExpectUnharmed(BreakLine(kTimeoutMs, kTimeoutMs * GetParam().tenths / 10, GetParam().delayMs));
}

INSTANTIATE_TEST_SUITE_P(Tenths, ShortBreak,
                         testing::Values(Break{5, 0}, Break{7, 0}, Break{9, 0}, Break{5, 200},
                                         Break{7, 200}));

TEST(LongerBreak, ThanTheTimeoutStillEndsTheLineAtBothEnds) {
  constexpr std::uint32_t kTimeoutMs = 2000;
  const Aftermath aftermath = BreakLine(kTimeoutMs, kTimeoutMs * 3 / 2);
  EXPECT_THAT(aftermath.departed, testing::UnorderedElementsAre(kHostPlayer, testing::Gt(kHostPlayer)));
}

// Under the program's own timeout. It takes half a minute, so it runs with the soaks (MARAVEL_SOAK_STEPS).
TEST(LongBreak, OfMostOfTheProgramsTimeoutEndsWithTheLineCarryingAtOnce) {
  if (!std::getenv("MARAVEL_SOAK_STEPS")) GTEST_SKIP() << "Runs with the soaks";
  ExpectUnharmed(BreakLine(kPeerTimeoutMs, 22'000));
}

// A guest's leave is the last thing that it sends, and closing waits a second for it to be confirmed. Where a
// round trip takes longer than that, a leave lost once must still be tried again before the line is closed.
TEST(LastWords, ThatAreLostOnceArriveOverALongRoundTrip) {
  constexpr std::uint32_t kDelayMs = 600, kLostForMs = 200;
  const auto host = HostTransport(kGuid, 0);
  LineRelay relay(host->LocalPort());
  auto client = JoinTransport(kGuid, {{127, 0, 0, 1}, relay.Port()}, 0);
  ASSERT_TRUE(client);
  const PlayerId clientId = client->LocalId();
  host->SetMembers(std::vector{clientId}, {});
  relay.Delay(kDelayMs);
  // Long enough for the transport to learn the round trip.
  for (int count = 0; count < 40; ++count) {
    client->Send(kHostPlayer, "talk");
    SleepMilliseconds(kTalkMs);
  }
  relay.Cut(true);
  client->Send(kHostPlayer, "farewell");
  const std::jthread reopen([&] {
    SleepMilliseconds(kLostForMs);
    relay.Cut(false);
  });
  client.reset();
  bool heard = false;
  for (const std::uint32_t start = GetMilliseconds();
       !heard && GetMilliseconds() - start < 3 * kDelayMs * 2;) {
    for (const ReceivedMessage& message : host->Receive()) heard |= message.bytes == "farewell";
    SleepMilliseconds(10);
  }
  EXPECT_TRUE(heard);
}

}  // namespace
}  // namespace maravel
