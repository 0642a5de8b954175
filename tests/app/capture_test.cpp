// Pictures and recordings, read back with ImageMagick and FFmpeg.

#include "shell/capture.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <cstring>

#include "foundation/core/format.h"
#include "foundation/core/settings.h"
#include "foundation/data/language.h"
#include "layout/frame_state.h"
#include "layout/simulation_settings.h"
#include "layout/view/camera.h"
#include "shell/scene_mode.h"
#include "support/command.h"
#include "support/full_disk.h"
#include "support/observers.h"
#include "support/program.h"
#include "ui/modal_boxes.h"
#include "ui/overlay_areas.h"

namespace maravel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Point kScreen{320, 240};

Image FromRgb(const std::string& bytes, Point size) {
  Image image(size.x, size.y);
  for (std::size_t at = 0; Color & pixel : image.pixels) {
    // `at` throws when the bytes run out, which fails the test instead of reading past the end.
    const auto next = [&] { return static_cast<std::uint8_t>(bytes.at(at++)); };
    // Declared one after another because that fixes the order of the reads; as arguments of a
    // single call they could be evaluated in any order.
    const int red = next(), green = next(), blue = next();
    pixel = MakeColor(255, red, green, blue);
  }
  return image;
}

// The mean difference over the worst row or column, which is where a seam would show.
double WorstLine(const Image& a, const Image& b) {
  // The columns come first, from 0 to width - 1, and the rows follow from width on. Each distance
  // is divided by the number of pixels in its line, so the sums are means.
  std::vector<double> lines(a.width + a.height);
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const double distance = ColorDistance(a.At(x, y), b.At(x, y));
      lines[x] += distance / a.height;
      lines[a.width + y] += distance / a.width;
    }
  }
  return std::ranges::max(lines);
}

class CaptureTest : public testing::Test {
 protected:
  void Start(std::vector<std::string> arguments = {}) {
    program.screenSize = kScreen;
    program.Start(std::move(arguments));
    // A recording skips frames with the interface on show unless `onlyPhotoMode` is off, so most
    // tests here need this level. It is set after the start, once there is a program running.
    DisplayMode = DisplayLevel::PictureOnly;
  }

  std::vector<std::string> FilesIn(const char* directory) const {
    std::vector<std::string> names;
    for (const DirectoryEntry& entry : ListDirectory(program.directory / directory))
      names.push_back(entry.name);
    return names;
  }

  Image ReadPicture(const char* file, Point size = kScreen) const {
    const std::string path = program.directory / file;
    EXPECT_EQ(OutputOf({"identify", "-format", "%m %w %h", path}).substr(0, 3), "BMP");
    const std::string bytes = OutputOf({"convert", path, "-depth", "8", "rgb:-"});
    // The size is checked here, by the number of bytes, rather than from what `identify` prints.
    EXPECT_EQ(std::ssize(bytes), 3 * size.x * size.y);
    return FromRgb(bytes, size);
  }

  // Width, height, rate, the frames that the header promises, and those that decode.
  std::string Probe(const char* file) const {
    return OutputOf({"ffprobe", "-v", "error", "-count_frames", "-of", "csv=p=0", "-show_entries",
                     "stream=width,height,r_frame_rate,nb_frames,nb_read_frames", program.directory / file});
  }

  void Record(int frames) {
    BeginVideoRecording();
    program.Frame(frames);
    EndVideoRecording();
  }

  ProgramRig program;
};

TEST_F(CaptureTest, PicturesFillTheGapsAndCopyAPanelExactly) {
  // Numbers 0 and 2 are taken, so the first picture must go to 1 and the next number is then 3.
  program.directory.Write("Picture/00000000.bmp", "first");
  program.directory.Write("Picture/00000002.bmp", "third");
  program.Start();
  program.Enter(ModeId::Video);
  // Scripted without a frame of its own, so that the saved picture and the image it is compared
  // with come from the same frame.
  script::Tap(Key::F12);
  const Image shown = program.Picture();
  program.Frame();
  EXPECT_TRUE(ReadPicture("Picture/00000001.bmp", {640, 480}) == shown);
  EXPECT_TRUE(program.Find("Picture number: 3"));
  EXPECT_THAT(program.TakeSounds(), ElementsAre(SkinSound::ScreenShot));

  // Without a sound device, the error sound alone would say nothing.
  const auto expectNotSaved = [&](int error) {
    EXPECT_EQ(program.BoxText(), LanguageTexts.PictureNotSaved + '\n' + std::strerror(error));
    ASSERT_TRUE(CurrentModalBox());
    EXPECT_EQ(CurrentModalBox()->caption, "00000003.bmp");
    EXPECT_THAT(program.TakeSounds(), ElementsAre(SkinSound::Error));
    program.Confirm();
  };
  {
    // 1000 bytes hold only a fraction of a picture of 640 x 480, so the write breaks off partway.
    const FullDisk disk(1000);
    program.Tap(Key::F12);
  }
  program.Picture("A picture not saved");
  expectNotSaved(EFBIG);
  std::filesystem::remove_all(program.directory / "Picture");
  // A plain file where the directory belongs makes any path below it fail with ENOTDIR.
  program.directory.Write("Picture", "in the way");
  program.Tap(Key::F12);
  expectNotSaved(ENOTDIR);
  RemoveFile(program.directory / "Picture");
  program.Tap(Key::F12);
  // The failures have used up no number, and the emptied directory does not set the count back:
  // the next picture is still 3.
  EXPECT_THAT(FilesIn("Picture"), ElementsAre("00000003.bmp"));
}

TEST_F(CaptureTest, ATiledPictureIsTheSameHoweverItIsCutAndShowsTheView) {
  const auto take = [this](std::vector<std::string> arguments, float pitch) {
    Start(std::move(arguments));
    // At speed 0 the scene stands still, so the two takes can differ only in how the picture was
    // cut.
    CurrentSimulation = {.speed = 0, .dayAndNight = 1};
    CurrentSettings.shadow = true;
    program.Frame();
    CCamera& camera = *GetCamera();
    camera.focus = {300, 40, 0};
    // The angle of the reversed light direction, which turns the view towards the light.
    camera.Reset(std::atan2(-LightDirection.z, -LightDirection.x), pitch, 20);
    script::Tap(Key::F12);
    return program.Picture();
  };
  // Over the ground, and into the glare of the sun.
  for (const float pitch : {0.2f, -0.95f}) {
    // Emptied so that the round's two takes are numbered 0 and 1 again.
    std::filesystem::remove_all(program.directory / "Picture");
    const Image screen = take({}, pitch);
    take({"-voodoo"}, pitch);
    const Image large = ReadPicture("Picture/00000000.bmp"), small = ReadPicture("Picture/00000001.bmp");
    SaveImage(Format("Tiled %.1f", pitch), large);
    SaveImage(Format("Screen %.1f", pitch), screen);
    // Equal images would mean that the screen had merely been copied.
    EXPECT_FALSE(large == screen);
    // The worst line is limited and not the mean of the whole image, where a seam would drown: one
    // column that is off by 64 in a width of 320 adds only 0.2 to that mean, but counts as 64
    // here.
    EXPECT_LT(WorstLine(large, screen), 20);
    EXPECT_LT(WorstLine(large, small), 4);
  }
}

TEST_F(CaptureTest, RecordsOnlyTheFramesThatTheSettingsAskFor) {
  Start();
  CurrentCapture.format = VideoFormat::Avi;
  script::Tap(Key::LeftCtrl, Key::F12);
  // Five frames are to be recorded: this one, the two after it, one once pauses count, and one
  // once the interface may show. The two runs of five frames between them must add nothing.
  const Image first = program.Picture();
  program.Frame(2);
  CurrentSimulation.speed = 0;
  program.Frame(5);
  CurrentCapture.exceptPause = false;
  program.Frame();
  DisplayMode = DisplayLevel::Full;
  program.Frame(5);
  CurrentCapture.onlyPhotoMode = false;
  program.Frame();
  // Shift held as well must not keep the shortcut from stopping the recording.
  script::KeyDown(Key::LeftShift);
  program.Tap(Key::LeftCtrl, Key::F12);

  EXPECT_THAT(program.TakeSounds(), ElementsAre(SkinSound::VideoStart, SkinSound::VideoStop));
  // Ctrl+F12 must not also take a picture, as F12 alone does.
  EXPECT_THAT(FilesIn("Picture"), IsEmpty());
  EXPECT_EQ(Probe("Video/00000000.avi"), "320,240,30/1,5,5\n");
  const std::string decoded =
      OutputOf({"ffmpeg", "-v", "error", "-i", program.directory / "Video/00000000.avi", "-frames:v", "1",
                "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
  // An exact match, which holds only if the recording is lossless and begins with the very frame
  // of the key press.
  EXPECT_TRUE(FromRgb(decoded, kScreen) == first);
}

// With the interface on show, a recording that was begun waits for F11 to hide it, and says so.
TEST_F(CaptureTest, ARecordingThatWaitsSaysWhatFor) {
  Start();
  DisplayMode = DisplayLevel::Full;
  const auto signs = [] {
    return std::ranges::count_if(OverlayAreas(),
                                 [](auto& a) { return a.what.starts_with(LanguageTexts.Recording); });
  };
  program.Frame();
  // Counted before the recording too, so that the sign seen later is known to come from it.
  EXPECT_EQ(signs(), 0);
  program.Tap(Key::LeftCtrl, Key::F12);
  program.Frame();
  EXPECT_TRUE(IsRecording());
  EXPECT_EQ(signs(), 1);
  // Recording has begun, but no frame has been taken while the interface shows.
  EXPECT_EQ(VideoFrameNumber(), 0);
  program.Picture("waiting to record");
  program.Tap(Key::F11);
  program.Tap(Key::F11);  // Past the display that shows only the header.
  program.Frame(3);
  EXPECT_EQ(DisplayMode, DisplayLevel::PictureOnly);
  EXPECT_GT(VideoFrameNumber(), 0);
  EndVideoRecording();
}

TEST_F(CaptureTest, AnAviGoesOnInTheNextFileAndIsFinishedAtExit) {
  // Room for the bare pixels of four frames. Padding makes a row 244 bytes instead of 243, so four
  // frames take 59536 bytes against a limit of 59292, and a file holds three.
  const ScopedValue smallFiles(MaxAviFileSize, 4 * 81 * 61 * 3);
  program.screenSize = {324, 244};  // Rows of a quarter's width need padding.
  program.Start();
  DisplayMode = DisplayLevel::PictureOnly;
  // A downsample of 2 halves twice: 324 / 4 = 81 and 244 / 4 = 61.
  CurrentCapture = {.downsample = 2, .format = VideoFormat::Avi};
  BeginVideoRecording();
  program.Frame(5);
  // Read while the recording is still open: the header must already count the two frames that have
  // spilled over from the first file.
  EXPECT_EQ(Probe("Video/00000001.avi"), "81,61,30/1,2,2\n") << "as a crash would leave it";
  program.Quit();
  EXPECT_EQ(Probe("Video/00000000.avi"), "81,61,30/1,3,3\n");
  // The index is the sign that the file was finished and not just left as it stood.
  EXPECT_THAT(program.directory.Read("Video/00000001.avi"), testing::HasSubstr("idx1"));
}

// The box says why, as for a picture; a file already begun keeps the frames before, and plays them, even when
// the disk fills up at the very end of one and leaves no room for the index.
TEST_F(CaptureTest, AFullDiskStopsTheRecordingSaysWhyAndKeepsItsFrames) {
  constexpr Point kBoxScreen{640, 480};
  program.screenSize = kBoxScreen;
  program.Start();
  DisplayMode = DisplayLevel::PictureOnly;
  // A chunk is a frame behind 8 bytes for its name and size.
  constexpr std::int64_t kFrameBytes = kBoxScreen.x * kBoxScreen.y * 3, kChunkBytes = 8 + kFrameBytes;
  // RIFF, the list of one stream's headers, and the head of the movie list.
  constexpr std::int64_t kAviHeaderBytes = 248;
  struct Case {
    VideoFormat format;
    std::int64_t room;
    const char* file;
    int frames;
  };
  // The first has room for half a bitmap, so no frame is kept. The second breaks off in the middle
  // of the third frame and keeps two. The third holds three whole frames and 4 bytes, half the
  // head of the next chunk, and has nothing left for an index.
  const Case cases[] = {
      {VideoFormat::BmpSequence, kFrameBytes / 2, "00000000.bmp", 0},
      {VideoFormat::Avi, kAviHeaderBytes + kChunkBytes * 5 / 2, "00000000.avi", 2},
      {VideoFormat::Avi, kAviHeaderBytes + kChunkBytes * 3 + 4, "00000001.avi", 3},
  };
  for (const auto& [format, room, file, frames] : cases) {
    CurrentCapture.format = format;
    const LogCapture log;
    {
      // The limit ends with this block, so that the box, its picture and the probe below work on a
      // normal disk.
      const FullDisk disk(room);
      Record(5);
    }
    // The error takes the place of the stop sound, even though Record still calls
    // EndVideoRecording.
    EXPECT_THAT(program.TakeSounds(), ElementsAre(SkinSound::VideoStart, SkinSound::Error)) << file;
    EXPECT_EQ(program.BoxText(), std::string("Video stream write failed.\n") + std::strerror(EFBIG)) << file;
    ASSERT_TRUE(CurrentModalBox());
    EXPECT_EQ(CurrentModalBox()->caption, file);
    EXPECT_THAT(log.Text(), testing::HasSubstr("Video stream write failed.")) << file;
    if (frames > 0) program.Picture("A recording stopped");
    program.Confirm();
    EXPECT_FALSE(IsRecording());
    if (format == VideoFormat::Avi) {
      const std::string path = "Video/" + std::string(file);
      EXPECT_EQ(Probe(path.c_str()), Format("640,480,30/1,%d,%d\n", frames, frames));
    }
  }
  // The bitmap that failed must not be left behind.
  EXPECT_THAT(FilesIn("Video"), ElementsAre("00000000.avi", "00000001.avi"));

  // Finished as the program ends, with no frame left to show a box in: the desktop's box says it.
  BeginVideoRecording();
  program.Frame(2);
  // Made after the two frames are written. They fit within it, so it is the index, written on
  // quitting, that fails.
  const FullDisk disk(kAviHeaderBytes + kChunkBytes * 2 + 4);
  testing::internal::CaptureStderr();
  program.Quit();
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::HasSubstr(std::string("Video stream write failed.\n") + std::strerror(EFBIG)));
  EXPECT_EQ(Probe("Video/00000002.avi"), "640,480,30/1,2,2\n");
}

TEST_F(CaptureTest, ASequenceOverwritesFramesOnlyAfterARewind) {
  // With 0 and 2 taken, the two new frames go to 1 and 3, which makes four files.
  program.directory.Write("Video/00000000.bmp", "earlier");
  program.directory.Write("Video/00000002.bmp", "earlier");
  program.Start();
  DisplayMode = DisplayLevel::PictureOnly;
  Record(2);
  EXPECT_EQ(program.directory.Read("Video/00000002.bmp"), "earlier");
  EXPECT_EQ(FilesIn("Video").size(), 4u);

  DisplayMode = DisplayLevel::Full;
  program.Enter(ModeId::Video);
  // Going back to frame 0 is what allows the earlier files to be overwritten from here on.
  for (const char* caption : {"Rewind", "1/2", "Record"}) program.Click(caption);
  EXPECT_TRUE(program.Find("Frame: 0 / Recording"));
  program.Enter(ModeId::Neutral);
  DisplayMode = DisplayLevel::PictureOnly;
  const Image full = program.Picture();
  // Set back at once, so that the one frame just pictured is the only one recorded.
  DisplayMode = DisplayLevel::Full;

  const Image half = ReadPicture("Video/00000000.bmp", {320, 240});
  for (int y = 0; y < half.height; y += 7) {
    // A pixel at half size is the mean of a 2 x 2 block, rounded down for each channel. The
    // samples lie on the diagonal, 7 rows apart.
    const auto mean = [&](int (*channel)(Color)) {
      return (channel(full.At(2 * y, 2 * y)) + channel(full.At(2 * y + 1, 2 * y)) +
              channel(full.At(2 * y, 2 * y + 1)) + channel(full.At(2 * y + 1, 2 * y + 1))) /
             4;
    };
    EXPECT_EQ(half.At(y, y), MakeColor(255, mean(RedOf), mean(GreenOf), mean(BlueOf)));
  }

  program.Enter(ModeId::Video);
  for (const std::string& caption : {LanguageTexts.StopRecording, LanguageTexts.Forward})
    program.Click(caption);
  // Forward goes past the last file, number 3.
  EXPECT_TRUE(program.Find("Frame: 4 / Paused"));
}

}  // namespace
}  // namespace maravel
