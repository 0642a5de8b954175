/*
 * Runs a plugin list over a temporary program directory and checks how definitions are found,
 * read, reported and shown. LoadAll reads the headers; the body waits until Find, FirstLoadable or
 * a choice in the tree needs it, while WithBody::No returns a plugin without loading it. A fault
 * ends in a fatal message that names the plugin and, where there is one, the line. The names of
 * missing plugins gather in a shared set, so the test that reads it clears it first.
 */
#include <gmock/gmock.h>

#include "foundation/data/data_reader.h"
#include "foundation/data/language.h"
#include "platform/system/code_page.h"
#include "plugin/old_file_reader.h"
#include "plugin/plugin_list.h"
#include "support/files.h"
#include "support/interface.h"
#include "support/observers.h"
#include "ui/plugin_tree.h"

namespace maravel {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// Its body is one number, and it loads unless that is negative.
struct Sample : CPlugin {
  // The directory, which is also the PluginType in a header, then the current definition file, the
  // default plugin and the definition file of the first edition.
  static constexpr PluginType kType{"Tie", "Tie2.txt", "Stock", "Tie.txt"};

  explicit Sample(std::string directoryName) : CPlugin(kType, std::move(directoryName)) {}

  bool LoadBody(DataReader& in) override {
    // Counted before reading, so that an attempt that fails is counted too.
    ++attempts;
    in.Read("Height", height);
    return height >= 0;
  }
  // Name and author stand in front of the body in an old file, so only the number is left to read.
  bool LoadOldBody(OldFileReader& in) override { return in.Read(height); }
  void Select() override { selected = true; }

  float height = 0;
  int attempts = 0;
  bool selected = false;
};

std::string Definition(std::string_view name, std::string_view body = "Height = 1;",
                       std::string_view extra = "") {
  return Format(
      "PluginHeader{\r\nMaravelVersion = 2.00;\r\nPluginType = Tie;\r\nPluginName = \"%s\";\r\n"
      "PluginAuthor = \"Ann\";%s\r\n}\r\n%s",
      name, extra, body);
}

std::string OnlyCarriageReturns(std::string text) {
  std::erase(text, '\n');
  return text;
}

struct PluginTest : testing::Test {
  // Stands before the list, so the directory is there first and is removed last.
  TemporaryProgramDirectory program;
  PluginListOf<Sample> list;
};

TEST_F(PluginTest, ReadsHeadersAtOnceAndBodiesOnFirstUse) {
  program.Write("Tie/Oak/Tie2.txt", Definition("Oak tie", "Height = 2.5;",
                                               R"(Description = ""; Description = "b"; Description = "c";)"));
  // With both files present the newer one is used. A directory with neither is passed over, and so
  // is a file that lies beside the plugin directories, which leaves two plugins.
  program.Write("Tie/Oak/Tie.txt", "ignored too");
  program.Write("Tie/Old/Tie.txt", "Plank\r\n  Bob +1.5e1");
  program.Write("Tie/Empty/notes.txt", "");
  program.Write("Tie/Tie2.txt", "not in a directory");
  ASSERT_TRUE(list.LoadAll());
  ASSERT_EQ(list.Plugins().size(), 2u);

  Sample* const oak = list.Find("OAK", WithBody::No);
  // The texts are joined by line breaks, and the empty first one still counts as a line.
  EXPECT_EQ(oak->Description(), "\nb\nc");
  EXPECT_EQ(oak->GetInfoText(),
            "ID: Oak\n" + LanguageTexts.Name + ": Oak tie\n" + LanguageTexts.Author + ": Ann");
  EXPECT_EQ(oak->attempts, 0);
  EXPECT_EQ(list.Find("oak")->height, 2.5f);
  // The second Find uses the loaded body and does not read it again.
  EXPECT_EQ(list.Find("oak")->attempts, 1);

  const Sample* const old = list.Find("Old");
  EXPECT_EQ(old->GetEdition(), Edition::First);
  EXPECT_EQ(old->PluginAuthor(), "Bob");
  EXPECT_EQ(old->Description(), LanguageTexts.MV1Plugin);
  EXPECT_EQ(old->height, 15);
  // The order goes by the plugin's name, "Oak tie" before "Plank".
  EXPECT_LT(oak->Compare(*old), 0);
}

TEST_F(PluginTest, ReportsAFaultyHeaderWithItsPluginAndLine) {
  const auto replaced = [](std::string_view from, std::string_view to) {
    std::string text = Definition("A");
    // The lambda returns a string by value, so the result is copied before the local text goes
    // away.
    return text.replace(text.find(from), from.size(), to);
  };
  // Versions below 2.00 are invalid, and newer ones than the reader knows are unsupported. In the
  // long comment line the quote starts at the faulty bytes and is cut after 510: two characters of
  // two bytes, a space and 505 times x.
  const struct {
    std::string text, line, message;
  } cases[] = {
      {replaced("2.00", "1.99"), "Line 2", LanguageTexts.InvalidVersion + ": 1.99"},
      {replaced("2.00", "2.14"), "Line 2", LanguageTexts.UnsupportedVersion + ": 2.14"},
      {replaced("= Tie", "= tie"), "Line 3", LanguageTexts.InvalidPluginType + ": tie"},
      {replaced("PluginName", "Name"), "Line 4",
       LanguageTexts.SyntaxError + ": PluginName is expected here; Name stands in its place"},
      // A key that belongs there, with a value too few: the fault is in its statement, not a brace expected.
      {Definition("A", "", "IconRect = 0, 0, 1;"), "Line 5", LanguageTexts.SyntaxError},
      {Definition("A", "", "IconRect = 0, 0, 1, 1;\nIconTexture = \"a\";"), "Line 6",
       LanguageTexts.SyntaxError + ": } is expected here; IconTexture stands in its place"},
      {"", "Line 1", LanguageTexts.SyntaxError + ": PluginHeader{ is expected here"},
      // The line as the box shows it, without the mark that an editor put in front of it.
      {"\xEF\xBB\xBF" + Definition("A"), "Line 1\n--------------------\nPluginHeader{",
       "This file is saved as UTF-8; save it as Shift-JIS (code page 932)"},
      // Old Mac line ends: the comment ends with its line, and the lines are counted.
      {OnlyCarriageReturns(Definition("A", "", " // A note\rIconRect = 0, 0, 1;")),
       "Line 6\n--------------------\nIconRect = 0, 0, 1;", LanguageTexts.SyntaxError},
      // What an editor saves by default, and a byte that no editor would put before a quote.
      // The line as it reads in UTF-8, not as Shift-JIS would make of its bytes.
      {Definition("貨車"), "Line 4\n--------------------\n" + "貨車\";"_cp932,
       "This file is saved as UTF-8; save it as Shift-JIS (code page 932)"},
      {Definition("A") + "// 貨車 " + std::string(600, 'x'),
       "Line 7\n--------------------\n" + "貨車 "_cp932 + std::string(505, 'x'),
       "This file is saved as UTF-8; save it as Shift-JIS (code page 932)"},
      {Definition("A", "", " // 枕木\r\nIconTexture = \"(\xEF\xBC\x88.png\";"), "Line 5",
       "This file is saved as UTF-8; save it as Shift-JIS (code page 932)"},
      {Definition("\x88"), "Line 4",
       "This text is not Shift-JIS (code page 932), the encoding in which the file must be saved"},
  };
  for (const auto& [text, line, message] : cases) {
    program.Write("Tie/Bad/Tie2.txt", text);
    // The line break after the expected text makes sure that the quoted line ends there too.
    EXPECT_THAT(FatalMessageOf([&] { list.LoadAll(); }),
                AllOf(StartsWith("Tie <Bad>\n" + line + "\n"), EndsWith(message)));
  }

  // This file lies outside the plugin directories, so the name and the edition are handed over.
  // The author is missing, and the message for it gives no line.
  const Path old = program.Write("Tie.txt", " OnlyAName ");
  EXPECT_EQ(FatalMessageOf([&] { list.LoadOne(old, "Old", Edition::First); }),
            "Tie <Old>\n" + LanguageTexts.SyntaxError);
  // Overwrites the same file, so the path from above still holds. The quoted line leaves out the
  // mark at its start.
  program.Write("Tie.txt", "\xEF\xBB\xBFPlank Bob 1.5");
  EXPECT_EQ(FatalMessageOf([&] { list.LoadOne(old, "Old", Edition::First); }),
            "Tie <Old>\nLine 1\n--------------------\nPlank Bob 1.5\n--------------------\n" +
                std::string(kFileIsUtf8));
}

TEST_F(PluginTest, ReportsAFaultyBodyOnlyWhenItIsNeeded) {
  program.Write("Tie/Bad/Tie2.txt", Definition("A", "\nWidth = 1;"));
  // The header is sound, so loading the list succeeds in spite of the body.
  ASSERT_TRUE(list.LoadAll());
  EXPECT_THAT(FatalMessageOf([&] { list.Find("Bad"); }),
              AllOf(StartsWith("Tie <Bad>\nLine 8\n"), HasSubstr("Width = 1;")));
}

TEST_F(PluginTest, FallsBackToTheDefaultAndRecordsWhatIsStillMissing) {
  MissingPluginSet.clear();
  EXPECT_FALSE(list.LoadAll());
  EXPECT_EQ(list.Find("One"), nullptr);
  EXPECT_EQ(list.Find("Two"), nullptr);
  // Both searches fell back to the default, so that is the name recorded, and the set holds it
  // once.
  EXPECT_THAT(MissingPluginSet, ElementsAre("Tie\\Stock"));

  MissingPluginSet.clear();
  program.Write("Tie/Broken/Tie2.txt", Definition("B", "Height = -1;"));
  program.Write("Tie/Stock/Tie2.txt", Definition("S"));
  list.LoadAll();
  EXPECT_EQ(list.Find("One")->GetName(), "Stock");
  EXPECT_EQ(list.Find(""), nullptr);
  // A plugin that exists but does not load gives null; the default stands in only for one that is
  // not there.
  EXPECT_EQ(list.Find("Broken"), nullptr);
  EXPECT_EQ(list.FirstLoadable()->GetName(), "Stock");
  // Find and FirstLoadable each tried the body once, so a failure is not remembered. Asking
  // without the body adds no attempt.
  EXPECT_EQ(list.Find("Broken", WithBody::No)->attempts, 2);
  EXPECT_TRUE(MissingPluginSet.empty());
}

TEST_F(PluginTest, LoadsAPluginWrittenOnAnotherSystem) {
  const Path directory = "tie/枕木表";  // In CP932 the last character ends in a backslash.
  // Directory, definition and icon are named here in another case than the one they are looked up
  // by, and the icon's path has a backslash.
  program.Write(
      directory / "TIE2.TXT",
      Definition("A", "Height = 1;", R"(IconTexture = "ART\icon.PNG"; IconRect = 0.25, 0.5, 0.5, 0.25;)"));
  program.Write(directory / "art/Icon.png", *ReadFile(DataDirectory() / "Resource/Icon.png"));
  list.LoadAll();

  Sample* const plugin = list.Find("枕木表"_cp932);
  ASSERT_NE(plugin, nullptr);
  const Icon icon = plugin->GetIcon();
  EXPECT_NE(icon.texture, nullptr);
  // IconRect gives a corner and a size, UvRect two corners: 0.25 + 0.5 and 0.5 + 0.25 both make
  // 0.75.
  EXPECT_EQ(icon.part, (UvRect{0.25f, 0.5f, 0.75f, 0.75f}));
}

TEST_F(PluginTest, AppearsInTheTreeOnceAndLoadsWhenChosen) {
  InterfaceRig rig;
  program.Write("Tie/A/Tie2.txt", Definition("Zinc", "Height = 1;", R"(IconTexture = "missing.png";)"));
  program.Write("Tie/B/Tie2.txt", Definition("Ash"));
  list.LoadAll();
  CPluginTree tree;
  tree.Create(0, 0, 200, 200, "Ties", &rig.root, nullptr, nullptr);
  list.AddToTree(tree);
  // Adding the list again must not double the entries.
  list.AddToTree(tree);

  Sample* const zinc = list.Find("A", WithBody::No);
  ASSERT_EQ(tree.Root()->Children().size(), 2u);
  // Sorted by name, Ash comes before Zinc although their directories are B and A.
  EXPECT_EQ(tree.Root()->Children()[1].get(), zinc->TreeNode());
  // A missing icon file leaves the plugin without a picture and is no fault.
  EXPECT_EQ(zinc->GetIcon().texture, nullptr);
  // Choosing a plugin loads its body first and then calls Select on it.
  tree.SelectPlugin(zinc);
  EXPECT_TRUE(zinc->IsLoaded() && zinc->selected);
}

}  // namespace
}  // namespace maravel
