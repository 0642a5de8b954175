// Every browser as a user first sees it, and the plugin viewer.
#include <set>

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
      EXPECT_EQ(Tree().Root()->Children().size(), PluginsOf(kind).Plugins().size());
      EXPECT_THAT(InfoText(*this), HasSubstr(plugin->PluginName()));
      EXPECT_FALSE(Find(LanguageTexts.DirectoryList));
    }
  }
}

TEST_F(Viewer, ShowsEveryStockPluginAndSavesItsPicture) {
  const std::string config = directory.Read("Config.txt");
  std::size_t pictures = 0;
  for (const PluginKind kind : kPluginKinds) {
    const std::string type(PluginsOf(kind).GetTypeName());
    for (const DirectoryEntry& plugin : ListDirectory(DataDirectory() / type)) {
      SCOPED_TRACE(plugin.path);
      Start({plugin.path / (type + "2.txt")});
      ASSERT_EQ(ViewerPluginType, kind);
      EXPECT_FALSE(CurrentLayout);
      Picture(Format("viewer_%s_%s", type, plugin.name));
      EXPECT_THAT(InfoText(*this), HasSubstr(GetCurrentPlugin(kind)->PluginName()));
      Tap(Key::F12);
      Tap(Key::Escape);
      EXPECT_FALSE(IsRunning());
      EXPECT_EQ(ListDirectory(directory / "Picture").size(), ++pictures);
    }
  }
  EXPECT_EQ(directory.Read("Config.txt"), config);
}

}  // namespace
}  // namespace maravel
