#pragma once
// The grids the send benchmarks upload: rows x cols cells of a sales list (a
// name, a number, a date and an address holding a comma, a quoted cell, in turn),
// or of a sales ledger.

#include <memory>
#include <string>
#include <string_view>

#include "bench/ledger_cells.h"
#include "grid/grid_store.h"
#include "webclient/form_body.h"

inline void FillSendGrid(CTextGrid& grid, int rows, int cols) {
  grid.Clear();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      switch (c % 4) {
        case 0: grid[r][c] = CString::Build(u"品目%d-%d", r, c); break;
        case 1: grid[r][c] = CString::Build(u"%d", 1000 + r * 7 + c); break;
        case 2: grid[r][c] = CString::Build(u"2026/%02d/%02d", r % 12 + 1, c % 28 + 1); break;
        default: grid[r][c] = CString::Build(u"東京都千代田区%d-%d,3F", r % 9 + 1, c); break;
      }
    }
  }
}

// rows x cols cells of the sales ledger (make_bench_csv's ledger3000x256 file):
// its 20 columns in turn, each cell as the loader reads it (a quoted amount
// without its quotes).
inline void FillLedgerGrid(CTextGrid& grid, int rows, int cols) {
  grid.Clear();
  LedgerRandom next;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      CString cell = LedgerCell(next, r + 1, c % 20);
      if (cell.View().starts_with(u'"')) cell = CString(cell.View().substr(1, cell.View().size() - 2));
      grid[r][c] = cell;
    }
  }
}

// The peer the form body is measured against, written as a competent engineer
// would write the data field whole: the buffer reserved once for the most the
// cells can give, each code unit to UTF-8, each byte's encoded form taken from a
// table. The same bytes as the program's FormBody between its head and tail.
struct EncodedByte {
  char text[3];
  unsigned char length;
};
struct EncodedBytes {
  EncodedByte byte[256];
  constexpr EncodedBytes() : byte{} {
    constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned b = 0; b < 256; ++b) {
      if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')) {
        byte[b] = {{char(b), 0, 0}, 1};
      } else {
        byte[b] = {{'%', kHex[b >> 4], kHex[b & 15]}, 3};
      }
    }
  }
};
inline constexpr EncodedBytes kEncodedBytes;

struct PeerBody {
  std::unique_ptr<char[]> bytes;  // left uninitialised: pages never written are never touched
  size_t size = 0;
};

// The most bytes the cells can give once encoded (and two to spare).
inline size_t PeerBound(const CTextGrid& grid, int rows, int cols) {
  size_t bound = 2;
  for (int r = 0; r < rows; ++r) {
    bound += 6 + 3 * size_t(cols);
    for (int c = 0; c < cols; ++c) bound += 9 * size_t(grid.GetAt(r, c).GetLength()) + 6;
  }
  return bound;
}

// The plain one-pass encoder: each cell written from o on, where room(bound)
// may hand over what was written and give a fresh place when the cell's most
// bytes (bound) do not fit. Returns where writing ended.
template <class Room>
inline char* PeerEncodeCells(const CTextGrid& grid, int rows, int cols, char* o, Room&& room) {
  auto byte = [&o](unsigned b) {
    const EncodedByte& e = kEncodedBytes.byte[b];
    o[0] = e.text[0], o[1] = e.text[1], o[2] = e.text[2];
    o += e.length;
  };
  for (int r = 0; r < rows; ++r) {
    if (cols == 1 && grid.GetAt(r, 0).IsEmpty()) continue;
    for (int c = 0; c < cols; ++c) {
      const std::u16string_view cell = grid.GetAt(r, c).View();
      o = room(o, 9 * cell.size() + 12);
      // A plain scan, as one would write it in C: quoted when the cell holds a
      // comma, CR or LF, or begins with a quote.
      bool quoted = !cell.empty() && cell[0] == u'"';
      for (size_t i = 0; i < cell.size() && !quoted; ++i) {
        const char16_t u = cell[i];
        quoted = u == u',' || u == u'\r' || u == u'\n';
      }
      if (quoted) byte('"');
      for (size_t i = 0; i < cell.size(); ++i) {
        char32_t u = cell[i];
        if (u < 0x80) {
          if (quoted && u == u'"') byte('"');
          byte(unsigned(u));
          continue;
        }
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < cell.size() && cell[i + 1] >= 0xDC00 && cell[i + 1] <= 0xDFFF) {
          u = 0x10000 + ((u - 0xD800) << 10) + (cell[++i] - 0xDC00);
        } else if (u >= 0xD800 && u <= 0xDFFF) {
          u = 0xFFFD;
        }
        if (u < 0x800) {
          byte(0xC0 | (u >> 6));
        } else if (u < 0x10000) {
          byte(0xE0 | (u >> 12)), byte(0x80 | ((u >> 6) & 0x3F));
        } else {
          byte(0xF0 | (u >> 18)), byte(0x80 | ((u >> 12) & 0x3F)), byte(0x80 | ((u >> 6) & 0x3F));
        }
        byte(0x80 | (u & 0x3F));
      }
      if (quoted) byte('"');
      if (c < cols - 1) byte(',');
    }
    o = room(o, 12);
    byte('\r');
    byte('\n');
  }
  return o;
}

// The lean one-pass encoder alone: the value written whole from out on (room
// for PeerBound bytes); its length.
inline size_t PeerEncode(const CTextGrid& grid, int rows, int cols, char* const out) {
  return size_t(PeerEncodeCells(grid, rows, cols, out, [](char* o, size_t) { return o; }) - out);
}

// The same loop writing into one piece of `size` bytes at a time, as a
// streaming upload would, each full piece handed to sink(data, length).
template <class Sink>
inline void PeerEncodePieces(const CTextGrid& grid, int rows, int cols, char* piece, size_t size, Sink&& sink) {
  char* end = PeerEncodeCells(grid, rows, cols, piece, [&](char* o, size_t most) {
    if (size_t(o - piece) + most <= size) return o;
    sink(piece, size_t(o - piece));
    return piece;
  });
  if (end > piece) sink(piece, size_t(end - piece));
}

// The value whole, in a buffer of its own allocated for the most it can be.
inline PeerBody PeerCsvFormValue(const CTextGrid& grid, int rows, int cols) {
  PeerBody body{std::unique_ptr<char[]>(new char[PeerBound(grid, rows, cols)]), 0};
  body.size = PeerEncode(grid, rows, cols, body.bytes.get());
  return body;
}

// The program's form body read in the pieces libcurl asks for (the upload
// buffer the program gives it, 1 MiB), each handed to sink(data, length): the
// encoder on the transfer's thread. Its length is not counted here: the program
// counts it beforehand on a thread of its own (BM_FormValueSize times that).
template <class Sink>
void ReadFormValue(const CTextGrid& grid, int rows, int cols, Sink&& sink) {
  static char piece[1024 * 1024];
  FormBody body(std::string(), grid, rows, cols, std::string());
  for (size_t n; (n = body.Read(piece, sizeof piece)) > 0;) sink(piece, n);
}
