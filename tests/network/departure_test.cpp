// Members who go without a word, each a process of its own on loopback, with a timeout short enough for a
// test.

#include <gmock/gmock.h>

#include <csignal>

#include "foundation/core/format.h"
#include "foundation/core/scoped_value.h"
#include "foundation/data/language.h"
#include "layout/lockstep.h"
#include "network/chat_log.h"
#include "network/layout_transfer.h"
#include "network/peer.h"
#include "network/session_control.h"
#include "platform/system/clock.h"
#include "support/child_process.h"
#include "support/interface.h"
#include "support/junction.h"
#include "support/line_relay.h"
#include "ui/list_view.h"
#include "ui/modal_boxes.h"

namespace maravel {
namespace {

using testing::ElementsAre;

constexpr std::uint32_t kTimeoutMs = 3000;

// What the processes of a test share: the layout, and notes that they leave for each other.
class Stage {
 public:
  Stage() { notes_.Write("Layout/Junction.mv2", junction_.Text()); }

  const Junction& Layout() const { return junction_; }
  bool Has(const std::string& name) const { return FileExists(notes_ / name); }
  std::string Read(const std::string& name) const { return notes_.Read(name); }
  void Note(const std::string& name, std::string_view text = {}) const {
    if (!WriteFileSafely(notes_ / name, text, Durability::Cached)) throw std::runtime_error("No note");
  }

 private:
  Junction junction_;
  TemporaryProgramDirectory notes_;
};

std::string Chat() {
  std::string text;
  for (const ChatLine& line : ChatLog()) text += line.text + '\n';
  return text;
}

std::string LeftLine(std::string_view name) { return Format("%s %s\n", name, LanguageTexts.HasLeft); }
std::string HoldLine(std::string_view name) {
  return Format("%s %s\n", name, LanguageTexts.HoldingUpSession);
}

// Ticks the network and steps the layout as the program's frames do, until the condition holds.
void RunUntil(const std::function<bool()>& condition) {
  const bool held = Eventually([&] {
    NetworkTick();
    if (ActiveSession) CurrentLayout->Step();
    return condition();
  });
  if (!held) throw std::runtime_error("Waited in vain");
}

int Frame() { return CurrentLayout->FrameCounter(); }

void Host(const Stage& stage, std::size_t members) {
  if (StartHost(0, 10, "Host", "Junction.mv2") != SessionResult::Open) throw std::runtime_error("No host");
  stage.Note("address", Format("127.0.0.1:%d", NetGetLocalPort()));
  RunUntil([&] { return SessionMembers().size() == members; });
  BroadcastStart();
}

// Through the address in that note.
void Join(const Stage& stage, const std::string& name, const std::string& address = "address") {
  RunUntil([&] { return stage.Has(address); });
  if (ConnectToHost(stage.Read(address), 0, name, "Junction.mv2") != SessionResult::Open)
    throw std::runtime_error("No join");
  RunUntil([] { return IsSessionStarted() && Frame() > 0; });
}

// The box that ended the session, and whether the layout that ran in it is still there.
std::string HowItEnded() {
  const auto* const box = dynamic_cast<CMessageBox*>(CurrentModalBox());
  const bool kept = !ActiveSession && Frame() > 30 && CurrentLayout->TrainGroups().size() == 3;
  return (box ? box->Text() : "no box") + (kept ? ", layout kept" : ", layout lost");
}

TEST(Departure, AGuestThatStopsAnsweringIsWaitedForThenDroppedAndToldWhenItComesBack) {
  const ScopedValue timeout(PeerTimeoutMs, kTimeoutMs);
  const Stage stage;
  ChildProcess stayer([&] {
    Join(stage, "Stayer");
    RunUntil([] { return SessionMembers().size() == 2; });
    const int dropped = Frame();
    RunUntil([&] { return Frame() > dropped + 30; });  // The run goes on.
    stage.Note("stayer", Chat());
    RunUntil([&] { return stage.Has("over"); });
  });
  ChildProcess stopper([&] {
    Join(stage, "Stopper");
    RunUntil([] { return !ActiveSession; });
    stage.Note("stopper", HowItEnded());
  });

  Host(stage, 3);
  RunUntil([] { return Frame() > 60; });
  stopper.Signal(SIGSTOP);
  const std::uint32_t stopped = GetMilliseconds();
  RunUntil([] { return SessionMembers().size() == 2; });
  EXPECT_GE(GetMilliseconds() - stopped, kTimeoutMs - 250);
  const int dropped = Frame();
  RunUntil([&] { return Frame() > dropped + 30; });
  stopper.Signal(SIGCONT);

  RunUntil([&] { return stage.Has("stayer") && stage.Has("stopper"); });
  for (const std::string& chat : {Chat(), stage.Read("stayer")}) {
    EXPECT_THAT(chat, testing::HasSubstr(HoldLine("Stopper") + LeftLine("Stopper")));
  }
  EXPECT_EQ(stage.Read("stopper"), LanguageTexts.DisconnectedByHost + ", layout kept");
  stage.Note("over");
  EXPECT_EQ(stayer.Wait(), 0) << stayer.Errors();
  EXPECT_EQ(stopper.Wait(), 0) << stopper.Errors();
}

// Every member notes what it shares at a frame that the host names, well after the break.
std::string StateAtCheck(const Stage& stage) {
  RunUntil([&] { return stage.Has("check"); });
  const int frame = std::stoi(stage.Read("check"));
  RunUntil([&] { return Frame() >= frame; });
  return Frame() == frame ? stage.Layout().SharedState() : "passed the frame";
}

// The other guest's line has a long round trip meanwhile, as between distant machines, yet the host answers
// it all along and is not to blame. The timeout leaves the others time to say who holds them up.
TEST(Departure, AGuestCutOffForMostOfTheTimeoutStaysAndTheRunGoesOnAtOnce) {
  constexpr std::uint32_t kCutTimeoutMs = 5000, kBreakMs = kCutTimeoutMs * 8 / 10, kSlowLineMs = 300;
  const ScopedValue timeout(PeerTimeoutMs, kCutTimeoutMs);
  const Stage stage;
  const auto guest = [&](const std::string& name) {
    Join(stage, name, name + ".address");
    stage.Layout().Group(name == "Cut" ? 1 : 2).targetSpeed = 40;
    const std::string state = StateAtCheck(stage);
    stage.Note(name + ".state", state);
    stage.Note(name + ".chat", Chat());
    RunUntil([&] { return stage.Has("over"); });
  };
  ChildProcess cut([&] { guest("Cut"); });
  ChildProcess other([&] { guest("Other"); });

  ASSERT_EQ(StartHost(0, 10, "Host", "Junction.mv2"), SessionResult::Open);
  LineRelay cutLine(NetGetLocalPort()), otherLine(NetGetLocalPort());
  stage.Note("Cut.address", Format("127.0.0.1:%d", cutLine.Port()));
  stage.Note("Other.address", Format("127.0.0.1:%d", otherLine.Port()));
  RunUntil([] { return SessionMembers().size() == 3; });
  BroadcastStart();
  stage.Layout().Group(0).targetSpeed = -30;
  RunUntil([] { return Frame() > 60; });

  cutLine.Cut(true);
  otherLine.Delay(kSlowLineMs);
  const std::uint32_t cutAt = GetMilliseconds();
  RunUntil([&] { return GetMilliseconds() - cutAt >= kBreakMs; });
  cutLine.Cut(false);
  otherLine.Delay(0);
  const std::uint32_t back = GetMilliseconds();
  const int held = Frame();
  RunUntil([&] { return Frame() > held + 1; });
  EXPECT_LE(GetMilliseconds() - back, 1000u);

  stage.Note("check", std::to_string(Frame() + 90));
  const std::string state = StateAtCheck(stage);
  EXPECT_EQ(SessionMembers().size(), 3u);
  RunUntil([&] { return stage.Has("Cut.chat") && stage.Has("Other.chat"); });
  for (const std::string& chat : {Chat(), stage.Read("Other.chat")}) {
    EXPECT_THAT(chat, testing::HasSubstr(HoldLine("Cut")));
    EXPECT_THAT(chat, testing::Not(testing::HasSubstr(HoldLine("Host"))));
    EXPECT_THAT(chat, testing::Not(testing::HasSubstr(HoldLine("Other"))));
    EXPECT_THAT(chat, testing::Not(testing::HasSubstr(LanguageTexts.HasLeft)));
  }
  // It heard nobody, and hears everybody through the host.
  EXPECT_THAT(stage.Read("Cut.chat"), testing::HasSubstr(HoldLine("Host")));
  EXPECT_THAT(stage.Read("Cut.chat"), testing::Not(testing::HasSubstr(LanguageTexts.HasLeft)));
  EXPECT_EQ(stage.Read("Cut.state"), state);
  EXPECT_EQ(stage.Read("Other.state"), state);
  stage.Note("over");
  EXPECT_EQ(cut.Wait(), 0) << cut.Errors();
  EXPECT_EQ(other.Wait(), 0) << other.Errors();
}

// Longer than the transport would once have waited, and well short of the timeout that the program uses.
TEST(Departure, AGuestThatStallsForSomeSecondsIsWaitedFor) {
  constexpr std::uint32_t kStallMs = 12'000;
  static_assert(kStallMs < kPeerTimeoutMs / 2);
  const Stage stage;
  ChildProcess staller([&] {
    Join(stage, "Staller");
    RunUntil([&] { return stage.Has("over"); });
    stage.Note("staller", ActiveSession ? "in the session" : HowItEnded());
  });

  Host(stage, 2);
  RunUntil([] { return Frame() > 60; });
  staller.Signal(SIGSTOP);
  const std::uint32_t stopped = GetMilliseconds();
  RunUntil([&] { return GetMilliseconds() - stopped > kStallMs; });
  staller.Signal(SIGCONT);
  const int held = Frame();
  RunUntil([&] { return Frame() > held + 30; });
  EXPECT_EQ(SessionMembers().size(), 2u);
  EXPECT_THAT(Chat(), testing::EndsWith(HoldLine("Staller")));

  stage.Note("over");
  // Should it have gone, the test says how, rather than wait for its note in vain.
  RunUntil([&] { return stage.Has("staller") || !staller.IsRunning(); });
  EXPECT_EQ(stage.Has("staller") ? stage.Read("staller") : "no note", "in the session");
  EXPECT_EQ(staller.Wait(), 0) << staller.Errors();
}

// Long enough that the guests are told who holds them up before they are told that the host is gone.
TEST(Departure, TheHostGoneEndsEveryGuestsSessionWithAMessageAndLeavesItsLayout) {
  constexpr std::uint32_t kHostTimeoutMs = 5000;
  const ScopedValue timeout(PeerTimeoutMs, kHostTimeoutMs);
  const Stage stage;
  ChildProcess host([&] {
    Host(stage, 3);
    RunUntil([] { return false; });
  });
  ChildProcess second([&] {
    Join(stage, "Second");
    std::string chat;
    RunUntil([&] { return chat = Chat(), !ActiveSession; });
    stage.Note("second", HowItEnded() + '\n' + chat);
  });

  Join(stage, "First");
  RunUntil([] { return Frame() > 60; });
  host.Signal(SIGKILL);
  const std::uint32_t killed = GetMilliseconds();
  EXPECT_EQ(host.Wait(), -1);
  std::string chat;
  RunUntil([&] { return chat = Chat(), !ActiveSession; });
  const std::uint32_t told = GetMilliseconds() - killed;
  EXPECT_GE(told, kHostTimeoutMs - 250);
  EXPECT_LE(told, kHostTimeoutMs + 750);
  RunUntil([&] { return stage.Has("second"); });
  // Everything passes the host, so the other guest is late too; but only the host is to blame.
  for (const std::string& guest : {HowItEnded() + '\n' + chat, stage.Read("second")}) {
    EXPECT_THAT(guest, testing::StartsWith(LanguageTexts.HostLost + ", layout kept\n"));
    EXPECT_THAT(guest, testing::EndsWith(HoldLine("Host")));
  }
  EXPECT_EQ(second.Wait(), 0) << second.Errors();
}

// The first guest takes the offer and stands still, so that the layout is still on its way when it is killed.
TEST(Departure, AGuestKilledWhileTheLayoutIsSentToItFreesTheQueue) {
  const ScopedValue timeout(PeerTimeoutMs, kTimeoutMs);
  const TemporaryProgramDirectory directory;
  directory.Write("Layout/Big.mv2", std::string(4 << 20, 'x'));
  const auto guest = [&](const std::string& name) {
    const auto port = static_cast<std::uint16_t>(std::stoi(directory.Read("port")));
    auto transport = JoinTransport(kApplicationGuid, {{127, 0, 0, 1}, port}, 0);
    const auto send = [&](const Message& message) {
      const PlayerId to = std::holds_alternative<MsgJoin>(message) ? kAllPlayers : kHostPlayer;
      transport->Send(to, EncodeMessage(transport->LocalId(), message));
    };
    send(MsgJoin{.name = name});
    send(MsgLayoutRequest{});
    return transport;
  };
  const auto hears = [](Transport& transport, const auto& isIt) {
    return Eventually([&] {
      NetworkTick();
      return std::ranges::any_of(transport.Receive(), [&](const ReceivedMessage& received) {
        const auto message = DecodeMessage(received.sender, received.bytes);
        return message && std::visit(isIt, *message);
      });
    });
  };
  const auto isOffer = []<class Body>(const Body&) { return std::is_same_v<Body, MsgTransferOffer>; };

  ChildProcess killed([&] {
    Eventually([&] { return FileExists(directory / "port"); });
    const auto transport = guest("Killed");
    if (!hears(*transport, isOffer)) throw std::runtime_error("No offer");
    transport->Send(kHostPlayer,
                    EncodeMessage(transport->LocalId(), MsgTransferAccept{kLayoutTransferId, 1}));
    std::raise(SIGSTOP);
  });

  InterfaceRig screen;
  CListView states;
  states.Create(0, 0, 200, 200, nullptr, {"Name", "State"});
  const auto listed = [&] {
    FillMemberList(states);
    std::vector<std::string> rows;
    while (const CListViewItem* const row = states.GetItem(std::ssize(rows))) {
      rows.push_back(row->Text() + ": " + row->columns.at(1));
    }
    return rows;
  };
  SessionShell.loadLayout = [](const SessionLayout&) { return true; };
  ASSERT_EQ(StartHost(0, 10, "Host", "Big.mv2"), SessionResult::Open);
  directory.Write("port", std::to_string(NetGetLocalPort()));
  ASSERT_TRUE(Eventually([&] {
    NetworkTick();
    return listed().size() == 2 && listed()[1].starts_with("Killed: " + LanguageTexts.Sending);
  }));
  const auto next = guest("Next");
  // Its join and its request may come in different frames.
  ASSERT_TRUE(Eventually([&] {
    NetworkTick();
    return listed().size() == 3 && listed()[2] == "Next: " + LanguageTexts.WaitingTransfer;
  }));

  killed.Signal(SIGKILL);
  EXPECT_EQ(killed.Wait(), -1);
  EXPECT_TRUE(hears(*next, isOffer));
  EXPECT_THAT(listed(), ElementsAre("Host: " + LanguageTexts.Host, "Next: " + LanguageTexts.Sending + " 0%"));
  EXPECT_THAT(Chat(), testing::HasSubstr(LeftLine("Killed")));
  EndSession();
  SessionShell = {};
}

}  // namespace
}  // namespace maravel
