#include "shell/capture.h"

#include <utility>

#include "foundation/core/command_line.h"
#include "foundation/core/format.h"
#include "foundation/core/log.h"
#include "foundation/core/settings.h"
#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/device/input.h"
#include "foundation/device/main_window.h"
#include "layout/layout_file.h"
#include "plugin/world.h"
#include "shell/scene_mode.h"
#include "shell/selected_plugins.h"
#include "shell/tiled_picture.h"
#include "ui/skin_style.h"

namespace maravel {
namespace {

constexpr int kFileBitsPerPixel = 24;
constexpr std::string_view kWriteFailed = "Video stream write failed.";

// Files called 00000000.bmp, 00000001.bmp and so on.
struct NumberedFiles {
  // The user may have removed it since the last file.
  void MakeDirectory() const { EnsureDirectory(directory); }
  Path File() const { return directory / Format("%08d.%s", number, extension); }
  void SkipExisting() {
    while (FileExists(File())) ++number;
  }

  Path directory;
  std::string_view extension;
  int number = 0;
};

struct Recording {
  Point FrameSize() const { return {ClientWidth >> downsample, ClientHeight >> downsample}; }

  int downsample = 0;
  std::unique_ptr<AviWriter> avi;  // Null for a BMP sequence.
  Path aviFile;
};

NumberedFiles Pictures, Frames, Movies;
bool Rewound = false;
std::optional<Recording> CurrentRecording;

// Each pixel is the mean of a square of 2^k by 2^k, rounded down. The bottom row comes first, as in a file.
CDib DownsampleImage(const Image& source, int k) {
  CDib result;
  result.Create(source.width >> k, -(source.height >> k), kFileBitsPerPixel);
  for (int y = 0; y < result.Height(); ++y) {
    for (int x = 0; x < result.Width(); ++x) {
      // Red and blue lie far enough apart to be summed in one word.
      constexpr Color kRedAndBlue = 0xFF00FF, kGreen = 0x00FF00;
      Color redAndBlue = 0, green = 0;
      for (int row = y << k; row < (y + 1) << k; ++row) {
        for (int column = x << k; column < (x + 1) << k; ++column) {
          redAndBlue += source.At(column, row) & kRedAndBlue;
          green += source.At(column, row) & kGreen;
        }
      }
      result.SetPixel(x, y, (redAndBlue >> 2 * k & kRedAndBlue) | (green >> 2 * k & kGreen));
    }
  }
  return result;
}

void TakePicture(CSceneMode* scene) {
  const int scale = CurrentCapture.GetPictureQuality();
  const bool tiled = scale > 1 && scene && !CurrentSettings.stereoscopy;
  const std::optional<CDib> picture = tiled ? CaptureHighQuality(*scene, scale) : CDib(Device->ReadPixels());

  Pictures.MakeDirectory();
  Pictures.SkipExisting();
  // Without a sound device the error sound alone would say nothing at all.
  if (!picture) return ShowFileError(LanguageTexts.PictureNotSaved, PathText(Pictures.File().filename()));
  if (!picture->SaveBmp(Pictures.File(), kFileBitsPerPixel)) {
    return ShowFileError(LanguageTexts.PictureNotSaved + '\n' + SystemErrorText(),
                         PathText(Pictures.File().filename()));
  }
  Pictures.SkipExisting();
  PlaySkinSound(SkinSound::ScreenShot);
}

// What went wrong, and the system's reason for it, such as a full disk.
struct RecordingFault {
  RecordingFault(std::string_view what, Path at) : text(what), file(std::move(at)) {
    text += '\n' + SystemErrorText();
  }

  std::string text;
  Path file;
};

std::optional<RecordingFault> OpenAvi(Recording& recording) {
  Movies.MakeDirectory();
  Movies.SkipExisting();
  auto avi = std::make_unique<AviWriter>(Movies.File());
  if (!avi->IsOpen()) return RecordingFault("AVI file creation failed.", Movies.File());
  if (!avi->BeginStream({recording.FrameSize(), kFramesPerSecond, "my video stream", MaxAviFileSize})) {
    RecordingFault fault("Video stream creation failed.", Movies.File());
    RemoveFile(Movies.File());
    return fault;
  }
  recording.avi = std::move(avi);
  recording.aviFile = Movies.File();
  return std::nullopt;
}

// Null when the file is whole.
std::optional<RecordingFault> FinishAvi(Recording& recording) {
  if (!recording.avi || std::exchange(recording.avi, nullptr)->Finish()) return std::nullopt;
  return RecordingFault(kWriteFailed, recording.aviFile);
}

// What has been recorded so far stays, and plays. The box is the program's own, as for a picture: the
// recording may have run full screen.
void AbortRecording(const RecordingFault& fault) {
  FinishAvi(*CurrentRecording);
  CurrentRecording.reset();
  const std::string fileName = PathText(fault.file.filename());
  Log("The recording stopped at %s: %s\n", fileName, fault.text);
  ShowFileError(fault.text, fileName);
}

// Past the last frame only the desktop can show a box.
void FinishAtExit(Recording& recording) {
  if (const std::optional<RecordingFault> fault = FinishAvi(recording))
    ShowSystemMessage(fault->text, PathText(fault->file.filename()));
}

void WriteAviFrame(Recording& recording, const CDib& frame) {
  if (recording.avi->IsFull()) {
    if (auto fault = FinishAvi(recording)) return AbortRecording(*fault);
    if (auto fault = OpenAvi(recording)) return AbortRecording(*fault);
  }
  if (!recording.avi->WriteFrame(frame.Bytes()))
    return AbortRecording(RecordingFault(kWriteFailed, recording.aviFile));
  ++Frames.number;
}

void WriteBmpFrame(const CDib& frame) {
  Frames.MakeDirectory();
  if (!Rewound) Frames.SkipExisting();
  if (!frame.SaveBmp(Frames.File(), kFileBitsPerPixel, Durability::Cached))
    return AbortRecording(RecordingFault(kWriteFailed, Frames.File()));
  ++Frames.number;
}

void RecordFrame(Recording& recording) {
  const CDib frame = DownsampleImage(Device->ReadPixels(), recording.downsample);
  if (recording.avi) {
    WriteAviFrame(recording, frame);
  } else {
    WriteBmpFrame(frame);
  }
}

bool IsWorthRecording(const CSceneMode& scene) {
  if (CurrentCapture.exceptPause && scene.GetSpeedFactor() == 0) return false;
  return !CurrentCapture.onlyPhotoMode || DisplayMode == DisplayLevel::PictureOnly;
}

void HandleCaptureKey(CSceneMode* scene) {
  if (ViewerPluginType || !IsCtrlDown()) {
    TakePicture(scene);
  } else if (IsShiftDown()) {
    EndVideoRecording();
  } else {
    BeginVideoRecording();
  }
}

}  // namespace

void InitCapture() {
  Pictures = {ResolvePath(ProgramDirectory, "Picture"), "bmp"};
  Frames = {ResolvePath(ProgramDirectory, "Video"), "bmp"};
  Movies = {Frames.directory, "avi"};
  Rewound = false;
  CurrentRecording.reset();
  Pictures.MakeDirectory();
  Frames.MakeDirectory();
  // What writes that were killed before their rename left; a frame is written as safely as a layout.
  for (const NumberedFiles* files : {&Pictures, &Frames}) RemoveWriteLeftovers(files->directory);
  Pictures.SkipExisting();
}

void ExitCapture() {
  if (CurrentRecording) FinishAtExit(*CurrentRecording);
  EndVideoRecording();
}

void CaptureFrameHook(CSceneMode* scene) {
  if (IsKeyPressed(Key::F12)) HandleCaptureKey(scene);
  if (CurrentRecording && scene && IsWorthRecording(*scene)) RecordFrame(*CurrentRecording);
}

void BeginVideoRecording() {
  if (CurrentRecording) return;
  Recording& recording = CurrentRecording.emplace(Recording());
  const int block = 1 << CurrentCapture.downsample;
  if (ClientWidth % block == 0 && ClientHeight % block == 0) recording.downsample = CurrentCapture.downsample;
  if (CurrentCapture.format == VideoFormat::Avi) {
    if (auto fault = OpenAvi(recording)) return AbortRecording(*fault);
  }
  PlaySkinSound(SkinSound::VideoStart);
}

void EndVideoRecording() {
  if (!CurrentRecording) return;
  if (auto fault = FinishAvi(*CurrentRecording)) return AbortRecording(*fault);
  CurrentRecording.reset();
  PlaySkinSound(SkinSound::VideoStop);
}

bool IsRecording() { return CurrentRecording.has_value(); }

std::string RecordingWait(const CSceneMode& scene) {
  if (!CurrentRecording || IsWorthRecording(scene)) return {};
  const LanguageTable& texts = LanguageTexts;
  if (CurrentCapture.onlyPhotoMode && DisplayMode != DisplayLevel::PictureOnly)
    return std::string(Format("%s: %s (F11)", texts.Recording, texts.RecordOnlyInRecordingMode));
  return std::string(Format("%s: %s", texts.Recording, texts.Paused));
}

int PictureNumber() { return Pictures.number; }

int VideoFrameNumber() { return Frames.number; }

void RewindVideo() {
  Frames.number = 0;
  Rewound = true;
}

void NextVideoBmpNumber() {
  Frames.SkipExisting();
  Rewound = false;
}

}  // namespace maravel
