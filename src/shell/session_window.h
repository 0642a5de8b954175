// The network half of the file panel: the boxes that host or join a session, and the window that lists its
// members for as long as it lasts.
#pragma once

#include "ui/labels.h"
#include "ui/list_view.h"
#include "ui/window.h"

namespace maravel {

class CInputBox;
enum class SessionResult;

class CSessionWindow final : public CWindow {
 public:
  void Create(CControl& root);

  // Both name a file of the Layout directory. Joining without one downloads the host's layout.
  void AskToHost(const std::string& fileName);
  void AskToJoin(const std::string& fileName);

  // Every frame. The window shows exactly while a session runs.
  void Update();
  void FocusMembers() { members_.Activate(false); }

 private:
  void OnResize(int width, int height);
  void Host(const CInputBox& box, const std::string& fileName);
  void Join(const CInputBox& box, const std::string& fileName);
  void Report(SessionResult result, std::string_view failure, std::string_view fileName);
  void AskToRemoveMember();

  CLabel status_;
  CPushButton closeEntry_, deleteMember_, disconnect_;
  CListView members_;
  bool hosting_ = false;
};

}  // namespace maravel
