// The whole program on an empty layout, for the tests of the modes that build and edit it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/data/language.h"
#include "layout/layout.h"
#include "layout/layout_file.h"
#include "layout/scene/scene.h"
#include "plugin/world.h"
#include "shell/scene_mode.h"
#include "support/modeller.h"
#include "support/scripted_input.h"
#include "ui/edit_ctrl.h"
#include "ui/window.h"

namespace maravel {

class EditorTest : public testing::Test, public Modeller {
 protected:
  static constexpr float kRailTop = 0.65f;  // Over the ground.

  EditorTest() { Start(); }
  void TearDown() override { EXPECT_EQ(FindLinkFault(), ""); }

  void View(Vector3 focus, float distance) {
    GetCamera()->focus = focus;
    GetCamera()->dist = distance;
    Frame();
  }

  void ClickWorldWith(Key modifier, Vector3 point) {
    script::KeyDown(modifier);
    ClickWorld(point);
    script::KeyUp(modifier);
    Frame();
  }

  // Selects whatever the open part of the screen shows.
  void DragOverAll() { Drag({20, 60}, {560, 320}); }

  void Undo() { Tap(Key::LeftCtrl, Key::Z); }
  void Redo() { Tap(Key::LeftCtrl, Key::Y); }
  void ClickCloseBox(std::string_view title) { Click(dynamic_cast<CWindow&>(*Find(title)).closeBox); }

  // Row by row.
  std::vector<CEditCtrl*> Fields() const {
    std::vector<CEditCtrl*> fields = All<CEditCtrl>();
    std::ranges::sort(fields, {}, [](const CEditCtrl* field) {
      return std::pair(field->GetScreenPos().y, field->GetScreenPos().x);
    });
    return fields;
  }

  static float TrackLength() {
    float length = 0;
    for (const CRailWay& way : Track().RailWays()) length += way.GetLength();
    return length;
  }

  static auto ConnectorsWith(int links) {
    return std::ranges::count_if(Track().Connectors(),
                                 [=](const CRailConnector& c) { return c.LinkCount() == links; });
  }
};

}  // namespace maravel
