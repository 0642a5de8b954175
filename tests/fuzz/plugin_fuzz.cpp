// Reads a definition file of any type and either edition, and then works what it has loaded: steps a model
// through its switches, lays a station's platforms, sweeps a track part, runs a sky through its day.
// Stock seeds: *2.txt
#include "foundation/core/command_line.h"
#include "fuzz/fuzz.h"
#include "plugin/effects/particles.h"
#include "plugin/switches/system_switches.h"
#include "plugin/world.h"
#include "plugintypes/environment/env_plugin.h"
#include "plugintypes/model/station_plugin.h"
#include "plugintypes/model/surface_plugin.h"
#include "plugintypes/plugin_lists.h"
#include "plugintypes/skin_plugin.h"
#include "plugintypes/track/line_plugin.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/pole_plugin.h"
#include "plugintypes/track/rail_plugin.h"
#include "support/definition_rig.h"

namespace maravel {
namespace {

constexpr int kSteps = 8;

// Built once, by the first input, and then kept, so that the language and the plugin lists are not
// loaded again for each input.
struct Workshop {
  Workshop() {
    ThrowOnFatalErrors();
    LoadStockLanguage();
    ProgramDirectory = DataDirectory();
    for (const PluginKind kind : kPluginKinds) PluginsOf(kind).LoadAll();  // Platforms name track parts.
  }
  ~Workshop() { FreePluginLists(); }

  DefinitionRig files;
};

// Every switch goes up and comes down again, so that movers run both ways.
void StepThroughSwitches(TestInstance& instance, const std::function<void()>& step) {
  for (int i = 0; i < kSteps; ++i) {
    // Over the eight steps the value runs 0, 0, 1, 1, 2, 2, 0, 0, so each position is held for two
    // steps before the next change.
    const int value = i / 2 % 3;
    SystemSwitches.values.fill(value);
    std::ranges::fill(instance.state.switchValues, value);
    WindVector = kAxisX * static_cast<float>(value);
    step();
    instance.plugin->BindAnimationStates(&instance);
    UpdateParticles();
    Require(instance.state.frames.size() == instance.plugin->ObjectCount() && Bound.frames.empty());
  }
  // Particles are shared by the whole program, so they are cleared while the instance and the
  // plugin of this input still exist.
  ClearParticles();
}

void Work(CTrainPlugin& train) {
  TestCar car(train);
  car.radius = 100;
  car.acceleration = {0.01f, 0, 0};
  StepThroughSwitches(car, [&] {
    for (const auto& axle : train.Axles()) car.revolutions += axle->WheelTurn(1);
    car.Step();
  });
  for (const Cabin cabin : {Cabin::Front, Cabin::Tail}) train.GetCabinView(car, cabin);
}

void Work(CStructPlugin& structure) {
  TestInstance instance(structure);
  StepThroughSwitches(instance, [&] {
    instance.TickAnimations();
    structure.AnimateInstance(instance);
  });
}

void Work(CStationPlugin& station) {
  struct Builder final : PlatformBuilder {
    void LayPlatform(const PlatformRoute& route) override { Require(route.points.size() >= 2); }
  } builder;
  // The cast picks the overload for CStructPlugin. Without it this call would choose itself again
  // and never return.
  Work(static_cast<CStructPlugin&>(station));
  station.BuildPlatforms(TestInstance(station), builder);
}

void Work(CSurfacePlugin& surface) {
  Work(static_cast<CStructPlugin&>(surface));
  TestInstance ground(surface);
  surface.PoseInstance(ground);
  surface.HitTest({0, 100, 0}, -kAxisY, PickSides::Both);
}

void Work(CProfilePlugin& part) {
  part.ResetPhases();
  part.ReleaseBuffers();
  // The two tilted vectors have length 1 (0.64 + 0.36) and a dot product of zero (-0.48 + 0.48),
  // so they make a proper frame.
  const SectionFrame canted{{0, 0, 10}, {0.8f, 0.6f, 0}, {-0.6f, 0.8f, 0}};
  TrackPiece piece{PieceEnd{}, PieceEnd::Canted(canted, kAxisZ), 10};
  part.SweepPiece(piece, SweepMode::Build);
  part.RestoreBuffers();
  part.AdvancePhases(1000);
  std::vector<float> phases;
  part.SavePhases(phases);
  part.RestorePhases(phases);
}

void Work(CRailPlugin& rail) {
  Work(static_cast<CProfilePlugin&>(rail));
  for (const float radius : {0.0f, 300.0f}) rail.CantForRadius(radius);
  rail.PlayJointSound(0, 30, {});
}

// Takes the plugins that have a span. As an exact match it is preferred to the CProfilePlugin
// overload, which it then calls through the cast for what they share.
template <class Plugin>
requires requires(Plugin plugin) { plugin.Span(); }
void Work(Plugin& supports) {
  Work(static_cast<CProfilePlugin&>(supports));
  supports.Span().distance = supports.Info().offset;
  supports.Span().ForEachWithin(100, [](float) {});
  supports.AdvanceSpan(100);
}

void Work(CEnvPlugin& environment) {
  for (int i = 0; i < kSteps; ++i) {
    // Gives 0, 50.125, 100.25 and so on up to 350.875, so the whole part and the fraction both
    // change, and the fraction passes through every eighth.
    environment.SetTime(i * 50.125);
    Require(DaylightFactor >= 0 && DaylightFactor <= 1);
  }
}

// Taken by a type that has no closer overload, for which loading is the whole test.
void Work(CPlugin&) {}

template <class Plugin>
void TryAs(const Path& file, std::string_view text) {
  // A text without this key counts as first edition and is tried only as the types that have an
  // old file name. Otherwise the type's name must end within 24 characters of the start of the
  // key, which itself takes ten.
  const std::size_t typeKey = text.find("PluginType");
  const bool firstEdition = typeKey == text.npos;
  // Most texts would fail the header of eleven types, and errors are slow.
  if (firstEdition ? Plugin::kType.oldFileName.empty()
                   : text.substr(typeKey, 24).find(Plugin::kType.name) == text.npos) {
    return;
  }
  Plugin plugin("Fuzz");
  FatalMessageOf([&] {
    firstEdition ? plugin.LoadOld(file) : plugin.Load(file);
    plugin.EnsureLoaded();
  });
  // A load that failed part way leaves nothing to work on.
  if (plugin.IsLoaded()) Work(plugin);
}

template <class... Plugins>
void TryAsEach(const Path& file, std::string_view text) {
  (TryAs<Plugins>(file, text), ...);
}

}  // namespace

MARAVEL_FUZZ(bytes) {
  static Workshop workshop;
  const LogCapture quiet;
  TryAsEach<CRailPlugin, CTiePlugin, CGirderPlugin, CPierPlugin, CLinePlugin, CPolePlugin, CTrainPlugin,
            CStationPlugin, CStructPlugin, CSurfacePlugin, CEnvPlugin, CSkinPlugin>(
      workshop.files.Write("Definition.txt", bytes), bytes);
}

}  // namespace maravel
