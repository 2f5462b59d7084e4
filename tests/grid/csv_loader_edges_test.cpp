// The loader at the edges of its input: padded lines, quoted line breaks in every
// code, the line-length limit.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "grid/clipboard_table.h"
#include "grid/csv_loader.h"
#include "grid/csv_text_file.h"
#include "grid/grid_set_fixture.h"
#include "platform/codepage.h"
#include "platform/ui_hooks.h"
#include "support/temp_dir.h"

namespace {

using testsupport::TempDir;

CString PathText(const std::filesystem::path& p) { return CString::FromUtf8(p.string()); }

class LoaderEdgesTest : public ::testing::Test {
 protected:
  void SetUp() override { gridtest::ResetSet(); }

  bool LoadPath(const CString& path) {
    gridtest::ResetSet();
    hooks_.Clear();
    path_ = path;
    return LoadCsvFile(gridtest::Set(), path);
  }
  bool Load(const std::string& name, const std::string& bytes) { return LoadPath(PathText(dir_.Write(name, bytes))); }
  const CGridSet& Set() const { return gridtest::Set(); }
  // Inserts a table as copied text; the columns the page then has.
  int Paste(const CString& text, int& cols) {
    gridtest::ResetSet();
    hooks_.Clear();
    TABLEPASTE paste;
    const int result = InsertTableText(gridtest::Set(), text, paste);
    cols = paste.colCount;
    return result;
  }

  TempDir dir_;
  CString path_;
  RecordingUiHooks hooks_;
};

std::string Commas(int n) { return std::string(static_cast<size_t>(n), ','); }

// Spreadsheets end lines with empty fields: those past column 256 go without a
// word; only a field past 256 that holds text refuses the file.
TEST_F(LoaderEdgesTest, EmptyFieldsPastColumn256AreDropped) {
  struct Case {
    const char* name;
    std::string bytes;
    bool result;
    int dataCols;
  };
  const Case cases[] = {
      {"two columns padded to 300 fields", "a,b" + Commas(298) + "\r\nc,d" + Commas(298) + "\r\n", 1, 256},
      {"padded beyond the 1000 fields of a split", "a,b" + Commas(1500) + "\r\n", 1, 256},
      {"blanks and empty quotes count as empty", "a,b" + Commas(255) + " ,\"\",  \r\n", 1, 256},
      {"text past column 256", "a,b" + Commas(298) + "x\r\n", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Load("padded.csv", c.bytes), c.result);
    EXPECT_EQ(Set().m_DataCols, c.dataCols);
    if (c.result == 1) {
      EXPECT_TRUE(hooks_.Boxes().empty());
      EXPECT_EQ(Set().m_DataGrid.GetAt(0, 1), CString(u"b"));
      EXPECT_EQ(Set().m_RowFilledCount[0], 2);
    } else {
      ASSERT_EQ(hooks_.Boxes().size(), 1u);
      EXPECT_EQ(hooks_.Boxes()[0].text, CString::Build(u"[%s] 1行目\nCSVデータの列数は256以内にしてください。", path_));
    }
  }
}

// The same rule for a pasted table. Trailing tabs are blanks that go with the
// line; empty quoted cells are not.
TEST_F(LoaderEdgesTest, EmptyCellsPastColumn256OfAPasteAreDropped) {
  CString padded = u"a\tb";
  for (int i = 0; i < 298; ++i) padded += u"\t\"\"";
  int cols = 0;
  EXPECT_EQ(Paste(padded + u"\r\n" + padded + u"\r\n", cols), 0);
  EXPECT_EQ(cols, 256);
  EXPECT_TRUE(hooks_.Boxes().empty());
  EXPECT_EQ(Set().m_EditGrid.GetAt(1, 1), CString(u"b"));
  // Text past column 256 is over the limit: the first 256 cells go in, with the box.
  EXPECT_EQ(Paste(padded + u"x\r\n", cols), 0);
  EXPECT_EQ(cols, 256);
  ASSERT_EQ(hooks_.Boxes().size(), 1u);
  EXPECT_NE(hooks_.Boxes()[0].text.Find(u"列数または行数が規定値を超えています。"), -1);
}

// Regression: in TSV files and in EUC-JP files a quoted line break split the record
// and shifted the cells of the following rows.
TEST_F(LoaderEdgesTest, AQuotedLineBreakKeepsItsRecordInEveryCodeAndInTsv) {
  struct Case {
    const char* file;
    int codeType;
  };
  const Case cases[] = {
      {"quoted_break_sjis.csv", CCsvTextFile::CODETYPE_SJIS},
      {"quoted_break_sjis.tsv", CCsvTextFile::CODETYPE_SJIS},
      {"quoted_break_utf8.csv", CCsvTextFile::CODETYPE_UTF8},
      {"quoted_break_utf8.tsv", CCsvTextFile::CODETYPE_UTF8},
      {"quoted_break_eucjp.csv", CCsvTextFile::CODETYPE_EUCJP},
      {"quoted_break_eucjp.tsv", CCsvTextFile::CODETYPE_EUCJP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(LoadPath(PathText(testsupport::DataFile(std::string("text/") + c.file))));
    EXPECT_EQ(Set().m_SourceCodeType, c.codeType);
    ASSERT_EQ(Set().m_DataRows, 2);
    EXPECT_EQ(Set().m_DataCols, 3);
    EXPECT_EQ(Set().m_DataGrid.GetAt(0, 1), CString(u"備考\n二行目"));
    EXPECT_EQ(Set().m_DataGrid.GetAt(0, 2), CString(u"数量"));
    EXPECT_EQ(Set().m_DataGrid.GetAt(1, 0), CString(u"りんご"));
    EXPECT_EQ(Set().m_DataGrid.GetAt(1, 2), CString(u"3"));
    EXPECT_TRUE(hooks_.Boxes().empty());
  }
}

// Shapes of cells as a user writes or copies them, read from a file in each code
// and from a pasted table (tabs for the commas), against the rows a common CSV
// reader gives them; doubled quotes stay doubled in a cell. Regressions: a quote
// just before a quoted line break cut the row; a quote never closed swallowed the
// rows after it; a Shift_JIS file whose lines end at LF was read as one line when a
// quoted cell held CR LF; a short Shift_JIS file of two-character half-width kana
// words was read as UTF-8; text after a closing quote swallowed the separators; a
// doubled quote before a separator cut its cell in two; a quote as the second
// character of a field opened a quoted field the cells never had, and a quoted
// line break after it ended the row; a tiny EUC-JP file of one kanji or kana a
// cell was read as Shift_JIS.
TEST_F(LoaderEdgesTest, CellShapesReadAsWrittenFromEveryCodeAndThePaste) {
  using Rows = std::vector<std::vector<std::u16string>>;
  struct Case {
    const char* name;
    std::u16string csv;
    Rows rows;
    bool japaneseCodes;  // Shift_JIS and EUC-JP can carry the text
  };
  const Case cases[] = {
      {"quote before a quoted break", u"品名,数量\n\"OK\"\"\nc\",1\nみかん,2\n",
       {{u"品名", u"数量"}, {u"OK\"\"\nc", u"1"}, {u"みかん", u"2"}}, true},
      {"quote never closed", u"品名,数量\n\"至急,1\nみかん,2\n",
       {{u"品名", u"数量"}, {u"\"至急", u"1"}, {u"みかん", u"2"}}, true},
      {"CR LF in a quoted cell of LF lines", u"品名,備考\nりんご,\"一行目\r\n二行目\"\nみかん,2\n",
       {{u"品名", u"備考"}, {u"りんご", u"一行目\r\n二行目"}, {u"みかん", u"2"}}, true},
      {"accented letter in a Latin word", u"1,Caf\u00E9\n", {{u"1", u"Caf\u00E9"}}, false},
      {"letter and combining accent", u"1,e\u0301\n", {{u"1", u"e\u0301"}}, false},
      {"half-width kana words of two", u"コード,カナ\n1,ﾃｨ\n2,ﾃｰ\n3,ﾃｩ\n",
       {{u"コード", u"カナ"}, {u"1", u"ﾃｨ"}, {u"2", u"ﾃｰ"}, {u"3", u"ﾃｩ"}}, true},
      {"half-width kana words alone", u"1,ﾃｨ\n2,ﾃｰ\n", {{u"1", u"ﾃｨ"}, {u"2", u"ﾃｰ"}}, true},
      {"quoted word begins a cell", u"品名,数量\n\"特価\"品,100\nみかん,2\n",
       {{u"品名", u"数量"}, {u"特価品", u"100"}, {u"みかん", u"2"}}, true},
      {"blank after a quoted cell", u"品名,数量\n\"a\" ,1\nみかん,2\n",
       {{u"品名", u"数量"}, {u"a", u"1"}, {u"みかん", u"2"}}, true},
      {"quoted word, then a quoted cell", u"品名,数量\n\"特価\"品,100\nみかん,\"2\"\nりんご,3\n",
       {{u"品名", u"数量"}, {u"特価品", u"100"}, {u"みかん", u"2"}, {u"りんご", u"3"}}, true},
      {"doubled quote before a separator", u"品名,数量\n\"a\"\",b\",1\nみかん,2\n",
       {{u"品名", u"数量"}, {u"a\"\",b", u"1"}, {u"みかん", u"2"}}, true},
      {"quote second in a line, then a quoted break", u"品名,数量,備考\n5\",1,\"a\nb\"\nみかん,2,x\n",
       {{u"品名", u"数量", u"備考"}, {u"5\"", u"1", u"a\nb"}, {u"みかん", u"2", u"x"}}, true},
      {"quote second after a quoted cell, then a quoted break",
       u"品名,数量,備考,メモ\n1,\"x\",5\",\"a\nb\"\nみかん,2,x,y\n",
       {{u"品名", u"数量", u"備考", u"メモ"}, {u"1", u"x", u"5\"", u"a\nb"}, {u"みかん", u"2", u"x", u"y"}}, true},
      {"blank and quote after a quoted cell, then a quoted break",
       u"品名,数量,備考,メモ\n1,\"x\", \"b,\"c\nd\"\nみかん,2,x,y\n",
       {{u"品名", u"数量", u"備考", u"メモ"}, {u"1", u"x", u" \"b", u"c\nd"}, {u"みかん", u"2", u"x", u"y"}}, true},
      {"one kanji a cell", u"id,flag\n1,済\n2,未\n", {{u"id", u"flag"}, {u"1", u"済"}, {u"2", u"未"}}, true},
      {"one katakana a cell", u"No,h1\n1,ソ\n", {{u"No", u"h1"}, {u"1", u"ソ"}}, true},
      // Shapes that read right before, pinned.
      {"quoted break", u"品名,備考\nりんご,\"一行目\n二行目\"\nみかん,2\n",
       {{u"品名", u"備考"}, {u"りんご", u"一行目\n二行目"}, {u"みかん", u"2"}}, true},
      {"quoted separator, CR LF lines", u"品名,備考\r\nりんご,\"赤,青\"\r\nみかん,2\r\n",
       {{u"品名", u"備考"}, {u"りんご", u"赤,青"}, {u"みかん", u"2"}}, true},
      {"doubled quote inside", u"品名,備考\n\"x\"\"y\",1\n", {{u"品名", u"備考"}, {u"x\"\"y", u"1"}}, true},
      {"quote inside a plain cell", u"品名,備考\nab\"c,1\nみかん,2\n",
       {{u"品名", u"備考"}, {u"ab\"c", u"1"}, {u"みかん", u"2"}}, true},
      {"empty quoted cell", u"品名,備考\n\"\",1\n", {{u"品名", u"備考"}, {u"", u"1"}}, true},
  };
  struct Code {
    const char* name;
    int codePage;
    int codeType;
  };
  const Code codes[] = {
      {"Shift_JIS", CP_SJIS, CCsvTextFile::CODETYPE_SJIS},
      {"EUC-JP", CP_EUCJP, CCsvTextFile::CODETYPE_EUCJP},
      {"UTF-8", CP_UTF8, CCsvTextFile::CODETYPE_UTF8},
  };
  auto expectCells = [](const CTextGrid& grid, const Rows& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        EXPECT_EQ(grid.GetAt(static_cast<int>(r), static_cast<int>(c)), CString(rows[r][c]))
            << "row " << r << " cell " << c;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Code& code : codes) {
      if (!c.japaneseCodes && code.codePage != CP_UTF8) continue;
      SCOPED_TRACE(code.name);
      const auto bytes = EncodeText(c.csv, code.codePage, ConvMode::kStrict);
      ASSERT_TRUE(bytes.has_value());
      ASSERT_TRUE(Load("shape.csv", *bytes));
      EXPECT_EQ(Set().m_SourceCodeType, code.codeType);
      EXPECT_EQ(Set().m_DataRows, static_cast<int>(c.rows.size()));
      expectCells(Set().m_DataGrid, c.rows);
      EXPECT_TRUE(hooks_.Boxes().empty());
    }
    SCOPED_TRACE("pasted");
    auto tabbed = [](std::u16string text) {
      std::replace(text.begin(), text.end(), u',', u'\t');
      return text;
    };
    Rows rows = c.rows;
    for (auto& row : rows)
      for (auto& cell : row) cell = tabbed(cell);
    int cols = 0;
    ASSERT_EQ(Paste(CString(tabbed(c.csv)), cols), 0);
    EXPECT_EQ(Set().m_EditRows, static_cast<int>(rows.size()));
    expectCells(Set().m_EditGrid, rows);
    EXPECT_TRUE(hooks_.Boxes().empty());
  }
}

// A table of random cells as a user's file holds them: plain cells, quotes that are
// no field's first character (5", a"b, a blank before one), a quoted word with
// text after it, and quoted cells holding separators, doubled quotes and line
// breaks, side by side on a line. The file in each code, a TSV file and the paste
// must all give back the cells as written: the line reader and the splitter agree
// on where every row ends. Rows are written with commas; a TSV text or a paste
// has tabs for them.
struct RandomTable {
  std::u16string text;
  std::vector<std::vector<std::u16string>> rows;
};

RandomTable RandomCells(uint32_t seed, int lines, const char16_t* lineEnd, int widest = 5) {
  struct Cell {
    const char16_t* raw;
    const char16_t* cell;
  };
  static const Cell kCells[] = {
      {u"品名", u"品名"},
      {u"100", u"100"},
      {u"ｶﾅ", u"ｶﾅ"},
      {u"", u""},
      {u"5\"", u"5\""},
      {u"a\"b", u"a\"b"},
      {u" \"b", u" \"b"},
      {u"東\"京\"", u"東\"京\""},
      {u"\"特価\"品", u"特価品"},
      {u"\"a\nb\"", u"a\nb"},
      {u"\"赤,青\"", u"赤,青"},
      {u"\"x\"\"y\nz\"", u"x\"\"y\nz"},
      {u"\"5\"\"\n\"", u"5\"\"\n"},
      {u"\"\"", u""},
      {u"\"一行目\n\n三行目\"", u"一行目\n\n三行目"},
  };
  std::mt19937 rng(seed);
  RandomTable t;
  t.text = u"品名,数量,備考,メモ,区分";
  t.text += lineEnd;
  t.rows.push_back({u"品名", u"数量", u"備考", u"メモ", u"区分"});
  for (int i = 0; i < lines; ++i) {
    const int width = 2 + static_cast<int>(rng() % static_cast<uint32_t>(widest - 1));
    std::vector<std::u16string> row;
    for (int c = 0; c < width; ++c) {
      // A row begins with a number, so that no row is empty.
      const Cell& cell = c == 0 ? Cell{u"1", u"1"} : kCells[rng() % std::size(kCells)];
      if (c > 0) t.text += u',';
      t.text += cell.raw;
      row.push_back(cell.cell);
    }
    t.text += lineEnd;
    t.rows.push_back(std::move(row));
  }
  return t;
}

TEST_F(LoaderEdgesTest, RandomCellsBesideQuotedBreaksReadAsWrittenFromEveryCodeAndThePaste) {
  using Rows = std::vector<std::vector<std::u16string>>;
  auto tabbed = [](std::u16string text) {
    std::replace(text.begin(), text.end(), u',', u'\t');
    return text;
  };
  auto expectRows = [&](const CTextGrid& grid, int rowCount, Rows rows, bool tabs) {
    EXPECT_EQ(rowCount, static_cast<int>(rows.size()));
    int wrong = 0;
    for (size_t r = 0; r < rows.size() && wrong < 3; ++r)
      for (size_t c = 0; c < rows[r].size(); ++c) {
        const CString want(tabs ? tabbed(rows[r][c]) : rows[r][c]);
        if (grid.GetAt(static_cast<int>(r), static_cast<int>(c)) == want) continue;
        ADD_FAILURE() << "row " << r << " cell " << c << ": " << grid.GetAt(static_cast<int>(r), static_cast<int>(c))
                      << " for " << want;
        ++wrong;
      }
  };
  struct Code {
    const char* name;
    const char* file;
    int codePage;
    const char16_t* lineEnd;
    int codeType;
  };
  const Code codes[] = {
      {"Shift_JIS, CR LF", "random.csv", CP_SJIS, u"\r\n", CCsvTextFile::CODETYPE_SJIS},
      {"Shift_JIS, LF", "random.csv", CP_SJIS, u"\n", CCsvTextFile::CODETYPE_SJIS},
      {"EUC-JP", "random.csv", CP_EUCJP, u"\n", CCsvTextFile::CODETYPE_EUCJP},
      {"UTF-8, LF", "random.csv", CP_UTF8, u"\n", CCsvTextFile::CODETYPE_UTF8},
      {"UTF-8, CR LF", "random.csv", CP_UTF8, u"\r\n", CCsvTextFile::CODETYPE_UTF8},
      {"TSV in Shift_JIS", "random.tsv", CP_SJIS, u"\r\n", CCsvTextFile::CODETYPE_SJIS},
  };
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    for (const Code& code : codes) {
      SCOPED_TRACE(code.name);
      const bool tsv = std::string(code.file).ends_with(".tsv");
      const RandomTable t = RandomCells(seed, 150, code.lineEnd);
      const auto bytes = EncodeText(tsv ? tabbed(t.text) : t.text, code.codePage, ConvMode::kStrict);
      ASSERT_TRUE(bytes.has_value());
      ASSERT_TRUE(Load(code.file, *bytes));
      EXPECT_EQ(Set().m_SourceCodeType, code.codeType);
      expectRows(Set().m_DataGrid, Set().m_DataRows, t.rows, tsv);
    }
    for (const char16_t* lineEnd : {u"\r\n", u"\n"}) {
      SCOPED_TRACE("pasted");
      const RandomTable t = RandomCells(seed, 150, lineEnd);
      int cols = 0;
      ASSERT_EQ(Paste(CString(tabbed(t.text)), cols), 0);
      expectRows(Set().m_EditGrid, Set().m_EditRows, t.rows, true);
    }
  }
  // A file of more than a megabyte: lines cross the blocks of the reader and the
  // loader's helper threads take part.
  const RandomTable large = RandomCells(99, 28000, u"\r\n", 12);
  const auto bytes = EncodeText(large.text, CP_SJIS, ConvMode::kStrict);
  ASSERT_TRUE(bytes.has_value());
  ASSERT_GT(bytes->size(), 1u << 20);
  ASSERT_TRUE(Load("large.csv", *bytes));
  expectRows(Set().m_DataGrid, Set().m_DataRows, large.rows, false);
  EXPECT_TRUE(hooks_.Boxes().empty());
}

// Regression: a line of 99999 bytes was refused, with a message saying that 99999
// bytes are allowed, when a line end followed it.
TEST_F(LoaderEdgesTest, TheLineLimitOf99999BytesHoldsWithOrWithoutALineEnd) {
  struct Case {
    const char* name;
    std::string bytes;
    bool result;
  };
  // 99999 bytes in fields of at most 500 characters.
  std::string longest;
  while (longest.size() + 501 < 99999) longest += std::string(500, 'x') + ",";
  longest += std::string(99999 - longest.size(), 'y');
  const Case cases[] = {
      {"longest line, then LF", longest + "\nb,c\n", 1},
      {"longest line, then CR LF", longest + "\r\nb,c\r\n", 1},
      {"longest line ends the file", "b,c\n" + longest, 1},
      {"one byte more, then LF", longest + "x\nb,c\n", 0},
      {"one byte more ends the file", "b,c\n" + longest + "x", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Load("long.csv", c.bytes), c.result);
    if (c.result == 1) {
      EXPECT_TRUE(hooks_.Boxes().empty());
      EXPECT_EQ(Set().m_DataRows, 2);
    } else {
      ASSERT_EQ(hooks_.Boxes().size(), 1u);
      EXPECT_NE(hooks_.Boxes()[0].text.Find(u"CSVデータの1行は99999バイト以内にしてください。"), -1);
    }
  }
}

}  // namespace
