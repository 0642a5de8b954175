/*
 * Runs the file panel, where layouts are opened, saved, renamed and deleted and sessions are
 * begun. Buttons, list and popup menu lead to the Request functions and Save, which ask the user
 * where something could be lost and act when the answer comes. ReadSettings chooses the layout
 * that a run starts with, and WriteSettings stores the name for the next. Commands that would
 * replace the open layout are wrapped in UnlessInSession, and a layout that a session sends comes
 * in through LoadSessionLayout instead.
 */
#include "shell/file_mode.h"

#include <utility>

#include "foundation/core/command_line.h"
#include "foundation/core/log.h"
#include "foundation/core/text.h"
#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "foundation/device/main_window.h"
#include "layout/layout_file.h"
#include "layout/lockstep.h"
#include "network/session_control.h"
#include "shell/config_file.h"
#include "shell/layout_file_list.h"
#include "shell/mode_bar.h"
#include "shell/open_layout.h"
#include "shell/settings_page.h"
#include "shell/undo_ring.h"
#include "ui/modal_boxes.h"
#include "ui/skin_style.h"

namespace maravel {
namespace {

constexpr int kMaxNoteLength = 64, kMaxFileNameLength = 64;
constexpr std::string_view kSampleFile = "Sample.mv2";

// In a session all members must keep the same layout.
CCommand UnlessInSession(CCommand command) {
  // The test is made when the command runs, not when it is wrapped. That is why the answers to the
  // question boxes are wrapped too: a session may have begun while the box was open.
  return [command = std::move(command)] { ActiveSession ? PlaySkinSound(SkinSound::Error) : command(); };
}

// A download may arrive in any mode, and a box that is open then asks about the old layout.
bool LoadSessionLayout(const SessionLayout& layout) {
  ClearModalQueue();
  const std::optional<LayoutFault> fault = TryReplaceLayout(layout.text, StandIns::Refused, layout.fileName);
  CurrentMode->MakeCurrent();
  if (fault) {
    // The first line of its explanation is the title; a parse error's is the file's label.
    const std::string explanation = Explain(*fault);
    // A view into the explanation, which therefore has to be kept in a variable of its own until
    // the box has been queued.
    const std::string_view title = std::string_view(explanation).substr(0, explanation.find('\n'));
    const std::string under =
        fault->parseError.empty() ? explanation.substr(title.size() + 1) : ExplainUnder(*fault);
    ShowMessage(under, title);
  } else {
    // The undo steps belong to the layout that was replaced. After a fault they are kept.
    ResetUndo();
  }
  return !fault;
}

// Asks for the keys in the order in which WriteSessionSettings puts them out; change the two
// together.
void ReadSessionSettings(DataReader& in, SessionSettings& session) {
  in.ReadArray("LastJoinedHostIP", session.lastJoinedHostIp);
  in.Read("LastJoinedHostPort", session.lastJoinedHostPort);
  in.Read("LastJoinedLocalPort", session.lastJoinedLocalPort);
  in.Read("LastCreatedHostPort", session.lastCreatedHostPort);
  session.lastScreenName = in.Require<FreeText>("LastScreenName").text;
}

void WriteSessionSettings(DataWriter& out, const SessionSettings& session) {
  out.WriteList("LastJoinedHostIP", session.lastJoinedHostIp);
  out.Write("LastJoinedHostPort", session.lastJoinedHostPort);
  out.Write("LastJoinedLocalPort", session.lastJoinedLocalPort);
  out.Write("LastCreatedHostPort", session.lastCreatedHostPort);
  out.Write("LastScreenName", session.lastScreenName);
}

}  // namespace

CFileMode::CFileMode() {
  EnsureDirectory(LayoutDirectory());
  // What saves killed before their rename left; a later save would remove them too.
  for (const Path& directory : {ProgramDirectory, LayoutDirectory()}) RemoveWriteLeftovers(directory);
  InitUndo();
  CreateWindow();
  session_.Create(root_);
  // Lets the session code hand over a downloaded layout and leave the panel at the start of a
  // session. The destructor takes both functions back.
  SessionShell = {.loadLayout = LoadSessionLayout, .onStart = ReturnToNeutral};
}

CFileMode::~CFileMode() { SessionShell = {}; }

void CFileMode::CreateWindow() {
  const LanguageTable& texts = LanguageTexts;
  const Rect place = PanelPlace();
  window_.Create(place.x, place.y, place.width, place.height, texts.File, &root_, true);
  // The least width just holds the row of five buttons: the last begins at 16 + 4 * 88 = 368, ends
  // at 448 and leaves a margin of 16. The least height leaves 224 - 144 = 80 for the list.
  window_.SetSizeLimits(464, 224, ScreenWidth, ScreenHeight, [this](int w, int h) { OnWindowResize(w, h); });
  window_.closeBox.onClick = ReturnToNeutral;

  // Widths of 0 here and below are filled in by OnWindowResize, which is called at the end.
  fileName_.Create(16, 32, 0, kRowHeight, "", &window_, HAlign::Left, VAlign::Center);
  descriptionLabel_.Create(16, 56, 32, kRowHeight, texts.Description, &window_, HAlign::Left, VAlign::Center);
  description_.Create(48, 56, 0, kRowHeight, "", &window_, kMaxNoteLength);

  int x = 16;
  const auto addButton = [&](CPushButton& button, std::string_view text, CCommand command) {
    // Takes the present x and moves it on by a button of 80 and a gap of 8: 16, 104, 192 and so
    // on.
    button.Create(std::exchange(x, x + 88), 80, 80, kRowHeight, text, &window_, std::move(command));
  };
  addButton(new_, texts.NewFile, [this] { RequestNew(); });
  addButton(open_, texts.Open, [this] {
    // Without a selected row the button does nothing.
    if (const CListViewItem* const row = files_.SelectedItem()) RequestOpen(row->Text());
  });
  addButton(overwrite_, texts.Overwrite, [this] { SaveToSelected(); });
  addButton(saveAs_, texts.SaveAs, [this] { AskForName(); });
  addButton(download_, texts.Download, UnlessInSession([this] { session_.AskToJoin({}); }));

  files_.CreateIconList(16, 104, place.width - 32, place.height - 144, &window_,
                        {texts.FileName, texts.Date, texts.Description}, {.renamable = true},
                        [this](CListViewItem* row) { return BuildFilePopup(row); });
  files_.SetColumnWidth(0, 128);
  files_.SetColumnWidth(1, 160);
  // The wrapper is made and called on the spot, so capturing the name by reference is sound here,
  // unlike in the commands that are kept for later.
  files_.onOpen = [this](const std::string& name) { UnlessInSession([&] { RequestOpen(name); })(); };

  autoLoad_.Create(16, 0, 0, kRowHeight, texts.AutoReload, &window_);
  OnWindowResize(place.width, place.height);
}

void CFileMode::OnWindowResize(int w, int h) {
  fileName_.SetSize(w - 32, kRowHeight);
  description_.SetSize(w - 64, kRowHeight);
  // The list begins at 104 and so ends at h - 40, which leaves 8 above the check box at h - 32.
  files_.SetSize(w - 32, h - 144);
  autoLoad_.y = h - 32;
  autoLoad_.SetSize(w - 32, kRowHeight);
}

CPopupMenu* CFileMode::BuildFilePopup(CListViewItem* row) {
  if (!row) return nullptr;
  // Copied, because the commands run later, when the list may have been refreshed and the row be
  // gone.
  const std::string name = row->Text();
  popup_.Clear();
  popup_.AddItem(LanguageTexts.Open, UnlessInSession([this, name] { RequestOpen(name); }));
  // Overwriting and deleting stay possible in a session, since neither replaces the layout that is
  // open.
  popup_.AddItem(LanguageTexts.Overwrite, [this, name] { RequestSave(name); });
  popup_.AddItem(LanguageTexts.Delete, [this, name] { RequestDelete(name); });
  popup_.AddItem(LanguageTexts.ChangeName, files_.RenameCommand());
  popup_.AddSeparator();
  popup_.AddItem(LanguageTexts.CreateSession, UnlessInSession([this, name] { session_.AskToHost(name); }));
  popup_.AddItem(LanguageTexts.JoinSession, UnlessInSession([this, name] { session_.AskToJoin(name); }));
  return &popup_;
}

void CFileMode::ReadSettings(DataReader* in) {
  // Without a reader, as when there is no Config.txt, the sample is opened.
  std::string lastFile(kSampleFile);
  autoLoad_.checked = true;
  RememberedSession = {};
  if (in) {
    in->Begin("FileMode");
    in->Read("AutoLoad", autoLoad_.checked);
    lastFile = in->Require<FreeText>("LastFile").text;
    // Older files lack these keys; the remembered session then stays empty.
    if (ConfigVersion >= 2.1f) ReadSessionSettings(*in, RememberedSession);
    in->End();
  }
  // Config.txt is edited by hand too. A name that reaches out of the Layout directory is no layout of ours.
  const bool isLayout = IsLayoutFileName(lastFile);
  // An empty name is no fault: it is what WriteSettings stores when the layout had no file.
  if (!isLayout && !lastFile.empty()) Log("LastFile \"%s\" is not a layout file name.\n", lastFile);
  unopenedLastFile_.clear();
  if (!autoLoad_.checked || !isLayout) return StartNewLayout();
  // A file that would not open is remembered, so that WriteSettings stores its name again and the
  // next run can have another try.
  if (!OpenLastLayout(lastFile)) unopenedLastFile_ = lastFile;
}

void CFileMode::WriteSettings(DataWriter& out) {
  out.Begin("FileMode");
  out.Write("AutoLoad", autoLoad_.checked);
  out.Write("LastFile", LastFile());
  WriteSessionSettings(out, RememberedSession);
  out.End();
}

void CFileMode::OnActivate() {
  // Has to happen before the next OnFrame, which copies the field into the layout; otherwise the
  // note of an earlier layout would replace this one's.
  description_.SetText(CurrentLayout->info.note);
  files_.Refresh();
  ShowState();
  if (ActiveSession) {
    session_.FocusMembers();
  } else {
    files_.Activate(false);
  }
}

void CFileMode::OnFrame() {
  root_.ProcessInput();
  CurrentLayout->info.note = description_.GetText();
  ShowState();
}

// Forgets the unopened file as soon as the open layout has a name. Say A.mv2 failed to open and
// the user opens B.mv2, then starts a new layout: the result is empty, not A.mv2.
const std::string& CFileMode::LastFile() {
  if (!CurrentLayout->fileName.empty()) unopenedLastFile_.clear();
  return CurrentLayout->fileName.empty() ? unopenedLastFile_ : CurrentLayout->fileName;
}

void CFileMode::ShowState() {
  // Called for its effect alone. Done in every frame, it notices a name even if the layout loses
  // it again before the settings are written.
  LastFile();
  const std::string& name = CurrentLayout->fileName;
  fileName_.caption = name.empty() ? Format("%s: %s", LanguageTexts.FileName, LanguageTexts.NotSaved)
                                   : Format("%s: \"%s\"", LanguageTexts.FileName, name);
  new_.enabled = open_.enabled = download_.enabled = !ActiveSession;
  session_.Update();
}

void CFileMode::RequestNew() {
  AskYesNo(LanguageTexts.NewFileCfmMessage, LanguageTexts.NewFile, false, UnlessInSession([] {
             ResetUndo();
             StartNewLayout();
             ReturnToNeutral();
           }));
}

void CFileMode::RequestOpen(const std::string& fileName) {
  AskYesNo(LanguageTexts.FileOpenCfmMessage, fileName, false, UnlessInSession([fileName] {
             // A failed opening leaves the undo steps and the panel as they were.
             if (!OpenLayoutFile(fileName)) return;
             ResetUndo();
             ReturnToNeutral();
           }));
}

void CFileMode::RequestDelete(const std::string& fileName) {
  AskYesNo(LanguageTexts.DeleteCfmMessage, fileName, false, [this, fileName] {
    // Otherwise the next run would look for a file that the user has deleted. Case is ignored in
    // comparing the names, as Windows does with file names.
    if (files_.Delete(fileName) && EqualsNoCase(fileName, unopenedLastFile_)) unopenedLastFile_.clear();
  });
}

void CFileMode::SaveToSelected() {
  const CListViewItem* const row = files_.SelectedItem();
  // The selected row comes before the open layout's own file; with neither, the user is asked for
  // a name.
  const std::string target = row ? row->Text() : CurrentLayout->fileName;
  if (target.empty()) return AskForName();
  // Only the file that is open is overwritten without a question. With A.mv2 open and B.mv2
  // selected, Save finds that B.mv2 exists and asks.
  Save(target, IsOpenLayoutFile(target));
}

void CFileMode::AskForName() {
  const std::string& name = CurrentLayout->fileName;
  AskText(LanguageTexts.FileNameInquireMessage_NoExt,
          name.empty() ? LanguageTexts.SaveNew : LanguageTexts.SaveAs, name, kMaxFileNameLength,
          [this](const std::string& typed) {
            // The extension is added first, so that the check and any error box deal with the full
            // file name.
            const std::string fileName = EnsureExtension(typed, kLayoutExtension);
            if (!IsLayoutFileName(fileName))
              return ShowFileError(LanguageTexts.CannotOpen_CheckFileName, fileName);
            RequestSave(fileName);
          });
}

void CFileMode::RequestSave(const std::string& fileName) { Save(fileName, false); }

// Works in up to two rounds. The first, without leave to overwrite, may come back with Exists; the
// user's yes then calls it again with leave, so the question cannot repeat. The list is refreshed
// only after a file was written.
void CFileMode::Save(const std::string& fileName, bool overwrite) {
  const SaveResult result =
      SaveLayout(*CurrentLayout, LayoutDirectory(), fileName, {.overwrite = overwrite, .rememberName = true});
  if (result == SaveResult::Written) files_.Refresh();
  if (result == SaveResult::Exists) {
    AskYesNo(LanguageTexts.OverwriteCfmMessage, fileName, false, [this, fileName] { Save(fileName, true); });
  }
}

}  // namespace maravel
