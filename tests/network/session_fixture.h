// For the tests of sessions that need no layout: a shell that notes what it is asked to do.
#pragma once

#include <gmock/gmock.h>

#include "network/chat_log.h"
#include "network/session_control.h"
#include "support/interface.h"
#include "ui/list_view.h"
#include "ui/modal_boxes.h"

namespace maravel {

class SessionFixture : public testing::Test {
 protected:
  SessionFixture() {
    SessionShell.loadLayout = [this](const SessionLayout& layout) {
      loads.push_back(layout);
      return loadsSucceed;
    };
    SessionShell.onStart = [this] { ++starts; };
    memberList.Create(0, 0, 200, 200, nullptr, {"Name", "State"});
  }

  ~SessionFixture() override {
    EndSession();
    SessionShell = {};
  }

  static std::vector<std::string> ChatTexts() {
    std::vector<std::string> texts;
    for (const ChatLine& line : ChatLog()) texts.push_back(line.text);
    return texts;
  }

  // Those of all boxes that are open, which it closes.
  static std::vector<std::string> TakeBoxTexts() {
    std::vector<std::string> texts;
    while (const auto* const box = dynamic_cast<CMessageBox*>(CurrentModalBox())) {
      texts.push_back(box->Text());
      CloseModalWindow(box);
    }
    return texts;
  }

  std::vector<std::string> ListedStates() const {
    std::vector<std::string> states;
    while (const auto* const row = memberList.GetItem(std::ssize(states))) states.push_back(row->columns[1]);
    return states;
  }

  InterfaceRig screen;
  CListView memberList;
  std::vector<SessionLayout> loads;
  bool loadsSucceed = true;
  int starts = 0;
};

}  // namespace maravel
