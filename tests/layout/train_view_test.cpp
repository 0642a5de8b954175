// Trains on the screen: drawn, picked, split with the pointer, seen from the cab, and lined up in the editor.
#include <gtest/gtest.h>

#include "foundation/data/language.h"
#include "foundation/draw/view.h"
#include "plugin/world.h"
#include "plugintypes/train/train_plugin.h"
#include "support/interface.h"
#include "support/train_rig.h"
#include "ui/list_view.h"
#include "ui/plugin_tree.h"
#include "ui/pointer.h"

namespace maravel {
namespace {

class TrainViewTest : public testing::Test {
 protected:
  // Three cars stand at the platform from z = 30 to -30, and are seen from beyond the other track.
  TrainViewTest() {
    TrainRig::SetTimetable(rig.AddStation({}), {TrainRig::Stay(600)});
    rig.Lay({{2, -50}, {2, -300}});
    rig.Lay({{2, 50}, {2, 100}, {100, 300}});
    rig.Put(train, {2, -100}, {0, 1}, StartDirection::Forward);
    rig.StepUntil([&] { return train.State() == TrainState::DoorsOpen; });
    rig.Step(100);
    CurrentScene->RebuildModels();
    CurrentScene->Camera().Reset(-0.5f, 0.08f, 70);
    // Reset also puts the focus back to the origin, so the focus has to be set after it.
    CurrentScene->Camera().focus = {2, 2, 0};
  }

  // The eye is moved after UpdateView, so that a view from the cab replaces the scene camera's,
  // and the pixels are read before EndFrame closes the frame.
  Image Picture(
      std::string_view name, const std::function<void()>& moveEye = [] {}) {
    CurrentScene->Camera().UpdateView(PreviewLight::No);
    moveEye();
    CurrentLayout->Draw(false);
    train.DrawStatus();
    SaveFrame(name);
    const Image image = ReadFrame();
    EndFrame();
    return image;
  }

  InterfaceRig screen{{1024, 640}};
  TrainRig rig;
  // This refers into the rig, which must therefore be declared before it.
  CTrainGroup& train = rig.AddTrain(3);
};

TEST_F(TrainViewTest, ThePointerPicksACarAndSplitsAtTheMarkedCoupling) {
  constexpr Color kMark = 0xFF00FFFF;
  EXPECT_EQ(CountPixels(Picture("train_at_platform"), kMark), 0);
  const ScreenPosition car = WorldToScreen(train.Cars()[2]->pos + kAxisY);
  SetPickRegion(PickKind::Nearest, {car.x, car.y}, {});
  EXPECT_TRUE(train.Pick());
  EXPECT_EQ(PickQuery.bestInstance, train.Cars()[2].get());

  // The cars are 20 long and reach from z = 30 to -30, so they meet at 10 and -10. A split at -10
  // parts the third car from the first two, which leaves two in this train.
  const ScreenPosition coupling = WorldToScreen({2, 0.65f, -10});
  // The pointer is placed after the last Deliver, so that no delivered message moves it again
  // before HandleInput reads it. It stands 20 pixels beside the coupling, which must still be
  // found.
  const auto gesture = [&](bool click) {
    script::KeyDown(Key::LeftCtrl);
    script::KeyDown(Key::LeftShift);
    script::Deliver();
    if (click) script::Click();
    script::Deliver();
    Pointer.position = {ToInt(coupling.x) + 20, ToInt(coupling.y)};
    train.HandleInput();
  };
  gesture(false);
  EXPECT_GT(CountPixels(Picture("train_split_mark"), kMark), 0);
  gesture(true);
  EXPECT_EQ(train.CarCount(), 3);  // Only under manual control.
  CurrentSimulation.manualControl = true;
  rig.Step(1);
  gesture(true);
  EXPECT_EQ(train.CarCount(), 2);
}

TEST_F(TrainViewTest, TheMouseMovesTheEyeInTheCab) {
  Picture("train_cab", [&] { train.HandleCabCamera(); });
  const Vector3 seat = GetViewEye();
  // The movement is set by hand once the press is delivered, and the release is delivered too, so
  // that the next drag starts with no button held.
  const auto drag = [&](MouseButton button, Point by) {
    script::ButtonDown(button);
    script::Deliver();
    Pointer.movement = by;
    train.HandleCabCamera();
    script::ButtonUp(button);
    script::Deliver();
  };
  drag(MouseButton::Left, {100, -200});
  // A pixel moves the eye by 0.005: 100 pixels give 0.5 sideways and 200 give 1 along the other
  // axis.
  EXPECT_NEAR(GetViewEye().x - seat.x, 0.5, 0.01);
  EXPECT_NEAR(Distance(GetViewEye(), seat), std::hypot(0.5, 1), 0.01);
  drag(MouseButton::Right, {9000, 0});
  // The turn has a limit, which 9000 pixels far exceed: the view ends up pointing 2 sideways for
  // each 1 ahead, so x is 2 / sqrt(5), about 0.894.
  EXPECT_NEAR(GetViewForward().x, 2 / std::sqrt(5), 0.01);

  for (const Key key : {Key::Home, Key::End}) {
    script::Tap(key);
    script::Deliver();
    train.HandleCabCamera();
  }
  EXPECT_LT(Distance(GetViewEye(), seat), 0.001);
  EXPECT_NEAR(GetViewForward().x, 0, 0.01);
}

TEST_F(TrainViewTest, TheEditorGlidesToTheSelectedCar) {
  CListView list;
  list.Create(0, 0, 240, 128, &screen.root, {"Train", "Invert"});
  CPluginTree tree;
  train.Stop();
  train.AddCar(TrainRig::TrainPlugin("Linnet01"), false);
  train.FillCarListView(list);
  EXPECT_EQ(list.GetItem(2)->columns, (std::vector{TrainRig::Kestrel().PluginName(), LanguageTexts.Yes}));

  list.Select(2);
  EXPECT_EQ(train.SelectCar(list, tree), train.Cars()[2].get());
  for (int frame = 0; frame < 100; ++frame) train.LayoutCars();
  // The coach was posed last, right behind the selected car.
  const CTrain& coach = *train.Cars()[3];
  const CTrainAxle& axle = *coach.TrainPlugin()->Axles().front();
  // Taking off the axle's own place in the car leaves the coach's origin. The selected car has
  // glided to z = 0 and ends at -10, where the front limit of the coach has to lie.
  EXPECT_NEAR(axle.CurrentFrame().GetTranslation().z - axle.Coord().z, -10 - coach.Info().frontLimit, 0.01);

  train.RemoveCar(train.SelectedCar());
  // Row 2 is still selected in the list, which was not filled again, and the coach is now third in
  // the train. The row must not pass for the coach.
  EXPECT_EQ(train.SelectCar(list, tree), nullptr);
}

}  // namespace
}  // namespace maravel
