/*
 * Runs a host session and a layout together in one process, while the two other members exist only
 * as scripted messages. Announce and AllowUntil put sync messages in the inbox. Run then
 * alternates host.Tick(), which takes them in and sends the host's own, with Step(), which moves
 * on only as far as every member has announced. Events travel inside these messages and take
 * effect at the frame they were announced for. The last test goes round the session and hands its
 * events straight to ApplyEvents.
 */
#include <gmock/gmock.h>

#include <limits>

#include "layout/simulation_settings.h"
#include "layout/track/rail_connector.h"
#include "network/host_session.h"
#include "plugin/switches/static_switches.h"
#include "support/junction.h"
#include "support/scripted_peers.h"

namespace maravel {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

constexpr PlayerId kBob = 2, kCy = 3;
constexpr ObjectId kNone = ObjectId::None;

// This program hosts two scripted members, with an interval of 10.
class LockstepTest : public testing::Test {
 protected:
  LockstepTest() {
    // The joins must be taken in by a tick before the start, since nobody can join afterwards.
    // What the host has sent so far is cleared, so the tests see only later messages.
    for (const PlayerId id : {kBob, kCy}) peers.Broadcast(id, MsgJoin{.name = "Guest"});
    host.Tick();
    host.Start();
    host.Tick();
    peers.sent.clear();
  }

  int Frame() const { return junction.Layout().FrameCounter(); }

  // Runs until it is held, or has reached the frame. Gives the frame at which it stands.
  int Run(int until = 1000) {
    // The limit of 200 passes ends the loop when the layout is held. The default of 1000 is out of
    // reach, so Run() without a frame means until held.
    for (int count = 0; count < 200 && Frame() < until; ++count) {
      host.Tick();
      junction.Layout().Step();
    }
    return Frame();
  }

  void Announce(PlayerId member, int tick, const NetEvents& events = {}) {
    peers.Broadcast(member, MsgSync{1, tick, events});
  }

  void AllowUntil(int tick) {
    Announce(kBob, tick);
    Announce(kCy, tick);
  }

  // The junction comes first because the host is built from its text and the references below
  // point into it.
  Junction junction;
  ScriptedPeers peers{kHostPlayer};
  HostSession host{"Ann", 10, {"", junction.Text()}};
  CRailConnector& point = *junction.TrackPoints().at(0);
  CTrainGroup &first = junction.Group(0), &second = junction.Group(1), &spare = junction.Group(2);
};

TEST_F(LockstepTest, StepsOnlyWhatAllHaveAnnouncedAndStaysTwoIntervalsAhead) {
  // Cy has announced nothing yet, so Bob's 50 alone does not let the layout leave frame 1.
  Announce(kBob, 50);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(ActiveSession->NextTick(), 20);

  // The lower of 50 and 40 counts. On the way the host announces one interval more each time a
  // multiple of 10 is passed: 30 at frame 20, 40 at frame 21.
  Announce(kCy, 40);
  Run(20);
  EXPECT_EQ(ActiveSession->NextTick(), 30);
  Run(21);
  EXPECT_EQ(ActiveSession->NextTick(), 40);
  EXPECT_EQ(Run(), 40);
}

TEST_F(LockstepTest, APausedMemberSaysSoOnceAndCatchesUpWithoutAnnouncing) {
  Run();
  peers.sent.clear();
  CurrentSimulation.SelectSpeed(0);
  AllowUntil(50);
  peers.Broadcast(kCy, MsgPause{});
  // The guests allow 50, but the host announced up to 20 before its pause and nothing since, so 20
  // is as far as it gets. It still steps there at speed 0, to catch up with what it promised.
  EXPECT_EQ(Run(), 20);
  EXPECT_EQ(peers.TakeSummary(), "18>0");
  const MemberTable members = host.Members();
  EXPECT_THAT((std::array{members[0].speedFactor, members[1].speedFactor, members[2].speedFactor}),
              ElementsAre(0, 1, 0));
}

TEST_F(LockstepTest, AMessageCarriesTheOldestOfEachQueueAndLaterWishesReplaceEarlierOnes) {
  // These ids need not exist in the layout: the run is held at frame 1, so no event is applied.
  const ObjectId a{901}, b{902}, c{903}, d{904};
  for (const int value : {1, 2, 3}) SwitchChangeSender(7, value);
  SwitchChangeSender(4, 1);
  for (const int option : {1, 0}) ActiveSession->QueuePointToggle(a, option);
  ActiveSession->QueueTrainControl(a, b, 1, 5, 2);
  ActiveSession->QueueTrainControl(c, b, 1, 6, 1);
  ActiveSession->QueueTrainControl(a, kNone, 0, 0, 0);
  ActiveSession->QueueTrainCouple(a, kNone, 1, 0);
  ActiveSession->QueueTrainCouple(b, c, 0, 0);
  ActiveSession->QueueTrainCouple(d, kNone, 2, 0);
  // This wish replaces both earlier ones that name a or b, which leaves d first in the queue and
  // this one second. The later train control for a, in contrast, keeps the place of the one it
  // replaces, ahead of c.
  ActiveSession->QueueTrainCouple(a, b, 1, 1);
  first.targetSpeed = 10;
  second.targetSpeed = 20;
  Run();

  const std::vector<MsgSync> syncs = peers.Take<MsgSync>();
  ASSERT_EQ(syncs.size(), 2u);
  EXPECT_THAT(syncs[0].events, FieldsAre(FieldsAre(second.Id(), 20), FieldsAre(7, 3), FieldsAre(a, 0),
                                         FieldsAre(a, kNone, 0, 0, 0), FieldsAre(d, kNone, 2, 0)));
  // The point queue is empty by now, so its event names no object. The target speed is not queued:
  // both messages carry the one for the second train.
  EXPECT_THAT(syncs[1].events, FieldsAre(FieldsAre(second.Id(), 20), FieldsAre(4, 1), FieldsAre(kNone, 0),
                                         FieldsAre(c, b, 1, 6, 1), FieldsAre(a, b, 1, 1)));
}

TEST_F(LockstepTest, EventsApplyAtTheirFrameFromTheLastMemberToTheFirst) {
  first.targetSpeed = 30;
  Run();
  // The announcements for 10 and 20 are already out with 30, so this later wish must not show in
  // effectiveTarget at frame 11.
  first.targetSpeed = 35;
  const CRailWay& way = *junction.NodeAt({0, 0, 300}, kAxisX).railWay;
  // Both guests set the second train and the point for the same frame. Cy's events apply first and
  // Bob's after them, so Bob's 40 and 1 remain.
  Announce(kBob, 10, {{second.Id(), 40}, {0, 1}, {point.Id(), 1}, {}, {first.Id(), kNone, 1, 0}});
  Announce(kCy, 10, {{second.Id(), 50}, {}, {point.Id(), 0}, {spare.Id(), way.Id(), 0, 1, 0}, {}});
  AllowUntil(20);

  Run(10);
  // None of the speeds sent is negative, so a sum of 0 means that nothing has been applied by
  // frame 10. The step to 11 applies it all.
  EXPECT_EQ(first.effectiveTarget + second.targetSpeed + point.PointState(), 0);
  Run(11);
  EXPECT_THAT((std::array{first.targetSpeed, first.effectiveTarget}), ElementsAre(35, 30));
  EXPECT_THAT((std::array{second.targetSpeed, second.effectiveTarget}), ElementsAre(40, 40));
  EXPECT_EQ(point.PointState(), 1);
  EXPECT_EQ(StaticSwitchRegistry[0].model.lock()->state.switchValues[0], 1);
  EXPECT_TRUE(spare.IsEnabled());
  EXPECT_EQ(first.CarCount(), 1);
}

TEST_F(LockstepTest, WhatALeaverAnnouncedStillAppliesEvenIfItWasUnderWay) {
  Announce(kBob, 10, {.point = {point.Id(), 1}});
  peers.Tell(kBob, MsgLeave{});
  Announce(kCy, 20, {.targetSpeed = {first.Id(), 25}});
  // Cy's message for 20 is still in the inbox at this moment and must count, while the one for 30
  // arrives after the removal and must not. With both guests gone, the host runs on alone to 100.
  host.Remove(kCy);
  Announce(kCy, 30, {.targetSpeed = {first.Id(), 99}});
  EXPECT_EQ(Run(100), 100);
  EXPECT_EQ(point.PointState(), 1);
  EXPECT_EQ(first.effectiveTarget, 25);
}

TEST_F(LockstepTest, ASyncThatNotAllWouldApplyIsDropped) {
  const NetEvents events{.point = {point.Id(), 1}};
  // A sync told to the host alone would change only the host's layout, and one from player 9 comes
  // from no member.
  peers.Tell(kBob, MsgSync{1, 10, events});
  Announce(9, 10, events);
  AllowUntil(20);
  // Both had already announced 20, so a second 20 and a 15 bring nothing new and are dropped with
  // their events.
  Announce(kBob, 20, events);
  Announce(kCy, 15, events);
  AllowUntil(30);
  EXPECT_EQ(Run(), 30);
  EXPECT_EQ(point.PointState(), 0);
}

TEST_F(LockstepTest, EventsThatMakeNoSenseChangeNothing) {
  const ObjectId train = first.Id(), other = second.Id(), off = spare.Id(), node = point.Id(),
                 unknown{0xABCDEF};
  const ObjectId way = junction.NodeAt({0, 0, 300}, kAxisX).railWay->Id();
  // Comparisons with NaN are false, so a check that only looks for values too low or too high
  // would let it pass.
  const float nan = std::numeric_limits<float>::quiet_NaN(),
              infinity = std::numeric_limits<float>::infinity();

  std::vector<NetEvents> cases;
  for (const TargetSpeedEvent event : std::initializer_list<TargetSpeedEvent>{
           {unknown, 1}, {node, 1}, {train, nan}, {train, -infinity}, {train, 1e6}}) {
    cases.push_back({.targetSpeed = event});
  }
  for (const SwitchEvent event :
       std::initializer_list<SwitchEvent>{{100'000, 1}, {-2, 1}, {0, -1}, {0, 99}}) {
    cases.push_back({.staticSwitch = event});
  }
  for (const PointEvent event :
       std::initializer_list<PointEvent>{{unknown, 1}, {train, 1}, {node, 2}, {node, -1}}) {
    cases.push_back({.point = event});
  }
  // The cases take one field at a time: an object that is unknown or of the wrong kind, then a
  // direction, a speed and a last value outside their ranges.
  for (const TrainControlEvent event : std::initializer_list<TrainControlEvent>{{unknown},
                                                                                {way},
                                                                                {off, unknown},
                                                                                {off, node},
                                                                                {off, way, 2, 1, 0},
                                                                                {off, way, 0, nan, 0},
                                                                                {off, way, 0, -1, 0},
                                                                                {off, way, 0, 1e6, 0},
                                                                                {off, way, 0, 1, -1},
                                                                                {off, way, 0, 1, 3}}) {
    cases.push_back({.trainControl = event});
  }
  for (const CoupleEvent event : std::initializer_list<CoupleEvent>{{unknown, other},
                                                                    {train, unknown},
                                                                    {train, way},
                                                                    {train, train},
                                                                    {train, off},
                                                                    {off, train},
                                                                    {train, other, 2, 0},
                                                                    {train, other, 0, -1},
                                                                    {train, kNone, 0},
                                                                    {train, kNone, 4},
                                                                    {off, kNone, 1}}) {
    cases.push_back({.couple = event});
  }

  const std::string before = junction.SharedState();
  // The cases run one after another on the same layout, so the first that changes anything stops
  // the test. The number printed is its index: 0 to 4 are speeds, 5 to 8 switches, 9 to 12 points,
  // 13 to 22 train controls and 23 to 33 couplings.
  for (const NetEvents& events : cases) {
    ApplyEvents(events, false);
    ASSERT_TRUE(junction.SharedState() == before) << &events - cases.data();
  }
}

}  // namespace
}  // namespace maravel
