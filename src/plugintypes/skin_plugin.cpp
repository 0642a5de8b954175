/*
 * Reads a skin's style and marker models, and puts them to use when the skin is selected. The
 * marker frames are shared through SkinMarkers and borrow the meshes that the current skin holds.
 */
#include "plugintypes/skin_plugin.h"

#include "foundation/data/data_reader.h"
#include "foundation/device/device.h"
#include "plugintypes/current_plugins.h"
#include "ui/paint.h"

namespace maravel {
namespace {

constexpr int kFullBrightness = 255, kDimBrightness = 32;

// Scales the colour channels in whole numbers and keeps alpha. At a brightness of 32, a channel of
// 200 becomes 200 * 32 / 255 = 25; at 255 it is unchanged.
Color Dim(Color color, int brightness) {
  const auto dim = [brightness](int channel) { return channel * brightness / kFullBrightness; };
  return MakeColor(AlphaOf(color), dim(RedOf(color)), dim(GreenOf(color)), dim(BlueOf(color)));
}

// The wallpaper repeats at its own size, unless it is to be stretched over the screen.
UvRect WallpaperWindow(Point imageSize) {
  // A negative width marks a stretched picture. Otherwise a screen 1920 wide shows an image 256
  // wide 7.5 times, and a size of zero counts as one repeat to avoid the division.
  if (imageSize.x < 0) return {};
  const auto repeats = [](float screen, float image) { return image != 0 ? screen / image : 1; };
  return {0, 0, repeats(ScreenWidth, imageSize.x), repeats(ScreenHeight, imageSize.y)};
}

}  // namespace

CSkinPlugin::~CSkinPlugin() {
  // The markers belong to the current skin, so the end of another one must leave them alone.
  if (CurrentSkin != this) return;
  CurrentSkin = nullptr;
  SkinMarkers = {};
}

bool CSkinPlugin::LoadBody(DataReader& in) {
  style_.ReadLook(in);
  ReadMarkers(in);
  style_.ReadSounds(in);
  in.RequireEndOfText();

  style_.Load(Directory());
  for (Marker* marker : {&arrow_, &link_, &segment_, &compass_[0], &compass_[1], &windDirection_}) {
    marker->mesh = GetMesh(marker->fileName);
  }
  return true;
}

void CSkinPlugin::ReadMarkers(DataReader& in) {
  in.Begin("Model");
  in.Read("ArrowModelFileName", arrow_.fileName);
  in.Read("ArrowModelScale", arrow_.scale);
  in.Read("LinkModelFileName", link_.fileName);
  in.Read("LinkModelScale", link_.scale);
  in.Read("SegmentModelFileName", segment_.fileName);
  in.Read("SegmentModelScale", segment_.scale);
  in.Read("CompassModelFileName", compass_[0].fileName, compass_[1].fileName);
  in.Read("CompassModelScale", compass_[0].scale, compass_[1].scale);
  in.Read("WindDirModelFileName", windDirection_.fileName);
  in.Read("WindDirModelScale", windDirection_.scale);
  in.End();
}

void CSkinPlugin::Select() {
  // Selecting the current skin again only announces it, so the compass and wind markers keep the
  // factor they were last given.
  if (CurrentSkin != this) {
    CurrentSkin = this;
    style_.Use();
    arrow_.PutInto(SkinMarkers.arrow);
    link_.PutInto(SkinMarkers.link);
    segment_.PutInto(SkinMarkers.segment);
    ScaleModels(1);
  }
  AnnounceSelection(*this);
}

void CSkinPlugin::ScaleModels(float factor) const {
  // The factor applies to the marker's own scale and does not build up: for a scale of 2, factors
  // of 3 and then 1 give 6 and then 2.
  for (std::size_t i = 0; i < compass_.size(); ++i) compass_[i].PutInto(SkinMarkers.compass[i], factor);
  windDirection_.PutInto(SkinMarkers.windDirection, factor);
}

bool CSkinPlugin::DrawBackground(bool full) const {
  const SkinStyle::Background& background = style_.background;
  const int brightness = full ? kFullBrightness : kDimBrightness;
  if (!BeginFrame(Dim(background.color, brightness))) return false;
  // A width of zero means no wallpaper, just the colour. A negative one still paints.
  if (background.imageSize.x != 0) {
    PaintPicture(background.wallpaper.texture.get(), WallpaperWindow(background.imageSize),
                 {0, 0, ScreenWidth, ScreenHeight}, Dim(kWhite, brightness));
  }
  return true;
}

}  // namespace maravel
