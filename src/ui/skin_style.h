// How the interface looks and sounds: the part of a skin that widgets need. The skin plugin holds one,
// has it read its blocks of Skin2.txt, and puts it to use.
#pragma once

#include <array>
#include <functional>

#include "foundation/device/sound.h"
#include "platform/math/color.h"
#include "ui/cursor.h"

namespace maravel {

// Clockwise from the top left corner.
using CornerColors = std::array<Color, 4>;

enum class CursorShape { Normal, ResizeNS, ResizeNESW, ResizeWE, ResizeNWSE };
enum class SkinSound { MouseDown, MouseUp, Error, ScreenShot, VideoStart, VideoStop };

// Without its file it draws as plain white.
struct SkinPicture {
  std::string fileName;
  std::shared_ptr<const Texture> texture;
};

struct SkinStyle {
  SkinStyle() = default;
  SkinStyle(const SkinStyle&) = delete;
  SkinStyle& operator=(const SkinStyle&) = delete;
  ~SkinStyle();  // The style in use gives way to a blank one.

  // The blocks from NormalCursor to PopupMenu, and the Sound block.
  void ReadLook(DataReader& in);
  void ReadSounds(DataReader& in);
  // The pictures and sounds that those blocks named.
  void Load(const Path& directory);
  // Becomes CurrentStyle(), and gives the text cache its font.
  void Use();

  std::array<CCursor2D, 5> cursors;  // By CursorShape.

  struct Interface {
    SkinPicture atlas;
    std::string fontName;
    Color titleBarFontColor, buttonFontColor, staticFontColor, focusFrameColor;
  } interface = {};

  struct Background {
    SkinPicture wallpaper;
    Point imageSize;  // x is 0 without a wallpaper, and negative for one that is stretched.
    Color color;
  } background{};

  struct Frame {
    SkinPicture picture;
    std::array<SkinPicture, 6> icons;
    Color labelFontColor, infoFontColor, floatFontColor;
  } frame{};

  struct EditCtrl {
    Color defaultFontColor, editFontColor, convertFontColor;
    CornerColors editBaseColor, selectedBaseColor;
    std::array<Color, 2> convertClauseColor;  // Any clause, and the one being converted.
  } editCtrl{};

  struct ListView {
    CornerColors defaultBaseColorOdd, defaultBaseColorEven, selectedBaseColor;
    Color defaultFontColor, selectedFontColor, focusFrameColor;
  } listView{};

  struct PluginTree {
    CornerColors defaultBaseColor, selectedBaseColor;
    Color defaultFontColor, selectedFontColor, focusFrameColor;
  } pluginTree{};

  struct PopupMenu {
    Color defaultFontColor, disabledFontColor, disabledShadowColor, selectedFontColor;
    CornerColors selectedBaseColor;
  } popupMenu{};

  struct Sound {
    std::string fileName;
    CSoundVoicePool voices;
  };
  std::array<Sound, 6> sounds;  // By SkinSound.
};

// Blank and silent until a style is put to use.
SkinStyle& CurrentStyle();

// Nothing when interface sounds are switched off.
void PlaySkinSound(SkinSound sound);

// Is told of every sound that is played. For tests.
inline std::function<void(SkinSound)> SkinSoundObserver;

}  // namespace maravel
