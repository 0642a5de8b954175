// The plugins that come with the program, read and drawn as it will.
#include <gmock/gmock.h>

#include "foundation/core/command_line.h"
#include "foundation/draw/view.h"
#include "plugin/effects/headlight.h"
#include "plugin/objects/deferred_draws.h"
#include "plugin/objects/shadow_pass.h"
#include "plugin/world.h"
#include "plugintypes/current_plugins.h"
#include "plugintypes/environment/env_plugin.h"
#include "plugintypes/model/station_plugin.h"
#include "plugintypes/model/surface_plugin.h"
#include "plugintypes/plugin_lists.h"
#include "plugintypes/skin_plugin.h"
#include "plugintypes/train/train_plugin.h"
#include "support/definition_rig.h"
#include "support/offscreen_device.h"

namespace maravel {
namespace {

// A day count whose fraction is the time of day, so an hour is added as hour / 24.
constexpr double kSpringDay = 100;

int Brightness(Color color) { return RedOf(color) + GreenOf(color) + BlueOf(color); }
int Warmth(Color color) { return RedOf(color) - BlueOf(color); }

// Draws one line from the first point to the last, so the route must not be empty.
void SketchStraight(const PlatformRoute& route) {
  DrawLine3D(route.points.front(), route.points.back(), kWhite, kWhite);
}

class StockScenery : public testing::Test {
 protected:
  // Runs after the members are set, so the device and the stock directory are in place for the
  // loading. DrawScene works through the current environment plugin, so one has to be selected
  // here.
  StockScenery() {
    for (const PluginKind kind : kPluginKinds) PluginsOf(kind).LoadAll();
    PluginsOf<CEnvPlugin>().Find("Default")->Select();
    PluginsOf<CSurfacePlugin>().Find("Default")->Select();
    ApplyTextureFilter();
  }
  ~StockScenery() override { FreePluginLists(); }

  // Draws one frame for a moment given in days. The surface and the models go inside the shadow
  // pass, the deferred draws and headlight beams after it, and the sky last. A failed update
  // returns from here but does not end the calling test.
  void DrawScene(double days, const std::function<void()>& models) {
    ASSERT_TRUE(CurrentEnvPlugin->Update(days));
    BeginShadowPass(CurrentEnvPlugin->ShadowColor());
    DrawSurfacePreview();
    models();
    EndShadowPass();
    DrawDeferredDraws();
    DrawHeadlightBeams();
    CurrentEnvPlugin->DrawSky();
  }

  const OffscreenDevice device;
  const ScopedValue<Path> directory{ProgramDirectory, DataDirectory()};
  const ScopedValue<bool> shadows{CurrentSettings.shadow, true};
};

TEST_F(StockScenery, TheDayRunsFromDawnToNight) {
  PluginsOf<CStationPlugin>().Find("QP02")->Select();
  struct Light {
    Color sky, horizon, ground;
  };
  // Stands 75 m back from the origin against the heading and looks along it, slightly upwards. The
  // three pixels lie near the left edge of the frame, from top to bottom.
  const auto look = [&](const char* name, double hour, Vector3 heading) {
    LookAt(heading * -75 + kAxisY * 9, {0, 17, 0}, kAxisY);
    DrawScene(kSpringDay + hour / 24, [] { CurrentStationPlugin->DrawPreview({}, kAxisZ, kAxisY); });
    SaveFrame(std::string("sky_") + name);
    return Light{ReadPixel(10, 5), ReadPixel(10, 255), ReadPixel(10, 470)};
  };
  const Light dawn = look("dawn", 6.5, kAxisX), noon = look("noon", 12.5, {0.8f, 0, 0.6f});
  const Light dusk = look("dusk", 19.1, {-0.95f, 0, 0.3f}), night = look("night", 23, {0.8f, 0, 0.6f});

  EXPECT_GT(BlueOf(noon.sky), RedOf(noon.sky));
  // Both twilights must have a redder horizon than noon, and a ground whose brightness lies
  // between noon and night.
  for (const Light& twilight : {dawn, dusk}) {
    EXPECT_GT(Warmth(twilight.horizon), Warmth(noon.horizon));
    EXPECT_LT(Brightness(twilight.ground), Brightness(noon.ground));
    EXPECT_GT(Brightness(twilight.ground), Brightness(night.ground));
  }
  EXPECT_LT(Brightness(night.sky), 150);
}

TEST_F(StockScenery, TheFirstNightHasABrightMoon) {
  const CelestialSphere sky(CurrentEnvPlugin->Latitude(), 0.9, {});
  // Aims the camera along the moon's own direction, so that the moon lands on the middle pixel
  // read below. The sphere and the scene must be given the same moment, 0.9.
  LookAt(kAxisY, kAxisY + sky.MoonPose(Radians(20), kTwoPi / 27.32f, 12).Row(2), kAxisY);
  DrawScene(0.9, [] {});
  SaveFrame("sky_moon");
  EXPECT_GT(Brightness(ReadPixel(320, 240)), 400);
}

TEST_F(StockScenery, EveryModelLoadsWholeAndShowsInItsPreview) {
  const std::pair<PluginKind, std::function<void()>> previews[] = {
      {PluginKind::Struct, [] { DrawStructPreview({}, kAxisZ, kAxisY); }},
      {PluginKind::Station, [] { DrawStationPreview({}, kAxisZ, kAxisY, SketchStraight); }},
      {PluginKind::Train, DrawTrainPreview},
  };
  // Starts after the fixture has loaded the lists, so it gathers only what is logged while the
  // plugins are chosen and drawn.
  const LogCapture log;
  for (const auto& [kind, draw] : previews) {
    LookAt(Vector3{-14, 6, 15} * (kind == PluginKind::Train ? 1 : 3), {0, 2, 0}, kAxisY);
    DrawScene(kSpringDay + 0.6, [] {});
    // The same view and moment without a model, so that a difference in a later frame comes from
    // the plugin.
    const Image empty = ReadFrame();
    for (const auto& plugin : PluginsOf(kind).Plugins()) {
      plugin->Choose();
      DrawScene(kSpringDay + 0.6, draw);
      EXPECT_TRUE(ReadFrame() != empty) << plugin->GetName();
      EXPECT_TRUE(plugin->GetIcon().texture) << plugin->GetName();
      SaveFrame("preview_" + plugin->GetName());
    }
  }
  EXPECT_THAT(log.Text(), testing::Not(testing::HasSubstr("failed")));
}

TEST_F(StockScenery, TheTankEngineWorksItsMotion) {
  TestCar engine(*PluginsOf<CTrainPlugin>().Find("Dipper01"));
  LookAt({7, 1.2f, 0.5f}, {0, 1.2f, 0.5f}, kAxisY);
  Image before;
  for (int quarter = 0; quarter < 4; ++quarter) {
    engine.revolutions = quarter / 4.0f;
    engine.Step();
    DrawScene(kSpringDay + 0.4, [&] { engine.Draw(); });
    // The exchange hands back the previous quarter's frame and stores the present one, which is
    // read again for the other side. The first comparison is against an empty image.
    EXPECT_TRUE(std::exchange(before, ReadFrame()) != ReadFrame());
    SaveFrame("motion_" + std::to_string(quarter));
  }
}

TEST_F(StockScenery, TheSkinHasAllItsMarkers) {
  PluginsOf<CSkinPlugin>().Find("Basic_Azure")->Select();
  LookAt({0, 12, -24}, {}, kAxisY);
  DrawScene(kSpringDay + 0.5, [] {
    auto& [arrow, link, segment, compass, wind] = SkinMarkers;
    float x = -12.5f;
    // Six markers 5 m apart, from -12.5 to 12.5, so that none hides another.
    for (CFrame* marker : {&arrow, &link, &segment, &compass[0], &compass[1], &wind}) {
      EXPECT_TRUE(marker->GetMesh());
      marker->SetTranslation({x, 1, 0});
      marker->DrawPlain();
      x += 5;
    }
  });
  SaveFrame("skin_markers");
}

}  // namespace
}  // namespace maravel
