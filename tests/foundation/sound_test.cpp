/*
 * Checks playback by recording what the sound device puts out and measuring its loudness in each
 * ear, without real hardware. The fixture writes a one-second tone, opens a recording device and
 * supplies one buffer. Time passes only as the tests call Listen, so its arguments decide which
 * part of a sound has been played. The last tests feed damaged and unusual wave data to the loader
 * and check the log or the decoded samples.
 */
#include "foundation/device/sound.h"

#include <gmock/gmock.h>

#include "foundation/core/command_line.h"
#include "support/files.h"
#include "support/observers.h"
#include "support/sound.h"

namespace maravel {
namespace {

constexpr float kSilence = 1e-3f;

class Sound : public testing::Test {
 protected:
  // Changes of gain are faded in, so the first moment is left out.
  Loudness Settled() {
    device_->Listen(50);
    return device_->Listen(100);
  }

  TemporaryDirectory directory_;
  Path tone_ = directory_.Write("tone.wav", ToneFile(1000));
  // Optional, so that a test can close the device or open it again with other settings. It stands
  // before buffer_ and is therefore destroyed after it.
  std::optional<RecordingSoundDevice> device_{std::in_place};
  CSoundBuffer buffer_;
};

TEST_F(Sound, PlaysOnceFromAnOffsetOrLoops) {
  ASSERT_TRUE(buffer_.Load(tone_, Placement::Plain));
  // Starting at 700 leaves 300 ms: the tone still sounds after 250 and has ended after 350.
  ASSERT_TRUE(buffer_.Play(700));
  EXPECT_GT(device_->Listen(250).Total(), 0.2f);
  EXPECT_TRUE(buffer_.IsPlaying());
  EXPECT_LT((device_->Listen(100), Settled()).Total(), kSilence);
  EXPECT_FALSE(buffer_.IsPlaying());

  buffer_.Play(CSoundBuffer::kLoop);
  // Longer than two rounds of the tone, so sound after this can come only from looping.
  device_->Listen(2500);
  EXPECT_GT(Settled().Total(), 0.2f);
  buffer_.Release();
  EXPECT_LT(Settled().Total(), kSilence);
}

TEST_F(Sound, VolumesAreHundredthsOfADecibel) {
  buffer_.Load(tone_, Placement::Plain);
  buffer_.Play(CSoundBuffer::kLoop);
  const float full = Settled().Total();
  buffer_.SetVolume(-2000);
  // -2000 is -20 dB, a factor of 0.1. The primary volume of -602 halves that again, so the two
  // settings multiply.
  EXPECT_NEAR(Settled().Total() / full, 0.1f, 0.005f);
  SetPrimaryVolume(-602);
  EXPECT_NEAR(Settled().Total() / full, 0.05f, 0.003f);
}

TEST_F(Sound, IsHeardFromWhereItStands) {
  buffer_.Load(tone_);
  buffer_.SetPosition({2, 0, 0});
  buffer_.Play(CSoundBuffer::kLoop);
  const Loudness near = Settled();
  EXPECT_GT(near.right, 3 * near.left);

  SetListenerPosition({-2, 0, 0});
  // The distance grows from 2 to 4, and the loudness falls in inverse proportion.
  EXPECT_NEAR(Settled().right / near.right, 0.5f, 0.02f);

  // Facing +x, +z lies to the left.
  SetListenerPosition({2, 0, -2});
  SetListenerOrientation(kAxisX, kAxisY);
  const Loudness turned = Settled();
  EXPECT_GT(turned.left, 3 * turned.right);
}

TEST_F(Sound, APoolUsesIdleVoicesWhichArePlainWithout3DSound) {
  device_.reset();
  // The switch is read when the device is created, so the device is closed first and opened again.
  // Clearing the command line afterwards keeps it from reaching other tests.
  SetCommandLine({"/3ds"});
  device_.emplace();
  SetCommandLine({});

  CSoundVoicePool pool;
  pool.Load(tone_, 2, Placement::InWorld);
  EXPECT_TRUE(pool.Play({100, 0, 0}));
  EXPECT_TRUE(pool.Play({100, 0, 0}, kFullVolume, 500));
  // Both voices are busy, and a third request is refused instead of cutting one off.
  EXPECT_FALSE(pool.Play());
  const Loudness heard = Settled();
  EXPECT_GT(heard.left, 0.1f);
  // The position 100 to the right has no effect: the sound is neither faint nor on one side.
  EXPECT_NEAR(heard.left, heard.right, 0.01f);
  // With the 150 ms of Settled(), 650 ms have passed, so the voice that started at 500 is idle
  // again.
  device_->Listen(500);
  EXPECT_TRUE(pool.Play());
}

TEST_F(Sound, MoreBuffersThanSourcesCanBeLoadedAndAFinishedOneStopsNoOther) {
  std::vector<CSoundBuffer> buffers(600);
  for (CSoundBuffer& buffer : buffers) {
    buffer.Load(tone_);
    // One millisecond is left to play, so each buffer finishes before the next and its source can
    // be used again.
    ASSERT_TRUE(buffer.Play(999));
    device_->Listen(1);
  }
  buffer_.Duplicate(buffers[0]);
  buffer_.Play();
  // Destroys the buffer that was duplicated together with all the finished ones; the copy must go
  // on playing.
  buffers.clear();
  EXPECT_TRUE(buffer_.IsPlaying());
}

TEST_F(Sound, WithoutADeviceFilesLoadAndStaySilent) {
  device_.reset();
  // Loading still succeeds, so callers need no special case for a machine without sound; only
  // playing reports failure.
  EXPECT_TRUE(buffer_.Load(tone_));
  EXPECT_FALSE(buffer_.Play());
  EXPECT_FALSE(buffer_.IsPlaying());
  SetListenerPosition({});
}

TEST_F(Sound, BadFilesAreLoggedAndRefused) {
  const std::string good = ToneFile(10);
  // Overwrites bytes in place, so the offsets of the later header fields stay as they were.
  const auto patched = [&](std::size_t at, std::string bytes) {
    return std::string(good).replace(at, bytes.size(), bytes);
  };
  const std::pair<std::string, const char*> cases[] = {
      {patched(8, "AVI "), "RIFF is not found.\n"},
      {patched(12, "junk"), "fmt is not found.\n"},
      {patched(20, "\x02"), "is not PCM format.\n"},
      {patched(22, {0, 0}), "is not PCM format.\n"},  // No channels.
      {patched(24, {0, 0}), "is not PCM format.\n"},  // No rate.
      {patched(32, {0, 0}), "is not PCM format.\n"},  // No block size.
      {patched(36, "junk"), "chunk is not found.\n"},
      {good.substr(0, 46), "data is too small.\n"},
  };
  int number = 0;
  for (const auto& [file, reason] : cases) {
    const LogCapture log;
    // Each case gets a new file name, because a file that has failed is not read again.
    EXPECT_FALSE(buffer_.Load(directory_.Write("bad" + std::to_string(++number) + ".wav", file)));
    EXPECT_THAT(log.Text(), testing::EndsWith(reason));
  }
  std::filesystem::resize_file(directory_.Write("huge.wav", good), 1ull << 30);  // Sparse: it costs no disk.
  const LogCapture log;
  for (const char* name : {"missing.wav", "huge.wav", "huge.wav", "missing.wav"}) {
    EXPECT_FALSE(buffer_.Load(directory_ / name)) << name;
  }
  // Once each: a file that failed is not tried again.
  EXPECT_EQ(log.Text(), "load(" + PathText(directory_ / "missing.wav") + ") ... open error.\nload(" +
                            PathText(directory_ / "huge.wav") + ") ... the file is too large.\n");

  // The header claims far more data than there is; the decoder takes the 220 frames that the file
  // really holds.
  const Wave overstated = std::get<Wave>(DecodeWave(patched(40, "\xFF\xFF\xFF\xFF")));
  EXPECT_EQ(overstated.Frames(), 220u);
}

TEST(Wave, EightBitStereoIsWidenedAndMixedDown) {
  // The empty tone supplies only the 44-byte header, and the four samples follow it as two stereo
  // frames.
  std::string file = ToneFile(0) + "\xFF\x80\x40\xC0";
  file[22] = 2;  // Channels.
  file[34] = 8;  // Bits.
  file[40] = 4;  // Bytes of data.
  const Wave wave = std::get<Wave>(DecodeWave(file));
  // Eight-bit samples are unsigned with 128 as silence: (255 - 128) * 256 = 32512 and (64 - 128) *
  // 256 = -16384. Mixing takes the mean of each pair, (32512 + 0) / 2 = 16256 and (-16384 + 16384)
  // / 2 = 0.
  EXPECT_THAT(wave.samples, testing::ElementsAre(32512, 0, -16384, 16384));
  EXPECT_THAT(MixToMono(wave).samples, testing::ElementsAre(16256, 0));
}

}  // namespace
}  // namespace maravel
