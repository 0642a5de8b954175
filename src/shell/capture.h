// Pictures and recordings of the screen, as numbered files in the Picture and Video directories. F12 takes a
// picture; Ctrl+F12 begins a recording and Ctrl+Shift+F12 ends it.
#pragma once

#include <string>

#include "platform/formats/avi_writer.h"

namespace maravel {

class CSceneMode;

enum class VideoFormat { BmpSequence, Avi };

// The video panel edits these, and keeps the first three in Config.txt.
struct CaptureSettings {
  static constexpr int kQualities = 4, kDefaultQuality = 2;

  int GetPictureQuality() const { return 1 << qualityIndex; }  // Samples a pixel, each way.

  int qualityIndex = 0;
  bool exceptPause = true;    // No frames while the simulation stands still.
  bool onlyPhotoMode = true;  // No frames while any of the interface shows.
  int downsample = 0;         // How often a frame is halved: 0 to 2.
  VideoFormat format = VideoFormat::BmpSequence;
};

inline CaptureSettings CurrentCapture;

// A recording goes on in the next numbered file before one grows beyond this.
inline std::int64_t MaxAviFileSize = AviStream::kMaxFileSize;

// Before the first frame, and after the last one, when a running recording is finished.
void InitCapture();
void ExitCapture();

// After every EndFrame. `scene` is null in a panel mode, whose frames are not recorded.
void CaptureFrameHook(CSceneMode* scene);

// A recording keeps the size and the format with which it began.
void BeginVideoRecording();
void EndVideoRecording();
bool IsRecording();
// While a recording skips the frames of this scene, the text that says what it waits for; else empty.
std::string RecordingWait(const CSceneMode& scene);

// What the next picture, and the next frame of a BMP sequence, will be called.
int PictureNumber();
int VideoFrameNumber();

// Back to frame 0. Only after this does a sequence overwrite earlier frames, until NextVideoBmpNumber.
void RewindVideo();
// On to the first number that has no file.
void NextVideoBmpNumber();

}  // namespace maravel
