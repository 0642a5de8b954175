/*
 * Exercises the text data format from both ends: scanning numbers, reading statements with the
 * right error text and position, writing blocks, and loading the language table. Failing reads go
 * mostly through ErrorOf, which turns a thrown CSynErr into "offset: message", so a table row
 * states both where and why reading stops. Expected messages are built from the global
 * LanguageTexts, so they depend on the table that is loaded. The Language tests that change this
 * shared table end with LoadStockLanguage, to give later tests the stock texts back.
 */
#include <gmock/gmock.h>

#include <cfloat>

#include "foundation/core/text.h"
#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "foundation/data/language.h"
#include "support/files.h"
#include "support/observers.h"

namespace maravel {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

// "offset: message" of the error that reading ends in.
std::string ErrorOf(const char* text, void (*read)(DataReader&)) {
  try {
    DataReader in(text);
    read(in);
  } catch (const CSynErr& error) {
    // The position is a pointer into the caller's text, so the subtraction gives a byte offset.
    // The text has to outlive the catch block.
    return Format("%d: %s", error.Position() - text, error.Message());
  }
  return "none";
}

// The same for a whole file, which may hold NUL bytes.
std::string ErrorOf(const std::string& text, void (*read)(DataReader&)) {
  try {
    // Passing the std::string itself keeps its full length known; c_str() here would hide what
    // follows the first NUL.
    DataReader in(text);
    read(in);
  } catch (const CSynErr& error) {
    return Format("%d: %s", error.Position() - text.c_str(), error.Message());
  }
  return "none";
}

TEST(Scanner, ReadsNumbers) {
  const struct {
    std::string text;
    int integer;
    float real;
    const char* rest = "";
  } cases[] = {
      {"3 /* a /* b */\x81\x40 // c", 3, 3},
      {"-7.9", -7, -7.9f},
      {"-.5", 0, -0.5f},
      {"2.;", 2, 2, ";"},
      {"1e5", 1, 1, "e5"},
      {"-1.#INF00,", 0, 0, ","},
      {"16777217", 16777217, 16777216},
      {"-99999999999", INT_MIN, -99999999999.0f},
      {std::string(400, '9') + ".5", INT_MAX, FLT_MAX},
      {"0." + std::string(400, '0') + "1", 0, 0},
  };
  for (const auto& expected : cases) {
    // Starting at 1 shows that an expected 0 was really stored.
    int integer = 1;
    float real = 1;
    EXPECT_STREQ(ScanNumber(expected.text.c_str(), integer, real), expected.rest) << expected.text;
    EXPECT_EQ(integer, expected.integer) << expected.text;
    EXPECT_EQ(real, expected.real) << expected.text;
  }
  float value;
  // Without a digit there is no number, and the result is null instead of a new position. A
  // leading plus sign is not accepted.
  for (const char* text : {"", "-", ".", "-.", "+1", "x"}) EXPECT_EQ(ReadFloat(text, value), nullptr) << text;
}

// ScanNumber saturates, but a value that is read as an int or a float must fit it.
TEST(Scanner, RefusesANumberThatItsKindCannotHold) {
  const std::string syntax = LanguageTexts.SyntaxError + ": ";
  // Builds the message for an int. The number is quoted as written, but cut to 24 characters and
  // "..." when longer; a minus sign counts as one of the 24.
  const auto outOfInt = [&](std::string_view number) {
    return syntax + Format(LanguageTexts.NumberOutOfBounds, number, INT_MIN, INT_MAX);
  };
  // These lambdas capture nothing, so that they convert to the plain function pointer that ErrorOf
  // takes.
  const auto integer = [](DataReader& in) { in.Require<int>("N"); };
  const auto real = [](DataReader& in) { in.Require<float>("N"); };
  const auto pair = [](DataReader& in) { in.Require<Vector2>("N"); };
  const auto colour = [](DataReader& in) { in.Require<Color>("N"); };
  const auto id = [](DataReader& in) { in.Require<ObjectId>("N"); };
  const struct {
    std::string text;
    void (*read)(DataReader&);
    // Offset 4 is the number's first character after "N = "; in the pair, 8 is the second
    // component. The fraction is dropped before an int is checked, so 2147483647.9 still fits. For
    // colours and ids the value counts and not the number of digits: #00FFFFFFFF passes,
    // #1FFFFFFFF does not.
    std::string error;
  } cases[] = {
      {"N = 2147483647;", integer, "none"},
      {"N = -2147483648;", integer, "none"},
      {"N = 2147483647.9;", integer, "none"},
      {"N = 2147483648;", integer, "4: " + outOfInt("2147483648")},
      {"N = -2147483649;", integer, "4: " + outOfInt("-2147483649")},
      {"N = 99999999999.5;", integer, "4: " + outOfInt("99999999999.5")},
      {"N = " + std::string(30, '9') + ";", integer, "4: " + outOfInt(std::string(24, '9') + "...")},
      {"N = 3000000000;", real, "none"},
      {"N = -" + std::string(38, '9') + ".5;", real, "none"},
      {"N = -" + std::string(39, '9') + ";", real,
       "4: " + syntax + Format(LanguageTexts.NumberOutOfRange, "-" + std::string(23, '9') + "...")},
      {"N = (1, 1" + std::string(40, '0') + ");", pair,
       "8: " + syntax + Format(LanguageTexts.NumberOutOfRange, "1" + std::string(23, '0') + "...")},
      {"N = #00FFFFFFFF;", colour, "none"},
      {"N = #1FFFFFFFF;", colour, "4: " + syntax + Format(LanguageTexts.NumberOutOfRange, "#1FFFFFFFF")},
      {"N = 0000000012345678;", id, "none"},
      {"N = 100000000;", id, "4: " + syntax + Format(LanguageTexts.NumberOutOfRange, "100000000")},
  };
  for (const auto& [text, read, error] : cases) EXPECT_EQ(ErrorOf(text.c_str(), read), error) << text;
}

TEST(Scanner, ReadsColoursIdsAndRawStrings) {
  // Strings come back raw, with their backslashes. An escaped quote does not end the string, and
  // in \x95\x5C the second byte belongs to a two-byte character, so it does not escape the quote
  // behind it.
  DataReader in(
      "#FF #80FF0000 #000FFFFFFFF 00c0FFEE yes Yes \"a\\\"b\" \"\x95\x5C\" \"two\\\r\nlines\" # \"open");
  for (const Color color : {0xFFu, 0x80FF0000u, 0xFFFFFFFFu}) EXPECT_EQ(in.Value<Color>(), color);
  EXPECT_EQ(in.Value<ObjectId>(), ObjectId{0xC0FFEE});
  EXPECT_TRUE(in.Value<bool>());
  // The word is case-sensitive: "yes" is true, while "Yes" is read as false without an error.
  EXPECT_FALSE(in.Value<bool>());
  for (const char* text : {"a\\\"b", "\x95\x5C", "two\\\r\nlines"}) EXPECT_EQ(in.Value<std::string>(), text);
  // A # without digits is no colour. The next line can still take the same #, so the failed read
  // must have left it unread.
  EXPECT_THROW(in.Value<Color>(), CSynErr);
  in.Symbol('#');
  std::string unterminated;
  // A string without a closing quote is refused by a false result here, not by an exception.
  EXPECT_FALSE(in.TryValue(unterminated));
}

TEST(DataReader, AStatementThatDoesNotFitConsumesAndChangesNothing) {
  // In order: a value too many, one too few, no semicolon, a value of the wrong kind, a longer
  // key, and a key in another case.
  for (const char* text : {"Size=1,2,3;", "Size=1;", "Size=1,2", "Size=1,x;", "Size2=1,2;", "size=1,2;"}) {
    DataReader in(text);
    // In "Size=1,x;" the 1 is good and the x is not, so values may be stored only once the whole
    // statement has been accepted. Otherwise the 8 would be lost.
    std::array size{8, 9};
    EXPECT_FALSE(in.TryRead("Size", size[0], size[1])) << text;
    EXPECT_FALSE(in.TryArray("Size", size)) << text;
    EXPECT_THAT(size, ElementsAre(8, 9));
    // With the cursor back at the start, a caller can go on to try another key or another form at
    // the same place.
    EXPECT_EQ(in.Cursor(), text);
  }
}

TEST(DataReader, FillRepeatsTheLastValue) {
  std::array<Vector2, 3> points;
  // Two points for three slots: the second, (3,4), also fills the third. Blanks and line breaks
  // may stand between the parts of a statement.
  DataReader("At\n= ( 1 , 2 ) , (3,4) ;").ReadArray("At", points, Fill::RepeatLast);
  EXPECT_THAT(points, ElementsAre(Vector2{1, 2}, Vector2{3, 4}, Vector2{3, 4}));
}

TEST(DataReader, ErrorsPointAtTheirCause) {
  const auto name = [](DataReader& in) { in.Require<std::string>("N"); };
  // An open comment or a broken string is reported where it begins, not where the text runs out.
  // These two messages come without the general syntax error text.
  EXPECT_EQ(ErrorOf("N = /* never", name), "4: " + LanguageTexts.CommentEndNotFound);
  EXPECT_EQ(ErrorOf("N = \"a\\\nb\";", name), "4: " + LanguageTexts.StringLiteralExceedLineBreak);
  // Leading blanks are skipped before the position is taken, so the error is at the key, offset 1.
  EXPECT_EQ(ErrorOf(" N = 1;", name), "1: " + LanguageTexts.SyntaxError);

  const auto header = [](const char* version, const char* type) {
    const std::string text = Format("DatafileHeader{MaravelVersion=%s;DatafileType=%s;}", version, type);
    // ErrorOf works out the offset before it returns, so it is no problem that text is local to
    // this lambda.
    return ErrorOf(text.c_str(), [](DataReader& in) { in.Header("Language", 2.02f); });
  };
  // Both ends of the accepted range count as valid: 2.02, the minimum passed to Header, and 2.13,
  // the version that DataWriter puts into its files.
  EXPECT_EQ(header("2.02", "Language"), "none");
  EXPECT_EQ(header("2.13", "Language"), "none");
  // The offset is that of the statement, not of its value: 15 is where MaravelVersion starts, and
  // 35 is where DatafileType starts.
  EXPECT_EQ(header("2.01", "Language"), "15: " + LanguageTexts.InvalidVersion + ": 2.01");
  EXPECT_EQ(header("2.14", "Language"), "15: " + LanguageTexts.UnsupportedVersion + ": 2.14");
  EXPECT_EQ(header("2.13", "Config"), "35: " + LanguageTexts.InvalidDatafileType);
}

// A key that is missing or out of its place is named; a statement that belongs where it stands but is not
// written as it should be is only a syntax error there, whatever was to follow it.
TEST(DataReader, NamesTheExpectedKeyOnlyWhereNoneBelongsThere) {
  // An optional A, an optional block B{ C = 1; } and a required N, in a block.
  const auto block = [](DataReader& in) {
    in.Begin("X");
    // In "X{ A = 1, 2; N = 2; }" this takes nothing, since A has two values. Require then fails at
    // offset 3, where A still stands; A was allowed at that very place, so the message names no
    // key. In "X{ N = 2; A = 1; }" the A comes after N and is named as being in the place of }.
    in.Optional<int>("A", 0);
    if (in.TryBegin("B")) {
      in.Require<int>("C");
      in.End();
    }
    in.Require<int>("N");
    in.End();
  };
  const std::string syntax = LanguageTexts.SyntaxError;
  const auto expected = [&](std::string_view key, std::string_view found) {
    // At the end of the text nothing stands in the key's place, so the unclosed block gets only
    // the first half of this message.
    return Format("%s: %s %s; %s %s", syntax, key, LanguageTexts.ExpectedHere, found,
                  LanguageTexts.StandsInItsPlace);
  };
  const struct {
    const char* text;
    std::string error;
  } cases[] = {
      {"X{ A = 1; N = 2; }", "none"},
      {"X{ N = 2; A = 1; }", "10: " + expected("}", "A")},
      {"X{ M = 2; }", "3: " + expected("N", "M")},
      {"X{ }", "3: " + expected("N", "}")},
      {"Y{ N = 2; }", "0: " + expected("X{", "Y")},
      {"X{ N = 2; ", "10: " + syntax + ": } " + LanguageTexts.ExpectedHere},
      {"X{ A = 1, 2; N = 2; }", "3: " + syntax},
      {"X{ A = ; }", "3: " + syntax},
      {"X{ A; N = 2; }", "3: " + syntax},
      {"X{ B = 1; N = 2; }", "3: " + syntax},
      {"X{ N = 2 }", "3: " + syntax},
  };
  for (const auto& [text, error] : cases) EXPECT_EQ(ErrorOf(text, block), error) << text;
}

// The readers take the first NUL for the end of the text. Where that stops a statement before the file's
// real end, the NUL is named; one that stands beyond all that is read, or on a later line than the fault,
// is not.
TEST(DataReader, NamesANulByteThatStopsAStatement) {
  const std::string nul = LanguageTexts.SyntaxError + ": " + LanguageTexts.NulByte;
  const auto keys = [](DataReader& in) {
    in.Require<std::string>("A");
    in.Require<int>("B");
  };
  // The s suffix keeps the bytes after each \0; a plain literal would be cut there when converted
  // to std::string. In the first row the NUL is byte 6, after A, blank, =, blank, quote and x.
  const std::pair<std::string, std::string> cases[] = {
      {"A = \"x\0y\";\nB = 1;"s, "6: " + nul},
      {"A = \"x\";\nB = 1\0;"s, "14: " + nul},
      {"A = \"x\";\n\0B = 1;"s, "9: " + nul},
      {"A = \"x\";\nB = 1;\0\0"s, "none"},
      {"A = x;\nB = \"\0\";"s, "0: " + LanguageTexts.SyntaxError},
  };
  for (const auto& [text, error] : cases) EXPECT_EQ(ErrorOf(text, keys), error) << text;
  // A text known only up to its first NUL has no other.
  EXPECT_EQ(ErrorOf(cases[0].first.c_str(), keys), "0: " + LanguageTexts.SyntaxError);
}

// Editors add the mark unasked, and the header after it looks right to whoever reads the file.
TEST(DataReader, NamesAByteOrderMarkBeforeTheHeader) {
  // The result of TryHeader is not looked at: the mark has to end in an exception, not just in
  // false.
  const auto header = [](DataReader& in) { in.TryHeader("Layout", 2); };
  const std::string text =
      "\xEF\xBB\xBF"
      "DatafileHeader{ MaravelVersion = 2.13; DatafileType = Layout; }";
  EXPECT_EQ(ErrorOf(text, header), "0: " + std::string(kFileIsUtf8));
  // Without the three bytes of the mark the same header reads without error.
  EXPECT_EQ(ErrorOf(text.substr(3), header), "none");
}

TEST(SyntaxError, NamesTheLineWhateverItsBreaks) {
  for (const std::string start : {"a\r\nb\r\n", "a\nb\n", "a\r\n\n", "\r\r"}) {
    const std::string text = start + "good bad\r\nnext";
    // Five characters past the start is the b of "bad". The quote runs from the fault to the end
    // of its line, not over the whole line. The message must come out unchanged, so it may not
    // serve as a format string.
    EXPECT_EQ(CSynErr(&text[start.size() + 5], "100%d").Describe("File", text.c_str()),
              "File\nLine 3\n--------------------\nbad\n--------------------\n100%d");
  }
  // The quoted part is limited to 512 characters, however long the line is.
  const std::string line(600, 'x');
  EXPECT_THAT(CSynErr(line.c_str()).Describe("File", line.c_str()),
              HasSubstr("\n" + line.substr(0, 512) + "\n"));
  // Without a position there is no line to count or quote, so only the file and the message
  // remain.
  EXPECT_EQ(CSynErr(nullptr, "Why").Describe("File", "text"), "File\nWhy");
}

TEST(DataWriter, WritesTheLayoutOfOurFiles) {
  DataWriter out;
  out.Header("Layout");
  out.Begin("Outer");
  out.BeginNamed("Inner", "a \"b\"");
  // Infinity and NaN are written as 0.000000, so the file holds only plain numbers.
  out.Write("Mixed", -1, 0.5f, true, ObjectId{0xAB}, Color{0xFF}, Vector3{1, INFINITY, NAN});
  out.WriteList("List", std::vector{1, 2});
  // An empty list leaves no statement at all, not even its key.
  out.WriteList("Empty", std::vector<int>{});
  out.End();
  out.End();
  EXPECT_EQ(out.Text(),
            "DatafileHeader{\n\tMaravelVersion = 2.13;\n\tDatafileType = Layout;\n}\n\n"
            "Outer{\n\tInner \"a ''b''\"{\n"
            "\t\tMixed = -1, 0.500000, yes, 000000AB, #000000FF, (1.000000, 0.000000, 0.000000);\n"
            "\t\tList = 1, 2;\n\t}\n}\n\n");
}

TEST(DataWriter, AnyTextCanBeReadAgain) {
  // A backslash at the end would escape the closing quote, so a blank follows it. Half of a
  // two-byte character at the end is dropped, and this has to come first: in "\\\x95" it is what
  // makes the backslash the last character. \r and \n become one blank each, and a NUL vanishes.
  const std::pair<std::string, std::string> cases[] = {
      {"say \"hi\"", "say \"hi\""}, {"C:\\", "C:\\ "}, {"\\\"", "\\\""},   {"\x95\x5C", "\x95\x5C"},
      {"half\x95", "half"},         {"\\\x95", "\\ "}, {"a\r\nb", "a  b"}, {{"a\0b", 3}, "ab"},
  };
  for (const auto& [text, expected] : cases) {
    DataWriter out;
    // The number after the name shows that the string ended at the right quote, and that the
    // largest float survives being written out in full.
    out.Write("Name", text, FLT_MAX);
    FreeText name;
    float largest = 0;
    DataReader(out.Text().c_str()).Read("Name", name, largest);
    EXPECT_EQ(name.text, expected);
    EXPECT_EQ(largest, FLT_MAX);
  }
}

TEST(Language, TheStockFileGivesEveryText) {
// The included list expands to one member pointer per key, so a new key is tested without a change
// to this loop.
#define MARAVEL_TEXT(key) &LanguageTable::key,
  const TextKey keys[] = {
#include "foundation/data/language_keys.inc"
  };
  // Guards against keys lost from the list; adding a key on purpose means changing this count.
  EXPECT_EQ(std::size(keys), 482u);
  for (const TextKey& key : keys) EXPECT_NE(LanguageTexts.*key, "") << "key " << &key - keys;
  EXPECT_EQ(WeekdayNames[6], LanguageTexts.Sat);
}

TEST(Language, ATranslationMadeBeforeATextWasAddedShowsItInEnglish) {
  const TemporaryProgramDirectory directory;
  std::string text = ReadFile(DataDirectory() / "Language.txt").value();
  // Must match the stock file byte for byte, tab and line break included; the assertion stops the
  // test before replace could be given npos.
  const std::string added = "\tHoldingUpSession = \"is holding up the session.\";\n";
  ASSERT_NE(text.find(added), std::string::npos);
  directory.Write("Language.txt", text.replace(text.find(added), added.size(), ""));
  // Cleared so that the English text can only come from the load below, not from an earlier one.
  LanguageTexts.HoldingUpSession.clear();
  EXPECT_TRUE(LoadLanguage());
  EXPECT_EQ(LanguageTexts.HoldingUpSession, "is holding up the session.");
  LoadStockLanguage();
}

TEST(Language, AMissingFileIsQuietAndAMisplacedKeyIsFatal) {
  const TemporaryProgramDirectory directory;
  EXPECT_FALSE(LoadLanguage());
  directory.Write("Language.txt", "Something else");
  EXPECT_FALSE(LoadLanguage());

  directory.Write("language.TXT",
                  "DatafileHeader{ MaravelVersion = 2.13; DatafileType = Language; }\n"
                  "Language{ Name = \"Test\"; }\nResource{\nAction = \"\";\nAccesories = \"\";");
  // Leaves only language.TXT, which has to be found although its case differs. The message still
  // uses the usual spelling.
  RemoveFile(directory / "Language.txt");
  EXPECT_EQ(
      FatalMessageOf(LoadLanguage),
      "Language.txt <Language>\nLine 4\n--------------------\nAction = "
      "\"\";\n--------------------\nSyntax error: Accesories is expected here; Action stands in its place");
  // The failed load may have changed part of the table before it stopped.
  LoadStockLanguage();
}

TEST(DataWriter, RoundsAsPrintfDoes) {
  // Values where rounding is delicate: negative ones that print as -0.000000, 0.9999996 that
  // carries up to 1.000000, and exact ties. 1/128 is 0.0078125 and goes to the even 0.007812,
  // while 3/128 is 0.0234375 and goes to 0.023438.
  std::vector<float> values{0, -0.0f, -1e-9f, 0.9999996f, 1 / 128.0f, 3 / 128.0f, 1e12f, -3e38f};
  // Steps of one percent cover twenty powers of ten with several thousand values, each in both
  // signs.
  for (float value = 1e-7f; value < 1e13f; value *= 1.01f) values.insert(values.end(), {value, -value});
  for (const float value : values) {
    DataWriter out;
    out.Write("X", value);
    // std::to_string prints a float as %f does. The assertion ends the test at the first
    // difference instead of reporting thousands.
    ASSERT_EQ(out.Text(), "X = " + std::to_string(value) + ";\n");
  }
}

}  // namespace
}  // namespace maravel
