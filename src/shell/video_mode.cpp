/*
 * Shows and edits CurrentCapture, the settings for pictures and recordings, and offers buttons
 * that work the recorder. The choices and check boxes write straight to its fields. The two
 * counters are labels of the page whose text ShowCounters renews at activation and after each
 * frame's input. ReadSettings and WriteSettings carry the picture quality and the two check boxes
 * from and to the configuration, but not the downsampling or the format.
 */
#include "shell/video_mode.h"

#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "foundation/data/language.h"
#include "shell/capture.h"
#include "shell/config_file.h"

namespace maravel {

CVideoMode::CVideoMode() {
  // Constructing the mode resets the settings, so the configuration has to be read afterwards.
  CurrentCapture = {};
  page_.Create(LanguageTexts.Video, root_);
  AddPictureGroup();
  AddRecordingGroup();
}

void CVideoMode::AddPictureGroup() {
  const LanguageTable& texts = LanguageTexts;
  CControl& group = page_.AddGroup(texts.CaptureScreenShot, {16, 32, 480, 80});
  page_.AddLabel({group, 16, 20, 448},
                 Format("%s F11: %s / F12: %s", texts.Kome, texts.ChangeCapMode, texts.CaptureScreenShot));
  pictureCounter_ = &page_.AddLabel({group, 16, 36, 448}, "");

  page_.AddLabel({group, 16, 52, 128}, texts.PictureQuality);
  const std::array qualities{texts.Quality1, texts.Quality2, texts.Quality4, texts.Quality8};
  for (int index = 0; index < std::ssize(qualities); ++index) {
    // The index is the value stored, in this session and in the configuration, so a new order of
    // the qualities would change the meaning of saved files.
    page_.AddChoice({group, 144 + 80 * index, 52, 72}, qualities[index], CurrentCapture.qualityIndex, index);
  }
}

void CVideoMode::AddRecordingGroup() {
  const LanguageTable& texts = LanguageTexts;
  CControl& group = page_.AddGroup(texts.RecordVideo, {16, 128, 480, 144});
  page_.AddLabel({group, 16, 20, 448}, Format("%s Ctrl + F12: %s / Ctrl + Shift + F12: %s", texts.Kome,
                                              texts.BeginRecording, texts.StopRecording));
  frameCounter_ = &page_.AddLabel({group, 16, 36, 448}, "");

  // The recorder has sounds of its own for the first two.
  page_.AddButton({group, 16, 60, 80}, texts.BeginRecording, BeginVideoRecording).playSound = false;
  page_.AddButton({group, 104, 60, 80}, texts.StopRecording, EndVideoRecording).playSound = false;
  page_.AddButton({group, 192, 60, 80}, texts.Rewind, RewindVideo);
  page_.AddButton({group, 280, 60, 80}, texts.Forward, NextVideoBmpNumber);

  page_.AddCheck({group, 16, 84, 220}, texts.DontRecordWhilePaused, CurrentCapture.exceptPause);
  page_.AddCheck({group, 244, 84, 220}, texts.RecordOnlyInRecordingMode, CurrentCapture.onlyPhotoMode);

  page_.AddLabel({group, 16, 100, 128}, "Downsample");
  // The values stored are 0, 1 and 2, not the divisors in the captions.
  page_.AddChoice({group, 144, 100, 98}, "None", CurrentCapture.downsample, 0);
  page_.AddChoice({group, 250, 100, 99}, "1/2", CurrentCapture.downsample, 1);
  page_.AddChoice({group, 357, 100, 99}, "1/4", CurrentCapture.downsample, 2);

  page_.AddLabel({group, 16, 116, 128}, "Video format");
  page_.AddChoice({group, 144, 116, 152}, "BMP", CurrentCapture.format, VideoFormat::BmpSequence);
  page_.AddChoice({group, 304, 116, 152}, "AVI", CurrentCapture.format, VideoFormat::Avi);
}

void CVideoMode::ReadSettings(DataReader* in) {
  // Set first, so that the defaults hold for a null reader and for a configuration older than
  // 2.03. Downsampling and format also return to their defaults here, since they are not read
  // below.
  CurrentCapture = {.qualityIndex = CaptureSettings::kDefaultQuality};
  if (!in || ConfigVersion < 2.03f) return;
  in->Begin("VideoMode");
  const int quality = in->Require<int>("PictureQuality");
  // A quality outside the range is dropped, and the default set above stays.
  if (quality >= 0 && quality < CaptureSettings::kQualities) CurrentCapture.qualityIndex = quality;
  in->Read("ExceptPause", CurrentCapture.exceptPause);
  in->Read("OnlyPhotoMode", CurrentCapture.onlyPhotoMode);
  in->End();
}

void CVideoMode::WriteSettings(DataWriter& out) {
  // The names must match those in ReadSettings, which reads PictureQuality with Require and the
  // other two with Read.
  out.Begin("VideoMode");
  out.Write("PictureQuality", CurrentCapture.qualityIndex);
  out.Write("ExceptPause", CurrentCapture.exceptPause);
  out.Write("OnlyPhotoMode", CurrentCapture.onlyPhotoMode);
  out.End();
}

void CVideoMode::OnActivate() { ShowCounters(); }

void CVideoMode::OnFrame() {
  // Input comes first, so that the counters already show what a click on a recorder button has
  // changed in this frame.
  root_.ProcessInput();
  ShowCounters();
}

void CVideoMode::ShowCounters() {
  pictureCounter_->caption = Format("%s: %d", LanguageTexts.Count, PictureNumber());
  // Paused stands here for any time when no recording is running.
  frameCounter_->caption = Format("%s: %d / %s", LanguageTexts.Frame, VideoFrameNumber(),
                                  IsRecording() ? LanguageTexts.Recording : LanguageTexts.Paused);
}

}  // namespace maravel
