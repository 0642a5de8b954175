// A full session of separate processes on loopback, whose members act at random while packets are lost.
// MARAVEL_SOAK_FRAMES sets its length.

#include <gmock/gmock.h>

#include <csignal>
#include <deque>
#include <random>

#include "foundation/core/format.h"
#include "foundation/core/md5.h"
#include "foundation/core/random.h"
#include "foundation/data/language.h"
#include "layout/lockstep.h"
#include "layout/simulation_settings.h"
#include "layout/track/rail_connector.h"
#include "network/peer.h"
#include "network/session_control.h"
#include "platform/system/clock.h"
#include "plugin/switches/static_switches.h"
#include "support/child_process.h"
#include "support/junction.h"
#include "ui/modal_boxes.h"

namespace maravel {
namespace {

// The numbers run from 0 to 12, thirteen processes for a session that holds twelve, so number 12
// finds it full.
constexpr int kHost = 0, kLeaver = 3, kVictim = 7, kThirteenth = 12;
constexpr int kCheckInterval = 100;

int SoakFrames() {
  const char* const setting = std::getenv("MARAVEL_SOAK_FRAMES");
  return setting ? std::atoi(setting) : 600;
}

std::string NameOf(int number) { return "M" + std::to_string(number); }

// One process's part. The processes leave notes for each other in the program directory.
class Member {
 public:
  Member(int number, Junction& junction, const TemporaryDirectory& notes)
      : number_(number), junction_(junction), notes_(notes), dice_(number) {}

  void Live() {
    // Each process seeds differently, so equal seeds cannot be what keeps the members in step.
    SeedRandom(number_);
    SimulatedPacketLoss = 0.05;
    number_ == kHost ? Host() : Join();
    if (number_ == kThirteenth) {
      // The refused member steps no frame: it waits for its session to close, then hands over the
      // text of the box. The cast throws if another kind of box is showing.
      TickUntil([] { return !ActiveSession; });
      return Note("refusal", dynamic_cast<CMessageBox&>(*CurrentModalBox()).Text());
    }

    const int frames = SoakFrames();
    // With 600 frames the leaver stops at 200, the victim at 400 and the others at 600.
    RunUntil(number_ == kLeaver ? frames / 3 : number_ == kVictim ? frames * 2 / 3 : frames);
    // The history has to be written before SIGKILL, after which the process can do nothing more.
    Note(NameOf(number_) + ".history", history_);
    if (number_ == kVictim) std::raise(SIGKILL);
    // Members that have finished keep ticking, so that their session stays open for slower ones
    // until the test has read the histories.
    if (number_ != kLeaver) TickUntil([&] { return HasNote("over"); });
    EndSession();
  }

 private:
  bool HasNote(const std::string& name) const { return FileExists(notes_ / name); }
  void Note(const std::string& name, std::string_view text = {}) const {
    if (!WriteFileSafely(notes_ / name, text, Durability::Cached)) throw std::runtime_error("No note");
  }

  void TickUntil(const std::function<bool()>& condition) const {
    if (!Eventually([&] { return NetworkTick(), condition(); })) throw std::runtime_error("Waited in vain");
  }

  void Host() {
    if (StartHost(0, 10, NameOf(number_), "Junction.mv2") != SessionResult::Open)
      throw std::runtime_error("No host");
    Note("address", Format("127.0.0.1:%d", NetGetLocalPort()));
    TickUntil([] { return SessionMembers().size() == kMaxMembers; });
    Note("full");
    // Starting before the refusal is noted could turn the thirteenth away because the session has
    // begun, and the test expects the text for a full one.
    TickUntil([&] { return HasNote("refusal"); });
    BroadcastStart();
  }

  // Every other member brings its own copy.
  void Join() {
    TickUntil([&] { return HasNote(number_ == kThirteenth ? "full" : "address"); });
    TickUntil([&] {
      const char* const ownCopy = number_ % 2 ? "" : "Junction.mv2";
      return ConnectToHost(notes_.Read("address"), 0, NameOf(number_), ownCopy) == SessionResult::Open;
    });
    // The thirteenth must not wait here, as it is never let in. The others all begin at frame 1,
    // so their histories cover the same frames.
    if (number_ != kThirteenth)
      TickUntil([] { return IsSessionStarted() && CurrentLayout->FrameCounter() == 1; });
  }

  void RunUntil(int lastFrame) {
    constexpr std::uint32_t kPatience = 60'000;
    std::uint32_t lastStep = GetMilliseconds();
    while (CurrentLayout->FrameCounter() < lastFrame) {
      NetworkTick();
      // lastStep moves only when a frame is stepped, so a member held for more than 60 seconds
      // ends with an error.
      if (!ActiveSession || GetMilliseconds() - lastStep > kPatience)
        throw std::runtime_error("Held for good");
      CurrentSimulation.SelectSpeed(Roll(20) == 0 ? 0 : 1);
      const int frame = CurrentLayout->FrameCounter();
      CurrentLayout->Step();
      // An unchanged counter means that the member is paused or held. A dead victim announces
      // nothing more and so holds the host, which is why the host looks for the note here.
      if (CurrentLayout->FrameCounter() == frame) {
        if (number_ == kHost && HasNote("killed")) RemoveVictim();
        SleepMilliseconds(2);
        continue;
      }
      lastStep = GetMilliseconds();
      // This frame number is the one before the step. With 600 frames, lines come at 100 to 500
      // and at 599, six in all. The second check uses SoakFrames() and not lastFrame, so the
      // leaver, stopping at 200, has one line for 100 and none that the host lacks.
      if (frame % kCheckInterval == 0 || frame + 1 == SoakFrames()) Record();
      // Whoever is about to go leaves plenty of events behind.
      if (Roll(lastFrame - frame < 30 ? 2 : 60) == 0) Act();
    }
  }

  static void RemoveVictim() {
    for (const CNetMember& member : SessionMembers()) {
      if (member.name == NameOf(kVictim)) KickMember(member.id);
    }
  }

  // Nine significant digits tell any two different floats apart, and the plain figures help to see
  // what differs when digests do.
  void Record() {
    MD5 digest;
    digest.update(junction_.SharedState());
    digest.finalize();
    history_ += digest.hex_digest();
    for (const auto& group : CurrentLayout->TrainGroups()) {
      AppendFormat(history_, " %d@%.9g", {group->CarCount(), group->CurrentSpeed()});
    }
    history_ += '\n';
  }

  // The number of sides must be at least 1, so OneOf needs a container that is not empty.
  int Roll(int sides) { return std::uniform_int_distribution(0, sides - 1)(dice_); }
  auto& OneOf(const auto& things) { return *things.at(Roll(std::ssize(things))); }

  // Cases 3 to 5 share one action to make it likelier. Case 7 may pick the same train twice.
  void Act() {
    CTrainGroup& group = OneOf(CurrentLayout->TrainGroups());
    switch (Roll(10)) {
      case 0: return OneOf(junction_.TrackPoints()).TogglePoint();
      case 1: return SwitchChangeSender(Roll(std::ssize(StaticSwitchRegistry)), Roll(2));
      case 2: return ActiveSession->QueueTrainControl(group.Id(), ObjectId::None, 0, 0, 0);
      case 3:
      case 4:
      case 5:
        return ActiveSession->QueueTrainControl(group.Id(), OneOf(junction_.RailWays()).Id(), Roll(2),
                                                Roll(20), Roll(3));
      case 6: return ActiveSession->QueueTrainCouple(group.Id(), ObjectId::None, 1 + Roll(2), 0);
      case 7:
        return ActiveSession->QueueTrainCouple(group.Id(), OneOf(CurrentLayout->TrainGroups()).Id(), Roll(2),
                                               Roll(2));
      default: group.targetSpeed = static_cast<float>(Roll(200) - 100);
    }
  }

  int number_;
  Junction& junction_;
  const TemporaryDirectory& notes_;
  std::mt19937 dice_;
  std::string history_;  // A line for each check.
};

TEST(FullSession, TwelveStayInStepThoughOneLeavesAndOneIsKilled) {
  Junction junction;
  const TemporaryProgramDirectory notes;
  notes.Write("Layout/Junction.mv2", junction.Text());

  std::deque<ChildProcess> members;
  for (int number = kHost; number <= kThirteenth; ++number) {
    members.emplace_back([&] { Member(number, junction, notes).Live(); });
  }
  // A member that gets nowhere ends by itself.
  const auto historyOf = [&](int number) {
    // A member that ends without writing its history also ends the wait.
    const std::string name = NameOf(number) + ".history";
    while (members[number].IsRunning() && !FileExists(notes / name)) SleepMilliseconds(10);
    return notes.Read(name);
  };

  historyOf(kVictim);
  // The note follows only once the process is gone, so the host removes a member that can send
  // nothing more.
  ASSERT_EQ(members[kVictim].Wait(), -1) << members[kVictim].Errors();
  notes.Write("killed", "");

  const std::string history = historyOf(kHost);
  ASSERT_GE(std::ranges::count(history, '\n'), SoakFrames() / kCheckInterval) << members[kHost].Errors();
  // A speed printed as 0 or 0.5 does not match, 12.5 or -3 does.
  EXPECT_THAT(history, testing::ContainsRegex("@-?[1-9]")) << "No train has moved";
  for (int number = 1; number < kThirteenth; ++number) {
    const std::string other = historyOf(number);
    // The two that went early must match the beginning of the host's history, the rest all of it.
    const bool wentEarly = number == kLeaver || number == kVictim;
    EXPECT_FALSE(other.empty()) << number << members[number].Errors();
    EXPECT_EQ(other, wentEarly ? history.substr(0, other.size()) : history) << number;
  }
  EXPECT_EQ(notes.Read("refusal"), LanguageTexts.MaximumMembersReached);

  notes.Write("over", "");
  for (int number = kHost; number <= kThirteenth; ++number) {
    EXPECT_EQ(members[number].Wait(), number == kVictim ? -1 : 0) << number << members[number].Errors();
  }
}

}  // namespace
}  // namespace maravel
