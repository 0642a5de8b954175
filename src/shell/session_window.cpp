/*
 * Asks for what a network session needs, opens it, and then shows its state and members until it
 * ends. AskToHost and AskToJoin put up an input box whose OK command calls Host or Join. These
 * check the numbers, call the session code and hand its result to Report, which brings up the
 * window or tells the reason of a failure. From then on Update follows ActiveSession. hosting_
 * must be set before Report, because Update reads it to choose the caption and to enable the
 * buttons meant for a host.
 */
#include "shell/session_window.h"

#include "foundation/core/format.h"
#include "foundation/core/text.h"
#include "foundation/device/main_window.h"
#include "layout/layout_file.h"
#include "layout/lockstep.h"
#include "network/session_control.h"
#include "shell/mode_bar.h"
#include "shell/open_layout.h"
#include "shell/settings_page.h"
#include "ui/modal_boxes.h"
#include "ui/skin_style.h"

namespace maravel {
namespace {

constexpr int kMaxPort = 65535;
// The address row has room for four numbers of three digits with three dots, a colon and a port of
// five digits: 15 + 1 + 5 = 21.
constexpr int kPortLength = 5, kIntervalLength = 4, kAddressLength = 21, kNameLength = 32;

// Whatever follows the digits is ignored.
std::optional<int> NumberBetween(const std::string& text, int least, int most) {
  // For a port, "80x" gives 80, while "70000" fits into five characters but is over the limit and
  // gives nothing.
  const std::optional<int> number = LeadingInteger(text);
  return number && *number >= least && *number <= most ? number : std::nullopt;
}

void ShowNetworkError(std::string_view text) { ShowMessage(text, LanguageTexts.NetworkError); }

void Confirm(std::string_view question, CCommand onYes) {
  AskYesNo(question, LanguageTexts.Confirmation, false, std::move(onYes));
}

// The callers' rows are 0 and 1 and the name is row 2, which is how Host and Join read them back.
// The queue takes over the box; the reference is returned so that the caller can set its
// okCommand.
CInputBox& AskWithScreenName(std::string_view title, InputRow first, InputRow second) {
  const std::array rows{std::move(first), std::move(second),
                        InputRow{LanguageTexts.ScreenName, RememberedSession.lastScreenName, kNameLength}};
  return QueueModalWindow(std::make_unique<CInputBox>(title, rows));
}

void StartSimulation() {
  BroadcastStart();
  ReturnToNeutral();
}

}  // namespace

void CSessionWindow::Create(CControl& root) {
  const LanguageTable& texts = LanguageTexts;
  const Rect place = PanelPlace(1);
  CWindow::Create(place.x, place.y, 384, 256, texts.Network, &root, true);
  SetSizeLimits(288, 160, ScreenWidth, ScreenHeight,
                [this](int width, int height) { OnResize(width, height); });
  closeBox.onClick = ReturnToNeutral;
  shown = false;

  status_.Create(16, 32, w - 32, kRowHeight, "", this, HAlign::Left, VAlign::Center);
  closeEntry_.Create(16, 56, 80, kRowHeight, texts.CloseEntry, this,
                     [] { Confirm(LanguageTexts.CloseEntryCfmMessage, StartSimulation); });
  deleteMember_.Create(104, 56, 80, kRowHeight, texts.DeleteMember, this, [this] { AskToRemoveMember(); });
  disconnect_.Create(192, 56, 80, kRowHeight, texts.Disconnect, this,
                     [] { Confirm(LanguageTexts.DisconnectCfmMessage, RequestSessionEnd); });
  // The list takes what is left below the buttons with a margin of 16, at first 256 - 96 = 160
  // high. OnResize repeats these sums, so change both together.
  members_.Create(16, 80, w - 32, h - 96, this, {texts.ScreenName, texts.State});
}

void CSessionWindow::OnResize(int width, int height) {
  status_.SetSize(width - 32, kRowHeight);
  members_.SetSize(width - 32, height - 96);
}

void CSessionWindow::AskToHost(const std::string& fileName) {
  CInputBox& box = AskWithScreenName(
      LanguageTexts.CreateSession,
      {LanguageTexts.HostPort, std::to_string(RememberedSession.lastCreatedHostPort), kPortLength},
      {Format("%s (%d-%d)", LanguageTexts.SyncInterval, kMinSyncInterval, kMaxSyncInterval),
       std::to_string(kDefaultSyncInterval), kIntervalLength});
  // The answer comes later, so the file name is copied into the command. The box can be held by
  // reference because the command belongs to that same box.
  box.okCommand = [this, &box, fileName] { Host(box, fileName); };
}

void CSessionWindow::AskToJoin(const std::string& fileName) {
  const auto [a, b, c, d] = RememberedSession.lastJoinedHostIp;
  CInputBox& box = AskWithScreenName(
      LanguageTexts.JoinSession,
      {Format("[%s %s]:[%s]", LanguageTexts.Host, LanguageTexts.IPAddress, LanguageTexts.HostPort),
       Format("%d.%d.%d.%d:%d", a, b, c, d, RememberedSession.lastJoinedHostPort), kAddressLength},
      {LanguageTexts.LocalPort, std::to_string(RememberedSession.lastJoinedLocalPort), kPortLength});
  box.okCommand = [this, &box, fileName] { Join(box, fileName); };
}

void CSessionWindow::Host(const CInputBox& box, const std::string& fileName) {
  const std::optional<int> port = NumberBetween(box.GetText(0), 0, kMaxPort);
  if (!port) return ShowNetworkError(LanguageTexts.InvalidHostPort);
  const std::optional<int> interval = NumberBetween(box.GetText(1), kMinSyncInterval, kMaxSyncInterval);
  if (!interval) return ShowNetworkError(LanguageTexts.InvalidSyncInterval);
  hosting_ = true;
  Report(StartHost(*port, *interval, box.GetText(2), fileName), LanguageTexts.FailedCreateSession, fileName);
}

void CSessionWindow::Join(const CInputBox& box, const std::string& fileName) {
  // The rows stand in another order than in Host: the address is 0 and the port 1. The address is
  // passed on unchecked, and a malformed one comes back as InvalidAddress.
  const std::optional<int> port = NumberBetween(box.GetText(1), 0, kMaxPort);
  if (!port) return ShowNetworkError(LanguageTexts.InvalidLocalPort);
  hosting_ = false;
  Report(ConnectToHost(box.GetText(0), *port, box.GetText(2), fileName), LanguageTexts.FailedJoinSession,
         fileName);
}

void CSessionWindow::Report(SessionResult result, std::string_view failure, std::string_view fileName) {
  switch (result) {
    case SessionResult::Open: Update(); return FocusMembers();
    case SessionResult::EmptyName: return ShowNetworkError(LanguageTexts.ScreenNameEmpty);
    case SessionResult::InvalidAddress: return ShowNetworkError(LanguageTexts.InvalidAddressFormat);
    case SessionResult::CannotOpenFile:  // Read again for the reason, which the session does not keep.
      // When this second reading succeeds there is no reason to show, and the general message
      // takes its place.
      if (ReadLayoutOrExplain(std::string(fileName))) ShowFileError(LanguageTexts.CannotOpenFile, fileName);
      return;
    case SessionResult::LayoutRefused: return;
    case SessionResult::LocalPortTaken:
      return ShowNetworkError(Format(LanguageTexts.LocalPortTaken, RememberedSession.lastJoinedLocalPort));
    case SessionResult::AlreadyOpen:
    case SessionResult::Failed: return ShowNetworkError(failure);
  }
}

void CSessionWindow::AskToRemoveMember() {
  constexpr int kHostRow = 0;
  // Stops at the host's own row and at a negative index alike.
  if (members_.GetSelected() <= kHostRow) return PlaySkinSound(SkinSound::Error);
  // The member is fixed when the question is put. Update refills the list while the box waits, so
  // the selected row could be another one by the time of the answer.
  Confirm(LanguageTexts.DeleteMemberCfmMessage,
          [member = members_.SelectedData<PlayerId>()] { KickMember(member); });
}

void CSessionWindow::Update() {
  shown = ActiveSession != nullptr;
  if (!shown) return;
  closeEntry_.enabled = hosting_ && !IsSessionStarted();
  deleteMember_.enabled = hosting_;
  FillMemberList(members_);
  // While a layout is coming in, its progress takes the place of the session's state.
  if (const std::optional<int> percent = IncomingTransferPercent()) {
    status_.caption = Format("%s %d%%", LanguageTexts.ReceivingLayoutData, *percent);
  } else {
    status_.caption = hosting_ ? LanguageTexts.CreatedSession : LanguageTexts.JoinedSession;
  }
}

}  // namespace maravel
