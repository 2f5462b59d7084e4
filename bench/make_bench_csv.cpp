// Writes the Japanese CSV files the load benchmark reads, each in Shift_JIS with
// CR LF line ends and in UTF-8 (for comparison with other programs):
//   <folder>/rows30000x20.sjis.csv   <folder>/rows30000x20.utf8.csv
//   <folder>/rows30000x256.sjis.csv  <folder>/rows30000x256.utf8.csv  (about 50 MB)
//   <folder>/texts30000x20.sjis.csv  <folder>/texts30000x20.utf8.csv  (about 4.3 MB)
//   <folder>/rows3000x26.*.csv, <folder>/texts3000x256.*.csv (the dialog benchmarks)
// The rows files repeat a few values in every column; the texts file is the shape
// of a sales ledger: shop, person and product names, dates, numbers and free
// remarks in eight columns (a third filled, 17000 different texts). Its first
// eight columns carry the titles of the rows files, so the same data-edit settings
// run on both. texts3000x256 repeats the ledger's twenty columns across 256
// (titles from the 21st on carry the round, "担当者_2"), for the dialog benchmarks.
//   <folder>/ledger3000x256.sjis.csv  <folder>/ledger3000x256.utf8.csv
// The ledger's columns in turn across 256, 3000 lines with the titles: the
// largest job of that shape (a form body of some 17 MB).
// Usage: make_bench_csv [folder [NAME...]]   (default /tmp/tabro_bench, every file;
// NAMEs write only those files, so files other runs are reading stay untouched)

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/ledger_cells.h"
#include "platform/codepage.h"
#include "platform/cstring.h"

namespace {

constexpr const char16_t* kNames[] = {u"山田", u"佐藤花子", u"鈴木", u"高橋一郎", u"田中", u"渡辺",
                                      u"伊藤", u"中村美咲"};
constexpr const char16_t* kWords[] = {u"東京", u"大阪府", u"名古屋", u"りんご", u"みかん",
                                      u"ボールペン", u"ノート", u"営業部"};
LedgerRandom g_random;
uint32_t Next() { return g_random(); }

// One cell of column c in data row r; the column's position in a group of eight
// decides its kind.
CString Cell(int r, int c) {
  switch (c % 8) {
    case 0: return CString::Build(u"%05d", r % 100000);
    case 1: return kNames[Next() % 8];
    case 2: return CString::Build(u"%d", Next() % 500);
    case 3: return CString::Build(u"%d.%d", Next() % 1000, Next() % 10);
    case 4: return CString::Build(u"2024/%02d/%02d", 1 + Next() % 12, 1 + Next() % 28);
    case 5: return kWords[Next() % 8];
    case 6: return CString::Build(u"%d", Next() % 10);
    default: {
      const uint32_t v = Next() % 5000;
      if (v >= 1000) return CString::Build(u"\"%d,%03d\"", v / 1000, v % 1000);
      return CString::Build(u"%d", v);
    }
  }
}

CString TextCell(int r, int c) { return LedgerCell(g_random, r, c); }

// The ledger's 20 columns in turn across 256, the titles numbered by their turn.
CString WideLedgerCell(int r, int c) { return LedgerCell(g_random, r, c % 20); }
CString WideLedgerTitle(int c) { return CString::Build(u"%s-%d", LedgerTitle(c % 20), c / 20 + 1); }

// The same again, its titles from the 21st on carrying the round.
CString WideTextTitle(int c) {
  const CString title = LedgerTitle(c % 20);
  return c < 20 ? title : CString::Build(u"%s_%d", title.GetString(), c / 20 + 1);
}

using CellOf = CString (*)(int r, int c);

bool Write(const std::filesystem::path& folder, const std::string& base, int rows, int cols,
           CString (*title)(int c), CellOf cell) {
  std::ofstream sjis(folder / (base + ".sjis.csv"), std::ios::binary);
  std::ofstream utf8(folder / (base + ".utf8.csv"), std::ios::binary);
  if (!sjis || !utf8) return false;
  g_random = LedgerRandom{};
  for (int r = 0; r <= rows; ++r) {
    CString line;
    for (int c = 0; c < cols; ++c) {
      if (c > 0) line += u',';
      line += r == 0 ? title(c) : cell(r, c);
    }
    sjis << TextToBytes(line.View(), CP_SJIS) << "\r\n";
    utf8 << line.ToUtf8() << "\n";
  }
  return static_cast<bool>(sjis) && static_cast<bool>(utf8);
}

CString RowsTitle(int c) { return CString::Build(u"%s%d", ledger_words::kTitles[c % 8], c / 8 + 1); }

struct BenchFile {
  const char* name;
  int rows;
  int cols;
  CString (*title)(int c);
  CellOf cell;
};
constexpr BenchFile kFiles[] = {
    {"rows30000x20", 30000, 20, RowsTitle, Cell},         {"rows30000x256", 30000, 256, RowsTitle, Cell},
    {"texts30000x20", 30000, 20, LedgerTitle, TextCell},  {"rows3000x26", 3000, 26, RowsTitle, Cell},
    {"texts3000x256", 3000, 256, WideTextTitle, WideLedgerCell},
    {"ledger3000x256", 2999, 256, WideLedgerTitle, WideLedgerCell},
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : "/tmp/tabro_bench";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const BenchFile& f : kFiles) {
    bool wanted = argc <= 2;
    for (int i = 2; i < argc; ++i) wanted = wanted || std::string(argv[i]) == f.name;
    if (wanted && !Write(folder, f.name, f.rows, f.cols, f.title, f.cell)) {
      std::fprintf(stderr, "cannot write the files in %s\n", folder.c_str());
      return 1;
    }
  }
  std::printf("written in %s\n", folder.c_str());
  return 0;
}
