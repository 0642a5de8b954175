/*
 * Reads a skin's look and sounds, loads the files they name, and offers one style at a time to the
 * whole interface. ReadLook and ReadSounds only store values and file names, so they have to run
 * before Load, which turns the names into textures and sound voices. Use then makes the style the
 * one that CurrentStyle returns and PlaySkinSound plays from.
 */
#include "ui/skin_style.h"

#include "foundation/core/format.h"
#include "foundation/core/settings.h"
#include "foundation/data/data_reader.h"
#include "foundation/draw/text_cache.h"
#include "foundation/draw/texture_cache.h"
#include "ui/paint.h"

namespace maravel {
namespace {

constexpr int kInterfaceVolume = -1500;

struct SoundKind {
  const char* key;
  int voices;
};

// By SkinSound.
constexpr SoundKind kSoundKinds[] = {
    {"MouseDownWaveFileName", 4},  {"MouseUpWaveFileName", 2},    {"ErrorWaveFileName", 1},
    {"ScreenShotWaveFileName", 2}, {"VideoStartWaveFileName", 1}, {"VideoStopWaveFileName", 1},
};

// Not owned. The destructor of the style clears it, so that CurrentStyle never returns a destroyed
// one.
SkinStyle* inUse = nullptr;

void ReadCorners(DataReader& in, std::string_view key, CornerColors& colors) {
  in.ReadArray(key, colors, Fill::RepeatLast);
}

void ReadBlock(DataReader& in, SkinStyle::Interface& block) {
  in.Begin("Interface");
  in.Read("TexFileName", block.atlas.fileName);
  in.Read("FontName", block.fontName);
  in.Read("TitleBarFontColor", block.titleBarFontColor);
  in.Read("ButtonFontColor", block.buttonFontColor);
  in.Read("StaticFontColor", block.staticFontColor);
  in.Read("FocusFrameColor", block.focusFrameColor);
  in.End();
}

void ReadBlock(DataReader& in, SkinStyle::Background& block) {
  // Only one of the branches below fills its fields, so the others have to be reset. An image size
  // left from an earlier read would make Load fetch a wallpaper for a plain background.
  block = {};
  in.Begin("Background");
  if (in.Require<bool>("UseWallpaper")) {
    in.Read("TexFileName", block.wallpaper.fileName);
    in.Read("ImageSize", block.imageSize.x, block.imageSize.y);
  } else {
    in.Read("BackgroundColor", block.color);
  }
  in.End();
}

void ReadBlock(DataReader& in, SkinStyle::Frame& block) {
  in.Begin("Frame");
  in.Read("FrameTexFileName", block.picture.fileName);
  // Unpacks the array so that a single Read receives all six file names as separate arguments,
  // under one key.
  std::apply([&in](auto&... icon) { in.Read("IconTexFileName", icon.fileName...); }, block.icons);
  in.Read("LabelFontColor", block.labelFontColor);
  in.Read("InfoFontColor", block.infoFontColor);
  in.Read("FloatFontColor", block.floatFontColor);
  in.End();
}

void ReadBlock(DataReader& in, SkinStyle::EditCtrl& block) {
  in.Begin("EditCtrl");
  in.Read("DefaultFontColor", block.defaultFontColor);
  ReadCorners(in, "EditBaseColor", block.editBaseColor);
  in.Read("EditFontColor", block.editFontColor);
  in.Read("ConvertFontColor", block.convertFontColor);
  in.ReadArray("ConvertClauseColor", block.convertClauseColor);
  ReadCorners(in, "SelectedBaseColor", block.selectedBaseColor);
  in.End();
}

void ReadBlock(DataReader& in, SkinStyle::ListView& block) {
  in.Begin("ListView");
  ReadCorners(in, "DefaultBaseColorOdd", block.defaultBaseColorOdd);
  ReadCorners(in, "DefaultBaseColorEven", block.defaultBaseColorEven);
  in.Read("DefaultFontColor", block.defaultFontColor);
  ReadCorners(in, "SelectedBaseColor", block.selectedBaseColor);
  in.Read("SelectedFontColor", block.selectedFontColor);
  in.Read("FocusFrameColor", block.focusFrameColor);
  in.End();
}

void ReadBlock(DataReader& in, SkinStyle::PluginTree& block) {
  in.Begin("PluginTree");
  ReadCorners(in, "DefaultBaseColor", block.defaultBaseColor);
  in.Read("DefaultFontColor", block.defaultFontColor);
  ReadCorners(in, "SelectedBaseColor", block.selectedBaseColor);
  in.Read("SelectedFontColor", block.selectedFontColor);
  in.Read("FocusFrameColor", block.focusFrameColor);
  in.End();
}

void ReadBlock(DataReader& in, SkinStyle::PopupMenu& block) {
  in.Begin("PopupMenu");
  in.Read("DefaultFontColor", block.defaultFontColor);
  in.Read("DisabledFontColor", block.disabledFontColor);
  in.Read("DisabledShadowColor", block.disabledShadowColor);
  ReadCorners(in, "SelectedBaseColor", block.selectedBaseColor);
  in.Read("SelectedFontColor", block.selectedFontColor);
  in.End();
}

}  // namespace

SkinStyle::~SkinStyle() {
  if (inUse == this) inUse = nullptr;
}

void SkinStyle::ReadLook(DataReader& in) {
  cursors.front().Read(in, "NormalCursor");
  // The number in the key is also the CursorShape value, so ResizeNS comes from ResizeCursor1.
  // Reordering the enum would change which cursor each key means.
  for (std::size_t i = 1; i < cursors.size(); ++i) cursors[i].Read(in, Format("ResizeCursor%d", i));
  ReadBlock(in, interface);
  ReadBlock(in, background);
  ReadBlock(in, frame);
  ReadBlock(in, editCtrl);
  ReadBlock(in, listView);
  ReadBlock(in, pluginTree);
  ReadBlock(in, popupMenu);
}

void SkinStyle::ReadSounds(DataReader& in) {
  in.Begin("Sound");
  // The sounds, kSoundKinds and SkinSound share one order and one length; a new sound needs an
  // entry in all three.
  for (std::size_t i = 0; i < sounds.size(); ++i) in.Read(kSoundKinds[i].key, sounds[i].fileName);
  in.End();
}

void SkinStyle::Load(const Path& directory) {
  const auto load = [&directory](SkinPicture& picture) {
    picture.texture = CTextureCache::Get(directory, picture.fileName);
  };
  load(interface.atlas);
  load(frame.picture);
  for (SkinPicture& sheet : frame.icons) load(sheet);
  for (CCursor2D& cursor : cursors) cursor.LoadTexture(directory);
  // Tests for a size other than 0, not above it, because a stretched wallpaper has a negative x.
  if (background.imageSize.x != 0) load(background.wallpaper);
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    sounds[i].voices.Load(ResolvePath(directory, sounds[i].fileName), kSoundKinds[i].voices,
                          Placement::Plain);
  }
}

void SkinStyle::Use() {
  // For a style already in use nothing happens, not even to the font: a font name read into it
  // later does not reach the text cache through this call.
  if (inUse == this) return;
  inUse = this;
  TextCache().SetFont(Font(kTextHeight, interface.fontName));
}

SkinStyle& CurrentStyle() {
  // Made on the first call and shared by all callers, it lets widgets draw without testing whether
  // a skin is there.
  static SkinStyle blank;
  return inUse ? *inUse : blank;
}

void PlaySkinSound(SkinSound sound) {
  if (!CurrentSettings.interfaceSound) return;
  // The observer hears of the sound before it is played, and even when the style in use is the
  // blank one, but not when interface sounds are off.
  if (SkinSoundObserver) SkinSoundObserver(sound);
  CurrentStyle().sounds[static_cast<int>(sound)].voices.Play({}, kInterfaceVolume);
}

}  // namespace maravel
