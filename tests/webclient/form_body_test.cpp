// The form body's contract, row by row: the cells, and the bytes a reader gets
// for them whatever the size of the pieces it asks for.

#include "webclient/form_body.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cstring.h"
#include "tests/webclient/chain_built_csv.h"
#include "tools/standin/standin_server.h"
#include "webclient/web_codecs.h"

namespace {

using Cells = std::vector<std::vector<std::u16string>>;

void Fill(CTextGrid& grid, const Cells& cells) {
  for (size_t r = 0; r < cells.size(); ++r)
    for (size_t c = 0; c < cells[r].size(); ++c) grid[int(r)][int(c)] = CString(cells[r][c]);
}

// Everything the body gives, read in pieces of at most `piece` bytes.
std::string ReadAll(FormBody& body, size_t piece) {
  std::string all;
  std::vector<char> buffer(piece);
  for (size_t n; (n = body.Read(buffer.data(), piece)) > 0;) {
    EXPECT_LE(n, piece);
    all.append(buffer.data(), n);
  }
  return all;
}

// 1 to 5 split every escape and every character; 17 is less than one step of
// text needs; the others end pieces anywhere inside a cell.
constexpr size_t kPieces[] = {1, 2, 3, 4, 5, 7, 17, 18, 64, 1000, 4099, 65536};

struct ValueCase {
  const char* name;
  Cells cells;
  int cols;
  std::string value;
};

class FormBodyValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FormBodyValue, GivesTheseBytesInPiecesOfAnySize) {
  const ValueCase& c = GetParam();
  CTextGrid grid(8);
  Fill(grid, c.cells);
  EXPECT_EQ(FormValueSize(grid, int(c.cells.size()), c.cols), c.value.size());
  for (size_t piece : kPieces) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    FormBody body("h=", grid, int(c.cells.size()), c.cols, "&t=1");
    EXPECT_EQ(body.Size(), c.value.size() + 6);
    EXPECT_EQ(ReadAll(body, piece), "h=" + c.value + "&t=1");
    EXPECT_EQ(body.Read(nullptr, 0), 0u);
  }
}

std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

const std::u16string kLoneHigh(u"x\xD83D", 2);
const std::u16string kZero(u"b\0c", 3);

INSTANTIATE_TEST_SUITE_P(
    Cases, FormBodyValue,
    ::testing::Values(
        ValueCase{"LettersAndDigitsGoAsTheyAre", {{u"Ab9z"}}, 1, "Ab9z%0D%0A"},
        ValueCase{"EveryOtherAsciiByteIsEscapedInCapitals", {{u"-._~ +&=%/"}}, 1,
                  "%2D%2E%5F%7E%20%2B%26%3D%25%2F%0D%0A"},
        ValueCase{"CommaBetweenColumnsCrLfAfterEachLine", {{u"a", u"b"}, {u"c", u"d"}}, 2,
                  "a%2Cb%0D%0Ac%2Cd%0D%0A"},
        ValueCase{"ACellWithACommaIsQuotedItsQuotesDoubled", {{u"x,\"y\""}}, 1, "%22x%2C%22%22y%22%22%22%0D%0A"},
        ValueCase{"AQuoteWithoutACommaGoesAlone", {{u"a\"b"}}, 1, "a%22b%0D%0A"},
        ValueCase{"ACellThatBeginsWithAQuoteIsQuotedItsQuotesDoubled", {{u"\"至急", u"\""}}, 2,
                  "%22%22%22%E8%87%B3%E6%80%A5%22%2C%22%22%22%22%0D%0A"},
        ValueCase{"LineBreaksInACellAreQuoted", {{u"a\r\nb", u"c\nd", u"e\rf"}}, 3,
                  "%22a%0D%0Ab%22%2C%22c%0Ad%22%2C%22e%0Df%22%0D%0A"},
        ValueCase{"AnEmptyLineOfOneColumnIsLeftOut", {{u"a"}, {u""}, {u""}, {u"b"}}, 1, "a%0D%0Ab%0D%0A"},
        ValueCase{"EmptyCellsOfManyColumnsKeepTheirCommas", {{u"", u"", u""}, {u"", u"", u"z"}}, 3,
                  "%2C%2C%0D%0A%2C%2Cz%0D%0A"},
        ValueCase{"TwoAndThreeByteCharacters", {{u"é品"}}, 1, "%C3%A9%E5%93%81%0D%0A"},
        ValueCase{"APairIsOneFourByteCharacter", {{u"\U0001F600\U00020B9F"}}, 1,
                  "%F0%9F%98%80%F0%A0%AE%9F%0D%0A"},
        ValueCase{"ALoneSurrogateBecomesTheReplacementCharacter", {{kLoneHigh, std::u16string(u"\xDE00", 1)}}, 2,
                  "x%EF%BF%BD%2C%EF%BF%BD%0D%0A"},
        ValueCase{"AZeroCharacterAndABomStay", {{kZero, u"\uFEFF"}}, 2, "b%00c%2C%EF%BB%BF%0D%0A"},
        ValueCase{"CountsBeyondTheGridAreClamped", {{u"a"}}, 9999, "a" + Repeated("%2C", 255) + "%0D%0A"},
        ValueCase{"NoColumnsNoLines", {{u"a"}}, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The value as the program first built it: the chain's CSV text, percent-encoded.
std::string ChainBuiltValue(const CTextGrid& grid, int rows, int cols) {
  const std::string utf8 = ChainBuiltCsv(grid, rows, cols);
  return PercentEncodeBytes(utf8.data(), utf8.size()).ToUtf8();
}

// A grid large enough to be counted in parts: the parts' sum is the body's
// length, empty lines of one column left out wherever a part begins.
TEST(FormBodyOracle, ALargeGridCountedInPartsGivesTheBodysLength) {
  const std::u16string kinds[] = {u"品目", u"", u"x,\"y\"", u"\U0001F600", u"\"至急", u"l\r\nb"};
  struct Shape {
    int rows, cols;
  };
  for (const Shape shape : {Shape{1001, 256}, Shape{200003, 1}}) {
    SCOPED_TRACE(std::to_string(shape.rows) + " x " + std::to_string(shape.cols));
    ASSERT_GT(int64_t(shape.rows) * shape.cols, 2 * kCellsCountedApart);
    CTextGrid grid(shape.rows);
    for (int r = 0; r < shape.rows; ++r)
      for (int c = 0; c < shape.cols; ++c) grid[r][c] = CString(kinds[size_t(r * 5 + c) % std::size(kinds)]);
    EXPECT_EQ(FormValueSize(grid, shape.rows, shape.cols), ChainBuiltValue(grid, shape.rows, shape.cols).size());
  }
}

// Every cell kind at once, in 256 columns, cells far longer than one step of the
// encoder.
TEST(FormBodyOracle, EqualsTheChainBuiltTextOnEveryKindOfCell) {
  const std::u16string kinds[] = {u"品目",     u"a&b=c",      u"",         u"100%",   u"x,\"y\"", u"ｶﾅ+~",
                                  u"l\r\nb",   kLoneHigh,     u"\U0001F600", kZero,  u"\uFEFFa", u"é¥€",
                                  u"\"至急"};
  constexpr int kRows = 6, kCols = 256;
  CTextGrid grid(kRows);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      std::u16string cell = kinds[size_t(r * 7 + c) % std::size(kinds)];
      if (c % 50 == 3) cell = std::u16string(255, u'漢') + u"\U0001F600" + cell;  // a pair across a step
      grid[r][c] = CString(cell);
    }
  const std::string expected = ChainBuiltValue(grid, kRows, kCols);
  EXPECT_EQ(FormValueSize(grid, kRows, kCols), expected.size());
  for (size_t piece : {size_t(1), size_t(5), size_t(17), size_t(2305), size_t(65536)}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    FormBody body("", grid, kRows, kCols, "");
    EXPECT_EQ(body.Size(), expected.size());
    EXPECT_EQ(ReadAll(body, piece), expected);
  }
}

// The service reads the body with a CSV reader: whatever the cells, it must get
// the grid's cells back, row for row. The stand-in reads it as any reader does.
TEST(FormBodyReadBack, ACsvReaderGetsTheGridsCells) {
  struct Case {
    const char* name;
    Cells cells;
  };
  const Case cases[] = {
      {"a quote never closed", {{u"\"至急", u"1"}, {u"みかん", u"2"}, {u"りんご", u"3"}}},
      {"a lone quote", {{u"\"", u"1"}, {u"みかん", u"2"}}},
      {"a quoted word with text after it", {{u"\"特価\"品", u"100"}, {u"みかん", u"2"}}},
      {"quotes then a line break", {{u"\"a\"\r\nb", u"1"}, {u"みかん", u"2"}}},
      {"doubled quotes as the user wrote them", {{u"a\"\",b", u"1"}, {u"x\"\"y", u"\"\"z"}}},
      {"a quote inside a cell", {{u"特価\"品\"", u"100"}}},
      {"cells read from quoted words", {{u"特価品", u"100"}, {u"a", u"1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int rows = int(c.cells.size()), cols = int(c.cells[0].size());
    CTextGrid grid(8);
    Fill(grid, c.cells);
    const std::string text = CsvText(grid, rows, cols);
    const auto read = standin::SplitCsv(text);
    ASSERT_EQ(read.size(), c.cells.size()) << text;
    for (size_t r = 0; r < read.size(); ++r) {
      ASSERT_EQ(read[r].size(), c.cells[r].size()) << "row " << r;
      for (size_t col = 0; col < read[r].size(); ++col)
        EXPECT_EQ(CString::FromUtf8(read[r][col]), CString(c.cells[r][col])) << "row " << r << " cell " << col;
    }
    // The body on the wire is that text, percent-encoded, of the size announced.
    FormBody body("", grid, rows, cols, "");
    const std::string wire = ReadAll(body, 7);
    EXPECT_EQ(body.Size(), wire.size());
    EXPECT_EQ(standin::PercentDecodeForm(wire), text);
  }
}

TEST(FormBodyRewind, ReadsTheSameBytesAgainFromTheStart) {
  CTextGrid grid(2);
  Fill(grid, {{u"品名", u"a,b"}, {u"x\"y", u"\U0001F600"}});
  FormBody body("head=", grid, 2, 2, "&tail");
  const std::string whole = ReadAll(body, 7);
  for (size_t partway : {size_t(3), size_t(20), whole.size() - 2, whole.size()}) {
    SCOPED_TRACE("rewound after " + std::to_string(partway));
    body.Rewind();
    std::string first(partway, '\0');
    size_t got = 0;
    while (got < partway) got += body.Read(first.data() + got, std::min<size_t>(5, partway - got));
    body.Rewind();
    EXPECT_EQ(ReadAll(body, 64), whole);
  }
  EXPECT_EQ(body.Size(), whole.size());
}

TEST(FormBodyBytes, AreGivenAsTheyAre) {
  FormBody body(std::string("a=1&b=\0z", 8));
  EXPECT_EQ(body.Size(), 8u);
  EXPECT_EQ(ReadAll(body, 3), std::string("a=1&b=\0z", 8));
}

}  // namespace
