// Makes data/Layout/Sample.mv2, or the file that is named, with the program's own track-laying tool and
// writer. Two runs differ only in the date.
#include <cstdio>

#include "layout/simulation_settings.h"
#include "plugin/model_plugin.h"
#include "plugin/world.h"
#include "sample.h"
#include "support/files.h"
#include "support/layout_builder.h"

namespace maravel {
namespace {

constexpr int kFastestDay = 0, kHourLongDay = 7;
constexpr int kStartingHour = 10;
constexpr int kRunUp = 14 * kFramesPerSecond;  // Brings the trains up to speed, and into the picture.

// Runs the clock at its fastest until ten, while there are no trains yet to be carried along, and
// then leaves the slower day set for the run-up and the saved layout.
void WaitForMorning(CLayout& layout) {
  CurrentSimulation.dayLength = kFastestDay;
  while (layout.Clock().hour != kStartingHour) layout.Step(1);
  CurrentSimulation.dayLength = kHourLongDay;
}

void AimCamera(CCamera& camera, Vector3 eye, Vector3 focus) {
  const Vector3 sight = Normalize(focus - eye);
  // Reset wants angles and a distance. For the sample's view, focus - eye is (-33, -6, 30), so the
  // distance is 45, and looking down gives a positive pitch of asin(6 / 45), about 7.7 degrees.
  camera.Reset(std::atan2(sight.z, sight.x), -std::asin(sight.y), Distance(eye, focus));
  camera.focus = focus;
}

void MakeSample(const Path& file) {
  LoadStockLanguage();
  LayoutBuilder builder;
  CLayout& layout = builder.Layout();
  layout.info.note = "An island railway with three trains";
  builder.Scene().name = "The island";

  WaitForMorning(layout);
  // The order matters: scenery measures its distance from the track, and trains look up stations
  // and points that must exist.
  BuildRailway(builder);
  BuildScenery();
  StartTrains();
  layout.Step(kRunUp);
  AimCamera(builder.Scene().Camera(), {323, 8, -227}, {290, 2, -197});

  if (SaveLayout(layout, file.parent_path(), file.filename().string(), {.overwrite = true}) !=
      SaveResult::Written)
    throw std::runtime_error("Cannot write " + file.string());
}

}  // namespace

// Each name must be a switch of the model's own plugin.
void SetAppearance(ModelInstance& model, Appearance appearance) {
  for (const auto& [name, value] : appearance) model.SetSwitch(model.plugin->FindSwitch(name)->id, value);
}

}  // namespace maravel

int main(int argc, char** argv) {
  using namespace maravel;
  try {
    // Made absolute because a bare file name has an empty parent_path, and MakeSample needs the
    // folder.
    MakeSample(argc > 1 ? std::filesystem::absolute(argv[1]) : DataDirectory() / "Layout/Sample.mv2");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
