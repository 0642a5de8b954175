/*
 * Loads small models with one box and one switch and checks what their effects do: the particles
 * they release, the sounds they play, the rail links they pass to a station and the faults they
 * report. Load builds the plugin and a fresh instance with the switch on; Release and RunDrawPhase
 * then advance an instance by one step, a thirtieth of a second. The live particles and the wind
 * are shared state outside the fixture, so both are reset around the tests.
 */
#include <gtest/gtest.h>

#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "plugin/effects/particles.h"
#include "plugin/world.h"
#include "support/model_rig.h"
#include "support/sound.h"

namespace maravel {
namespace {

// One box whose effects are active while its switch is on.
class Effects : public testing::Test {
 protected:
  ~Effects() override { ClearParticles(); }

  static std::string Body(const std::string& effects) {
    return "DefineSwitch \"On\"{}" + BoxObject("Box") + "If \"On\"{" + effects + "}";
  }
  static std::string Emitter(const std::string& rate, const std::string& physics = {}) {
    // The rate keys stand between SourceCoord and Lifetime and the physics keys come last, since
    // the reader expects keys in a fixed order. Lifetime = 0.1 is three steps.
    return R"(Particle{ TextureFileName = "none"; AttachObject = "Box"; SourceCoord = (0, 1, 2);)" + rate +
           "Lifetime = 0.1; Direction = (0, 0, 30); InitialRadius = 1, 2; FinalRadius = 3;"
           "Color = #FF0000FF, #FF00FF00; BlendMode = Alpha;" +
           physics + "}";
  }
  static std::string Sound(const std::string& keys = {}) {
    // The tests write this file as Tone.wav, so a sound that plays also shows that the lookup
    // ignores case.
    return R"(SoundEffect{ WaveFileName = "TONE.wav"; AttachObject = "Box"; SourceCoord = (1, 0, 0);)" +
           keys + "}";
  }

  void Load(const std::string& effects) {
    // A test may load several models in turn, and particles of the last one would still be in the
    // shared list.
    ClearParticles();
    plugin_ = &rig_.Load(Body(effects));
    instance_.emplace(*plugin_);
    instance_->SetSwitch(0, 1);
  }

  // How many particles one step releases, after the instance has moved.
  int Release(float metres = 0) {
    // Step releases particles but does not age them; that is left to UpdateParticles. The
    // difference of the two counts is therefore exactly what this step released.
    const std::size_t before = LiveParticles().size();
    instance_->pos.x += metres;
    plugin_->Step(&*instance_);
    return static_cast<int>(LiveParticles().size() - before);
  }

  // Sounds and rail links are checked after both calls: the step brings the instance up to date,
  // then the draw phase runs its effects.
  void RunDrawPhase(TestInstance& instance) {
    plugin_->Step(&instance);
    plugin_->UpdateInstanceEffects(&instance, EffectPhase::Draw);
  }

  // Declared before the instance, so that the model is still there when the instance is destroyed.
  ModelRig rig_;
  TestModelPlugin* plugin_ = nullptr;
  std::optional<TestInstance> instance_;
  // Puts the old wind back at the end, also after a test that wrote to WindVector itself.
  ScopedValue<Vector3> calm_{WindVector, {}};
};

// MinQty = 15 is half a particle a step, so one leaves in every second step and the rest is
// carried over. The first step has no earlier position to measure from and releases nothing.
// Speeds count in km/h: 0.5 m a step is 54 km/h, thus 54 particles a second or 1.8 a step,
// released as 1 and then 2. A change of speed needs three positions: from 1 to 1.5 m a step is 54
// km/h gained in a thirtieth of a second, which gives 54 particles.
TEST_F(Effects, TheRateFollowsSpeedAndItsChanges) {
  const struct {
    std::string rate;
    std::vector<float> moves;
    std::vector<int> released;
  } cases[] = {
      {"MinQty = 30;", {0, 0, 9}, {0, 1, 1}},
      {"MinQty = 15;", {0, 0, 0, 0, 0}, {0, 0, 1, 0, 1}},
      {"MinQty = 90; MaxQty = 30;", {0, 0}, {0, 1}},
      {"MinQty = 0; MaxQty = 150; VelocityRel = 1;", {7, 0.5f, 0.5f, 0, 9}, {0, 1, 2, 0, 5}},
      {"MinQty = 0; MaxQty = 9000; AccelerationRel = 1; DecelerationRel = 0.5;",
       {0, 1, 1.5f, 1.5f, 1},
       {0, 0, 54, 0, 27}},
  };
  for (const auto& [rate, moves, expected] : cases) {
    Load(Emitter(rate));
    std::vector<int> released;
    for (const float metres : moves) released.push_back(Release(metres));
    EXPECT_EQ(released, expected) << rate;
  }
}

TEST_F(Effects, AnEmitterThatRestedStartsWithoutABurst) {
  Load(Emitter("MinQty = 30; MaxQty = 9000; VelocityRel = 1;"));
  Release();
  instance_->SetSwitch(0, 0);
  EXPECT_EQ(Release(50), 0);
  instance_->SetSwitch(0, 1);
  // The 50 m covered during the rest and the 50 m of this step both go uncounted, because the
  // emitter starts again without an earlier position. Taken as speed, they would release a large
  // burst.
  EXPECT_EQ(Release(50), 0);
  EXPECT_EQ(Release(), 1);
  instance_->scene = nullptr;
  EXPECT_EQ(Release(), 0);
}

TEST_F(Effects, ParticlesLeaveInTheObjectsAxesFallAndExpire) {
  Load(Emitter("MinQty = 30;", "Gravity = 3;"));
  instance_->SetPose({10, 0, 0}, kAxisX, kAxisY);
  Release();
  Release(0.5f);
  const CParticle& particle = LiveParticles().front();
  // The box looks along world X, so SourceCoord (0, 1, 2) lies at (12, 1, 0), and the move adds
  // 0.5.
  EXPECT_LT(Distance(particle.position, {12.5f, 1, 0}), 1e-5);
  EXPECT_TRUE(particle.initialRadius >= 1 && particle.initialRadius <= 2 && particle.finalRadius == 3);
  // The colour lies between pure blue and pure green, so the two channels add up to 255 but for
  // rounding.
  EXPECT_NEAR(GreenOf(particle.color) + BlueOf(particle.color), 255, 1);

  for (int i = 0; i < 3; ++i) UpdateParticles();
  ASSERT_EQ(LiveParticles().size(), 1u);
  // A step carries the particle 1 m by its own 30 m/s and 0.5 m by the movement of its object.
  // Gravity 3 adds 0.1 m a step to the fall after each move, so the three moves drop it by 0, 0.1
  // and 0.2.
  EXPECT_LT(Distance(particle.position, {12.5f + 3 * 1.5f, 1 - 0.1f - 0.2f, 0}), 1e-5);
  UpdateParticles();
  EXPECT_TRUE(LiveParticles().empty());
}

TEST_F(Effects, FullAirResistanceHandsParticlesToTheWind) {
  Load(Emitter("MinQty = 60;", "AirResistance = 7; Turbulence = 3;"));
  WindVector = {2, 0, 0};
  Release();
  ASSERT_EQ(Release(), 2);
  // Two particles leave in this step. The first still has its launch velocity, 30 / 30 = 1 m a
  // step, while the second has already taken on that of the wind.
  EXPECT_LT(Distance(LiveParticles()[0].velocity, kAxisZ), 1e-5);
  EXPECT_EQ(LiveParticles()[1].velocity, WindVector);
  UpdateParticles();
  const float gust = Distance(LiveParticles()[0].velocity, WindVector);
  // Turbulence 3 allows up to 3 / 30 = 0.1 on each axis, hence the diagonal of a cube as the
  // limit.
  EXPECT_TRUE(gust > 0 && gust <= 0.1f * std::sqrt(3.0f)) << gust;
}

TEST_F(Effects, ARunawayEmitterIsCapped) {
  Load(Emitter("MinQty = 340282346638528859811704183484516925440;"));  // The largest float there is.
  instance_->state.particles[0].accumulator = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) Release();
  EXPECT_EQ(LiveParticles().size(), kMaxLiveParticles);
  // What could not be released is dropped, not saved up for later steps.
  EXPECT_EQ(instance_->state.particles[0].accumulator, 0);
}

TEST_F(Effects, ALoopSoundsFromItsObjectWhileWantedAndEnabled) {
  RecordingSoundDevice device;
  rig_.Write("Tone.wav", ToneFile(100));
  Load(Sound("Volume = 500;"));
  // The first stretch is thrown away, so that only the state after the change is measured. Both
  // together outlast the tone of 100, so what is still heard has looped.
  const auto hear = [&] {
    RunDrawPhase(*instance_);
    device.Listen(150);
    return device.Listen(50);
  };
  const Loudness fromRight = hear();
  EXPECT_GT(fromRight.right, 2 * fromRight.left);
  // The source sits 1 m to the right of the box, so this brings it to x = -1, on the left.
  instance_->pos.x = -2;
  const Loudness fromLeft = hear();
  EXPECT_GT(fromLeft.left, 2 * fromLeft.right);

  plugin_->soundEnabled = false;
  EXPECT_LT(hear().Total(), 1e-3);
  plugin_->soundEnabled = true;
  EXPECT_GT(hear().Total(), 0.1);
  instance_->SetSwitch(0, 0);
  EXPECT_LT(hear().Total(), 1e-3);

  // Volume counts in hundredths of a decibel: -2000 is 20 dB down, a tenth of the amplitude. The
  // comparison holds because 500 sounds no louder than 0, and because Load puts the new instance
  // back at its starting place.
  Load(Sound("Volume = -2000;"));
  EXPECT_NEAR(hear().right, fromRight.right / 10, 0.005);
}

TEST_F(Effects, AOneShotPlaysAgainOnlyAfterAPause) {
  RecordingSoundDevice device;
  rig_.Write("Tone.wav", ToneFile(50));
  Load(Sound("Loop = no;"));
  // A switch that stays on does not repeat the sound; a draw phase with the switch off must come
  // between.
  for (const auto& [on, heard] : {std::pair{1, true}, {1, false}, {0, false}, {1, true}}) {
    instance_->SetSwitch(0, on);
    RunDrawPhase(*instance_);
    EXPECT_EQ(device.Listen(200).Total() > 0.01, heard);
  }
}

TEST_F(Effects, EveryInstanceHasItsOwnVoiceUntilAllAreStopped) {
  RecordingSoundDevice device;
  rig_.Write("Tone.wav", ToneFile(100));
  Load(Sound());
  RunDrawPhase(*instance_);
  {
    // Lives only for this block: the end of its voice must not silence the first instance.
    TestInstance other(*plugin_);
    other.SetSwitch(0, 1);
    RunDrawPhase(other);
  }
  device.Listen(100);
  EXPECT_GT(device.Listen(50).Total(), 0.1);
  StopAllSoundEffects();
  device.Listen(100);
  EXPECT_LT(device.Listen(50).Total(), 1e-3);
  EXPECT_FALSE(instance_->state.sounds[0].IsPlaying());
}

TEST_F(Effects, RailLinksReachTheStationInEveryStep) {
  struct Station : TestInstance {
    using TestInstance::TestInstance;
    void ConnectRail(PlatformEnd a, PlatformEnd b) override { Note("connect", a), Note("to", b); }
    void BranchRail(PlatformEnd a, PlatformEnd b) override { Note("branch", a), Note("to", b); }
    void DisconnectRail(PlatformEnd end) override { Note("cut", end); }
    void Note(const char* word, PlatformEnd at) { notes += Format("%s %d.%d ", word, at.platform, at.end); }
    std::string notes;
  };
  // A number n names end n % 2 of platform n / 2, so 3 becomes 1.1 and 5 becomes 2.1. A negative
  // number leaves its whole statement without effect.
  const std::string links =
      "ConnectRail = 0, 3; BranchRail = 5, 2; DisconnectRail = 4; DisconnectRail = -1; ConnectRail = 1, -2;";
  plugin_ = &rig_.Load(links, TestModelPlugin::kStationType);
  Station station(*plugin_);
  RunDrawPhase(station);
  plugin_->Step(nullptr);
  EXPECT_EQ(station.notes, "connect 0.0 to 1.1 branch 2.1 to 1.0 cut 2.0 ");
  // The same keys are a syntax error in a model that is not a station.
  EXPECT_TRUE(rig_.ErrorOf(links).ends_with(LanguageTexts.SyntaxError));
}

TEST_F(Effects, FaultsNameTheWrongWord) {
  std::string multiply = Emitter("MinQty = 1;");
  multiply.replace(multiply.find("Alpha"), 5, "Multiply");
  EXPECT_TRUE(rig_.ErrorOf(Body(multiply)).ends_with(LanguageTexts.InvalidBlendMode + ": \"Multiply\""));
  EXPECT_TRUE(rig_.ErrorOf(Body(R"(Headlight{ AttachObject = "Lamp"; })"))
                  .ends_with(LanguageTexts.UndefinedObject + ": \"Lamp\""));
}

}  // namespace
}  // namespace maravel
