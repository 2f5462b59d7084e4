/*
 * Checks how grid text is split into fields and paths. SplitCsvLine is run on CSV and TSV lines
 * under table and own-list quoting, with its overflow reports. Each parameterized case first
 * splits its line with the owning-string overload. The fields and count from that call are the
 * reference that the view-and-arena overload must match, and so must SplitCsvRow for table
 * quoting. SplitPath and ExpandLeadingEnvVar are then checked on fixed inputs, the latter by
 * setting and unsetting process environment variables.
 */
#include "grid/csv_split.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One line and the fields expected from it. tsv makes the tab the separator, and quoting defaults
// to the table rule, so only the own-list cases name it.
struct SplitCase {
  const char* name;
  std::u16string line;
  bool tsv;
  std::vector<std::u16string> fields;
  CsvQuoting quoting = CsvQuoting::kTable;
};

class SplitCsvLineTest : public ::testing::TestWithParam<SplitCase> {};

// Both the returned count and the filled vector are checked, since the function does both; an
// empty expectation means a blank or empty line gives zero fields.
TEST_P(SplitCsvLineTest, Fields) {
  const SplitCase& c = GetParam();
  CString line(c.line);
  std::vector<CString> fields;
  CsvSplitOverflow overflow;
  // The overflow object is passed so that the test can show that none of these ordinary lines sets
  // either flag.
  int n = SplitCsvLine(fields, line, c.tsv, c.quoting, &overflow);
  ASSERT_EQ(n, static_cast<int>(c.fields.size()));
  ASSERT_EQ(fields.size(), c.fields.size());
  for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i], CString(c.fields[i])) << i;
  EXPECT_FALSE(overflow.tooManyFields);
  EXPECT_FALSE(overflow.fieldTooLong);
  // A reader of many lines splits the text as read, its fields made in an arena.
  CStringArena arena;
  std::vector<CString> made;
  // The view overload is given the case's own text rather than line, because the owning overload
  // trims line in place, as TrimsTheCallersLine shows.
  ASSERT_EQ(SplitCsvLine(made, std::u16string_view(c.line), c.tsv, c.quoting, &overflow, &arena), n);
  EXPECT_EQ(made, fields);
  // A grid row of a file or a paste gets the same cells.
  if (c.quoting != CsvQuoting::kTable) return;
  CsvRowFields row;
  SplitCsvRow(c.line, c.tsv, row);
  ASSERT_EQ(row.cells.size(), fields.size());
  for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(CString(row.cells[i]), fields[i]) << i;
}

// Backslash escapes are turned only in a quoted last field, with backslash-t turned only in TSV.
// Text after a closing quote joins the field, and a leading blank keeps a quote from opening a
// field. Each case name becomes the test name through the final lambda, so names must be unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCsvLineTest,
    ::testing::Values(
        SplitCase{"QuotedFieldHoldsSeparator", u"a,\"b,c\",d", false, {u"a", u"b,c", u"d"}},
        SplitCase{"DoubledQuotesStayDoubled", u"\"x\"\"y\",z", false, {u"x\"\"y", u"z"}},
        SplitCase{"TrailingBlanksOfFieldsCut", u"a, ,b   \r\n", false, {u"a", u"", u"b"}},
        SplitCase{"IdeographicSpaceCut", u"あ\u3000,い", false, {u"あ", u"い"}},
        SplitCase{"LeadingBlanksStayAndUnquote", u"a, \"b,c\"", false, {u"a", u" \"b", u"c\""}},
        SplitCase{"TsvQuotedTab", u"a\t\"b\tc\"", true, {u"a", u"b\tc"}},
        SplitCase{"SameTextAsCsvIsOneField", u"a\t\"b\tc\"", false, {u"a\t\"b\tc\""}},
        SplitCase{"LastQuotedFieldTurnsEscapes", u"a,\"x\\ny\"", false, {u"a", u"x\ny"}},
        SplitCase{"MiddleQuotedFieldKeepsEscapes", u"\"x\\ny\",b", false, {u"x\\ny", u"b"}},
        SplitCase{"TsvLastFieldTurnsTabEscape", u"a\t\"x\\ty\"", true, {u"a", u"x\ty"}},
        SplitCase{"CsvLastFieldKeepsTabEscape", u"\"x\\ty\"", false, {u"x\\ty"}},
        SplitCase{"EmptyQuotedField", u"\"\",b", false, {u"", u"b"}},
        SplitCase{"TrailingSeparatorGivesEmptyLast", u"a,b,", false, {u"a", u"b", u""}},
        SplitCase{"QuoteInsideFieldIsText", u"a\"b,c", false, {u"a\"b", u"c"}},
        // A quote never closed opens no quoted field: it is text, the separator splits.
        SplitCase{"UnclosedQuoteIsText", u"\"a,b", false, {u"\"a", u"b"}},
        SplitCase{"UnclosedQuoteInTsvIsText", u"\"至急\t1", true, {u"\"至急", u"1"}},
        // Text after the closing quote goes on to the separator, which ends the field.
        SplitCase{"TextAfterTheClosingQuoteStaysInTheField", u"\"a\"b,c", false, {u"ab", u"c"}},
        SplitCase{"QuotedWordBeginsTheCell", u"\"特価\"品,100", false, {u"特価品", u"100"}},
        SplitCase{"BlankAfterTheClosingQuote", u"\"a\" ,1", false, {u"a", u"1"}},
        SplitCase{"QuotedWordBeginsATsvCell", u"\"特価\"品\t100", true, {u"特価品", u"100"}},
        SplitCase{"TextAfterTheQuoteKeepsItsQuote", u"\"a\"b\",c", false, {u"ab\"", u"c"}},
        SplitCase{"LastFieldWithTextAfterItsQuoteKeepsEscapes", u"a,\"x\\n\"y", false, {u"a", u"x\\ny"}},
        // A doubled quote is text: the quote before the separator does not close.
        SplitCase{"DoubledQuoteBeforeTheSeparator", u"\"a\"\",b\",1", false, {u"a\"\",b", u"1"}},
        SplitCase{"DoubledQuoteBeforeTheTab", u"\"a\"\"\tb\"\t1", true, {u"a\"\"\tb", u"1"}},
        SplitCase{"OnlyDoubledQuotesCloseNothing", u"\"a\"\",b", false, {u"\"a\"\"", u"b"}},
        // The program's own lists hold texts between quotes unescaped.
        SplitCase{"OwnListTextRunsToQuoteAndSeparator", u"\"say \"hi\"\",1", false, {u"say \"hi\"", u"1"},
                  CsvQuoting::kOwnList},
        SplitCase{"OwnListQuoteClosedInsideTheLastFieldStaysOneField", u"\"a\"b,c", false, {u"\"a\"b,c"},
                  CsvQuoting::kOwnList},
        SplitCase{"OwnListUnclosedQuoteIsText", u"\"a,b", false, {u"\"a", u"b"}, CsvQuoting::kOwnList},
        SplitCase{"LoneQuoteStays", u"a,\"", false, {u"a", u"\""}},
        SplitCase{"BlankLineHasNoFields", u"  \r\n", false, {}},
        SplitCase{"EmptyLine", u"", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The CString overload edits its argument: the line's trailing blanks and CR LF are cut, while the
// blank field between the commas stays as written.
TEST(SplitCsvLineTest, TrimsTheCallersLine) {
  CString line(u"a, ,b   \r\n");
  std::vector<CString> fields;
  SplitCsvLine(fields, line, false, CsvQuoting::kTable);
  EXPECT_EQ(line, CString(u"a, ,b"));
}

// 1200 commas make 1201 empty fields; the splitter stops at 1000 and sets tooManyFields. 999
// commas make exactly 1000 fields, and the flag then reads false on the same object, so each call
// clears it.
TEST(SplitCsvLineTest, MoreThanThousandFieldsAreReported) {
  CString line(std::u16string(1200, u','));
  std::vector<CString> fields;
  CsvSplitOverflow overflow;
  EXPECT_EQ(SplitCsvLine(fields, line, false, CsvQuoting::kTable, &overflow), 1000);
  EXPECT_EQ(fields.size(), 1000u);
  EXPECT_TRUE(overflow.tooManyFields);

  // Exactly 1000 fields is no overflow.
  CString exact(std::u16string(999, u','));
  EXPECT_EQ(SplitCsvLine(fields, exact, false, CsvQuoting::kTable, &overflow), 1000);
  EXPECT_FALSE(overflow.tooManyFields);
}

// The 12000-character middle field is cut to its first 10000 and flagged, yet splitting resumes at
// the next comma, so the third field is still b.
TEST(SplitCsvLineTest, LongFieldKeepsItsFirstTenThousandAndIsReported) {
  CString line(u"a," + std::u16string(12000, u'x') + u",b");
  std::vector<CString> fields;
  CsvSplitOverflow overflow;
  ASSERT_EQ(SplitCsvLine(fields, line, false, CsvQuoting::kTable, &overflow), 3);
  EXPECT_EQ(fields[1].GetLength(), 10000);
  EXPECT_EQ(fields[2], CString(u"b"));
  EXPECT_TRUE(overflow.fieldTooLong);
  EXPECT_FALSE(overflow.tooManyFields);
}

// result is the value SplitPath returns: 0 in the drive-letter and bare-name cases, 1 for
// slash-separated paths and URLs.
struct PathCase {
  const char* name;
  std::u16string path;
  int result;
  std::u16string folder;
  std::u16string file;
};

class SplitPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(SplitPathTest, FolderAndName) {
  const PathCase& c = GetParam();
  // Both outputs start as old so that the test can show SplitPath overwrites each of them, even
  // with empty text.
  CString folder(u"old"), name(u"old");
  EXPECT_EQ(SplitPath(folder, name, CString(c.path)), c.result);
  EXPECT_EQ(folder, CString(c.folder));
  EXPECT_EQ(name, CString(c.file));
}

// A single leading slash leaves an empty folder, and the 2100-character name comes back whole,
// with no length cut.
INSTANTIATE_TEST_SUITE_P(
    Paths, SplitPathTest,
    ::testing::Values(
        PathCase{"DrivePath", u"C:\\data\\in\\list.csv", 0, u"C:\\data\\in", u"list.csv"},
        PathCase{"DriveRoot", u"C:\\list.csv", 0, u"C:", u"list.csv"},
        PathCase{"BareName", u"list.csv", 0, u"", u"list.csv"},
        PathCase{"Url", u"https://example.test/docs/a.pdf", 1, u"https://example.test/docs",
                 u"a.pdf"},
        PathCase{"AbsolutePath", u"/home/u/in/list.csv", 1, u"/home/u/in", u"list.csv"},
        PathCase{"RootFile", u"/list.csv", 1, u"", u"list.csv"},
        PathCase{"LongPathAccepted", u"/" + std::u16string(2100, u'a'), 1, u"",
                 std::u16string(2100, u'a')}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a closed %NAME% at the very start that names a set variable is replaced. An unset name,
// text before the percent, a missing closing percent or an empty name all leave the text as given.
TEST(ExpandLeadingEnvVarTest, ExpandsOnlyALeadingSetName) {
  ::setenv("TABRO_TEST_DIR", "/srv/watch", 1);
  ::unsetenv("TABRO_TEST_UNSET");
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"%TABRO_TEST_DIR%/in", u"/srv/watch/in"},
      {u"%TABRO_TEST_DIR%", u"/srv/watch"},
      {u"%TABRO_TEST_UNSET%/in", u"%TABRO_TEST_UNSET%/in"},
      {u"x%TABRO_TEST_DIR%", u"x%TABRO_TEST_DIR%"},
      {u"%TABRO_TEST_DIR", u"%TABRO_TEST_DIR"},
      {u"%%rest", u"%%rest"},
      {u"", u""},
  };
  // Each case's input is streamed after a failure so that the failing case can be named.
  for (const Case& c : cases) EXPECT_EQ(ExpandLeadingEnvVar(c.text), CString(c.expected)) << CString(c.text);
  ::unsetenv("TABRO_TEST_DIR");
}

// With USERPROFILE unset, the name resolves to HOME. HOME is set first, keeping any value it has,
// so the expectation always has a value to compare.
TEST(ExpandLeadingEnvVarTest, UserProfileFallsBackToHome) {
  const char* saved = std::getenv("USERPROFILE");
  // getenv's pointer may be changed by a later unsetenv, so its text is copied into keep before
  // unsetting, and it is restored only if it was set.
  std::string keep = saved ? saved : "";
  ::unsetenv("USERPROFILE");
  ::setenv("HOME", ::getenv("HOME") ? ::getenv("HOME") : "/home/test", 1);
  CString home = CString::FromUtf8(std::getenv("HOME"));
  EXPECT_EQ(ExpandLeadingEnvVar(u"%USERPROFILE%/Desktop"), home + u"/Desktop");
  if (saved) ::setenv("USERPROFILE", keep.c_str(), 1);
}

}  // namespace
