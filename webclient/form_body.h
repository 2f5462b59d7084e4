#pragma once
// The CSV text of a grid as the document request sends it, written straight from
// the cells: as UTF-8 text, or as the percent-encoded bytes of that text, piece by
// piece while the transfer sends (the largest upload is some 17 MB once encoded,
// and no buffer of that size is ever filled).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "grid/grid_store.h"

// Whether the first rows x cols cells give any CSV line (every line but an empty
// cell of a single column does).
bool HasCsvText(const CTextGrid& grid, int rows, int cols);

// The first rows x cols cells as CSV text in UTF-8: a cell holding a comma, CR or
// LF or beginning with a quote is quoted (its quotes doubled), a comma between
// columns, CR LF after each line; empty lines are left out. A lone surrogate becomes U+FFFD, a zero
// character stays.
std::string CsvText(const CTextGrid& grid, int rows, int cols);

// The number of bytes of CsvText(grid, rows, cols) once percent-encoded, as a
// FormBody of those cells gives them between its head and tail (counts clamped
// to the grid). Writes nothing. A grid of more than kCellsCountedApart cells is
// counted in up to kMostCountParts parts on threads of their own.
uint64_t FormValueSize(const CTextGrid& grid, int rows, int cols);
inline constexpr int64_t kCellsCountedApart = 1 << 16;
inline constexpr int64_t kMostCountParts = 4;

// The body of a form POST, handed out in pieces of any size: a head of bytes,
// then the bytes of CsvText(grid, rows, cols) with every byte but ASCII letters
// and digits as "%XX" (upper-case digits), then a tail of bytes. The encoded text
// is written from the cells as it is read, through a buffer of a few kB, so the
// cells are read during every Read and must not change until the last one.
class FormBody {
 public:
  // A body of these bytes alone.
  explicit FormBody(std::string bytes);
  // head, the encoded CSV text of the first rows x cols cells (counts clamped to
  // the grid), tail. The grid must outlive the body.
  FormBody(std::string head, const CTextGrid& grid, int rows, int cols, std::string tail);

  // The exact number of bytes all the reads give together. The first call counts
  // them in a pass over the cells that writes nothing; later calls are free.
  uint64_t Size();
  // Takes the value's length counted beforehand (FormValueSize of the same cells),
  // so that Size need not count it.
  void UseValueSize(uint64_t valueSize) { size_ = head_.size() + valueSize + tail_.size(); }
  // Writes the next bytes into out, as many as room holds or as are left; 0 once
  // every byte was read. A piece may end inside a character or an escape.
  size_t Read(char* out, size_t room);
  // The next Read starts again from the first byte.
  void Rewind();

 private:
  // Where the encoder stands in the cells.
  enum class Stage : uint8_t { kOpen, kText, kClose, kSeparator };
  struct Cursor {
    int row = 0;
    int col = 0;
    size_t at = 0;  // code units of the cell written
    Stage stage = Stage::kOpen;
    bool quoted = false;
  };
  // Encodes whole cells, then whole steps, into [o, end) while the next one fits;
  // the end written.
  char* Encode(char* o, char* end);
  // One step of the cell at the cursor in that row: false, with nothing written,
  // when the room is too small for it.
  bool Step(const CTextGrid::ConstRow& row, char*& o, char* end);
  bool ValueDone() const { return cursor_.row >= rows_; }

  std::string head_;
  std::string tail_;
  const CTextGrid* grid_ = nullptr;
  int rows_ = 0;
  int cols_ = 0;
  std::optional<uint64_t> size_;
  // Read position: within the head, then the value, then within the tail.
  size_t headAt_ = 0;
  size_t tailAt_ = 0;
  Cursor cursor_;
  // Encoded bytes not yet handed out, for a room too small for a whole step.
  static constexpr size_t kSpill = 4096;
  char spill_[kSpill];
  size_t spillAt_ = 0;
  size_t spillEnd_ = 0;
};
