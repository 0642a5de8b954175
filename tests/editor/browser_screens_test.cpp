// Every browser as a user first sees it, and the plugin viewer.

#include "editor/browser_rig.h"
#include "foundation/core/format.h"
#include "layout/layout.h"
#include "plugin/world.h"
#include "shell/selected_plugins.h"
#include "ui/text_view.h"

namespace maravel {
namespace {

using testing::HasSubstr;
using Browsers = BrowserTest;
using Viewer = BrowserTest;

// Drives the whole program through its plugin browsers and its plugin viewer, taking pictures and
// checking the text of the information panel. The browsers are entered as modes of a normal start,
// while the viewer comes up when Start is given the path of a plugin's file. To prove that a
// plugin is really drawn, tests hide the user interface and compare a picture with one taken while
// PreviewPluginSelected is off. The flag is set back to true after that.
std::string InfoText(const ProgramRig& program) {
  std::string text;
  for (const std::string& line : program.All<CTextView>().at(0)->Lines()) text += line;
  return text;
}

TEST_F(Browsers, EachOpensOnItsCurrentPlugin) {
  for (const Point size : {Point{640, 480}, Point{1024, 768}}) {
    screenSize = size;
    Start();
    Frame(30);
    for (const PluginKind kind : kPluginKinds) {
      Enter(BrowserOf(kind));
      Frame(10);
      Picture(Format("browser_%s_%d", PluginsOf(kind).GetTypeName(), size.x));
      const CPlugin* const plugin = GetCurrentPlugin(kind);
      ASSERT_NE(plugin, nullptr);
      EXPECT_EQ(Tree().SelectedPlugin(), plugin);
      // The tree is flat at its top: one child of the root for each plugin of the kind.
      EXPECT_EQ(Tree().Root()->Children().size(), PluginsOf(kind).Plugins().size());
      EXPECT_THAT(InfoText(*this), HasSubstr(plugin->PluginName()));
      EXPECT_FALSE(Find(LanguageTexts.DirectoryList));
    }
  }
}

TEST_F(Viewer, ShowsEveryStockPluginAndSavesItsPicture) {
  // Kept for the comparison at the end: viewing all the plugins, each ended with Escape, must not
  // touch the user's settings.
  const std::string config = directory.Read("Config.txt");
  std::size_t pictures = 0;
  for (const PluginKind kind : kPluginKinds) {
    const std::string type(PluginsOf(kind).GetTypeName());
    for (const DirectoryEntry& plugin : ListDirectory(DataDirectory() / type)) {
      SCOPED_TRACE(plugin.path);
      // The type name serves both as directory and as start of the file name, so a plugin X of
      // type Rail is opened as Rail/X/Rail2.txt.
      Start({plugin.path / (type + "2.txt")});
      ASSERT_EQ(ViewerPluginType, kind);
      EXPECT_FALSE(CurrentLayout);
      Picture(Format("viewer_%s_%s", type, plugin.name));
      EXPECT_THAT(InfoText(*this), HasSubstr(GetCurrentPlugin(kind)->PluginName()));
      Tap(Key::F12);
      Tap(Key::Escape);
      EXPECT_FALSE(IsRunning());
      // The count runs on over all kinds, so each F12 must add exactly one file; a picture that
      // replaced an earlier one would fail here.
      EXPECT_EQ(ListDirectory(directory / "Picture").size(), ++pictures);
    }
  }
  EXPECT_EQ(directory.Read("Config.txt"), config);
}

TEST_F(Viewer, ShowsFirstEditionPluginsFromAnywhere) {
  const TemporaryDirectory elsewhere;
  // One triangle is model enough for all four plugins, which are written beside it in turn.
  elsewhere.Write("Model.x", "xof 0303txt 0032 Mesh{ 3; 0;0;0;, 0;0;9;, 9;0;0;; 1; 3;0,1,2;; }");
  for (const auto& [file, text] : {std::pair{"Train.txt", "Old Somebody 2 14 19.4 12"},
                                   {"Station.txt", "Old Somebody 2 1\n(4,0,-10),(4,0,10)\n"},
                                   {"Struct.txt", "Old Somebody 2"},
                                   {"Surface.txt", "Old Somebody 0.02 9 9"}}) {
    Start({elsewhere.Write(file, text)});
    Picture(Format("viewer_old_%s", file));
    EXPECT_THAT(InfoText(*this), HasSubstr("Somebody"));
    PreviewPluginSelected = false;
    // With the windows hidden, only the plugin itself can make the two pictures differ. The
    // picture saved above still shows the windows and so cannot serve for this.
    CurrentMode->Root().shown = false;
    const Image background = Picture();
    PreviewPluginSelected = true;
    EXPECT_NE(Picture().pixels, background.pixels) << file;
  }
}

// A pole model hangs from the top of its mast, where a wire would rest on it. With no wire chosen the
// viewer still stands it up by a track, above the ground and in sight.
TEST_F(Viewer, ShowsAPoleStandingAsByATrack) {
  for (const char* file : {"Pole/Basic_SG_Single/Pole2.txt", "Pole/Basic_NG_Double/Pole2.txt"}) {
    SCOPED_TRACE(file);
    Start({directory / file});
    CurrentMode->Root().shown = false;
    const Image pole = Picture(Format("viewer_pole_%s", Path(file).parent_path().filename().string()));
    PreviewPluginSelected = false;
    const Image background = Picture();
    PreviewPluginSelected = true;
    int differing = 0;
    // Each differing pixel adds one. The limit below asks for an area such as 40 x 50 pixels, so a
    // mere sliver of the pole at the edge does not pass.
    for (std::size_t i = 0; i < pole.pixels.size(); ++i) differing += pole.pixels[i] != background.pixels[i];
    EXPECT_GT(differing, 2000);
  }
}

TEST_F(Viewer, NeedsNoLayoutForItsMenusAndCloseBoxes) {
  for (const char* file :
       {"Rail/Basic_Narrow/Rail2.txt", "Train/Kestrel01/Train2.txt", "Env/Default/Env2.txt",
        "Surface/Default/Surface2.txt", "Skin/Basic_Azure/Skin2.txt"}) {
    Start({directory / file});
    const CMode* const mode = CurrentMode;
    // There is no layout to save here, and the shortcut must do no harm.
    Tap(Key::LeftCtrl, Key::S);
    for (CWindow* const window : All<CWindow>()) {
      // The second click meets whatever the first has left; neither may close the information
      // window or leave the mode, as the checks below show.
      for (int click = 0; click < 2; ++click) Click(window->closeBox);
    }
    Choose({100, 300}, LanguageTexts.Properties);
    // These keys act on the plugin tree or switch modes elsewhere, and here must leave the mode as
    // it was.
    for (const Key key : {Key::Delete, Key::Tab, Key::Down, Key::F2}) Tap(key);
    EXPECT_EQ(CurrentMode, mode) << file;
    EXPECT_TRUE(Find(LanguageTexts.PluginInfo)) << file;
  }
}

}  // namespace
}  // namespace maravel
