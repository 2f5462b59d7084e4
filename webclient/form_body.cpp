#include "webclient/form_body.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <future>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/ascii_text.h"
#include "platform/codepage.h"

namespace {

// A cell's code unit gives at most three UTF-8 bytes, nine once encoded (a
// doubled quote six, a surrogate pair twelve for its two units).
constexpr size_t kMaxBytesPerUnit = 9;
// The most a cell's quotes and the separator after it add: two quotes, CR LF.
constexpr size_t kMaxCellMarkBytes = 12;
// Text is encoded at most this many code units a step, and a step of text needs
// room for two units at least, so that a surrogate pair always fits.
constexpr size_t kUnitsPerStep = 256;
constexpr size_t kMinTextRoom = 2 * kMaxBytesPerUnit;
// A quote, a comma or CR LF once encoded.
constexpr size_t kMaxMarkBytes = 6;

constexpr bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Whether a cell is written quoted (its quotes doubled): the one place that
// decides it. A cell holding a comma, CR or LF, or beginning with a quote, which
// any CSV reader takes as opening a quoted field. One compare for most units, as
// every mark is below ','.
bool NeedsQuotes(std::u16string_view cell) {
  if (!cell.empty() && cell[0] == u'"') return true;
  for (const char16_t c : cell)
    if (c <= u',' && (c == u',' || c == u'\r' || c == u'\n')) return true;
  return false;
}

// Every byte's form-encoded text, its length in the last place: the writers
// below copy it whole rather than decide byte by byte.
constexpr auto kFormBytes = [] {
  std::array<std::array<char, 4>, 256> forms{};
  for (unsigned b = 0; b < 256; ++b) forms[b][3] = char(PutFormByte(forms[b].data(), uint8_t(b)) - forms[b].data());
  return forms;
}();

// A byte as a form value has it. Three bytes are always copied, so every room
// counted below allows three for a byte that gives one.
inline char* PutByte(char* o, unsigned b) {
  std::memcpy(o, kFormBytes[b].data(), 3);
  return o + kFormBytes[b][3];
}
// A byte above 0x7F: always "%XX".
inline char* PutHighByte(char* o, unsigned b) {
  std::memcpy(o, kFormBytes[b].data(), 3);
  return o + 3;
}

// Writes the units' UTF-8 bytes form-encoded from o on, each quote twice when
// doubleQuotes; the end written. A pair split at the end is written as two lone
// halves, so callers never split one.
char* WriteEncoded(std::u16string_view units, bool doubleQuotes, char* o) {
  const size_t n = units.size();
  for (size_t i = 0; i < n; ++i) {
    char32_t c = units[i];
    if (c < 0x80) {
      o = PutByte(o, unsigned(c));
      if (c == u'"' && doubleQuotes) o = PutByte(o, unsigned(c));
      continue;
    }
    if (c < 0x800) {
      o = PutHighByte(o, 0xC0 | (c >> 6));
      o = PutHighByte(o, 0x80 | (c & 0x3F));
      continue;
    }
    if (c >= 0xD800 && c <= 0xDFFF) {
      if (IsHigh(char16_t(c)) && i + 1 < n && IsLow(units[i + 1])) {
        c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
        ++i;
        o = PutHighByte(o, 0xF0 | (c >> 18));
        o = PutHighByte(o, 0x80 | ((c >> 12) & 0x3F));
        o = PutHighByte(o, 0x80 | ((c >> 6) & 0x3F));
        o = PutHighByte(o, 0x80 | (c & 0x3F));
        continue;
      }
      c = 0xFFFD;  // a lone surrogate, as the text's UTF-8 has it
    }
    // Most of a Japanese text: its three bytes' nine characters in one copy.
    const char* const b0 = kFormBytes[0xE0 | (c >> 12)].data();
    const char* const b1 = kFormBytes[0x80 | ((c >> 6) & 0x3F)].data();
    const char* const b2 = kFormBytes[0x80 | (c & 0x3F)].data();
    const char nine[9] = {'%', b0[1], b0[2], '%', b1[1], b1[2], '%', b2[1], b2[2]};
    std::memcpy(o, nine, 9);
    o += 9;
  }
  return o;
}

// How many bytes WriteEncoded writes for a whole cell, its quotes not doubled.
uint64_t EncodedLength(std::u16string_view units) {
  uint64_t length = 0;
  const size_t n = units.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = units[i];
    if (c < 0x80) {
      length += uint64_t(kFormBytes[c][3]);
    } else if (c < 0x800) {
      length += 6;
    } else if (IsHigh(c) && i + 1 < n && IsLow(units[i + 1])) {
      length += 12;
      ++i;
    } else {
      length += 9;  // three bytes, U+FFFD for a lone half
    }
  }
  return length;
}

// The bytes a whole cell gives once encoded, its quotes (and their doubles)
// included: one pass that writes nothing. A cell holding a surrogate is counted
// again unit by unit, as a pair gives fewer bytes than its two halves.
uint64_t EncodedCellLength(std::u16string_view cell) {
  uint64_t length = 0;
  uint32_t quotes = 0;
  bool surrogates = false;
  for (const char16_t c : cell) {
    if (c < 0x80) {
      length += uint64_t(kFormBytes[c][3]);
      quotes += c == u'"';
    } else {
      length += c < 0x800 ? 6 : 9;
      surrogates |= (c & 0xF800) == 0xD800;
    }
  }
  if (surrogates) length = EncodedLength(cell);
  return NeedsQuotes(cell) ? length + 6 + 3 * uint64_t(quotes) : length;
}

// Hands the CSV text of the cells to put in runs that never split a surrogate
// pair.
template <class Put>
void PutCsv(const CTextGrid& grid, int rows, int cols, Put& put) {
  rows = std::clamp(rows, 0, grid.Rows());
  cols = std::clamp(cols, 0, grid.Cols());
  if (cols == 0) return;
  for (int r = 0; r < rows; ++r) {
    if (cols == 1 && grid.GetAt(r, 0).IsEmpty()) continue;  // an empty line
    for (int c = 0; c < cols; ++c) {
      std::u16string_view cell = grid.GetAt(r, c).View();
      if (NeedsQuotes(cell)) {
        put(u"\"");
        for (size_t quote; (quote = cell.find(u'"')) != std::u16string_view::npos;) {
          put(cell.substr(0, quote + 1));
          put(u"\"");
          cell.remove_prefix(quote + 1);
        }
        put(cell);
        put(u"\"");
      } else {
        put(cell);
      }
      if (c < cols - 1) put(u",");
    }
    put(u"\r\n");
  }
}

}  // namespace

bool HasCsvText(const CTextGrid& grid, int rows, int cols) {
  rows = std::clamp(rows, 0, grid.Rows());
  cols = std::clamp(cols, 0, grid.Cols());
  if (cols >= 2) return rows > 0;
  for (int r = 0; cols == 1 && r < rows; ++r)
    if (!grid.GetAt(r, 0).IsEmpty()) return true;
  return false;
}

std::string CsvText(const CTextGrid& grid, int rows, int cols) {
  std::string out;
  auto put = [&out](std::u16string_view text) { AppendUtf8(out, text); };
  PutCsv(grid, rows, cols, put);
  return out;
}

namespace {

// FormValueSize of rows [first, last).
uint64_t RowsValueSize(const CTextGrid& grid, int first, int last, int cols) {
  uint64_t size = 0;
  for (int r = first; r < last; ++r) {
    const CTextGrid::ConstRow row = grid[r];
    if (cols == 1 && row[0].IsEmpty()) continue;  // an empty line
    size += 3 * uint64_t(cols - 1) + 6;           // commas, CR LF
    for (int c = 0; c < cols; ++c) size += EncodedCellLength(row[c].View());
  }
  return size;
}

}  // namespace

uint64_t FormValueSize(const CTextGrid& grid, int rows, int cols) {
  rows = std::clamp(rows, 0, grid.Rows());
  cols = std::clamp(cols, 0, grid.Cols());
  if (cols == 0) return 0;
  // The request waits for this count after the token's answer: a large grid is
  // counted in parts side by side. Rows whose thread could not start are
  // counted here.
  const int parts = int(std::clamp<int64_t>(int64_t(rows) * cols / kCellsCountedApart, 1, kMostCountParts));
  auto bound = [rows, parts](int k) { return int(int64_t(rows) * k / parts); };
  std::vector<std::future<uint64_t>> others;
  int started = 1;
  try {
    for (; started < parts; ++started)
      others.push_back(std::async(std::launch::async, RowsValueSize, std::cref(grid), bound(started),
                                  bound(started + 1), cols));
  } catch (const std::system_error&) {
  }
  uint64_t size = RowsValueSize(grid, 0, bound(1), cols) + RowsValueSize(grid, bound(started), rows, cols);
  for (std::future<uint64_t>& part : others) size += part.get();
  return size;
}

FormBody::FormBody(std::string bytes) : head_(std::move(bytes)) {}

FormBody::FormBody(std::string head, const CTextGrid& grid, int rows, int cols, std::string tail)
    : head_(std::move(head)),
      tail_(std::move(tail)),
      grid_(&grid),
      rows_(std::clamp(rows, 0, grid.Rows())),
      cols_(std::clamp(cols, 0, grid.Cols())) {
  if (cols_ == 0) rows_ = 0;
}

uint64_t FormBody::Size() {
  if (!size_) size_ = head_.size() + (grid_ ? FormValueSize(*grid_, rows_, cols_) : 0) + tail_.size();
  return *size_;
}

void FormBody::Rewind() {
  headAt_ = 0;
  tailAt_ = 0;
  cursor_ = Cursor{};
  spillAt_ = spillEnd_ = 0;
}

bool FormBody::Step(const CTextGrid::ConstRow& row, char*& o, char* const end) {
  Cursor& k = cursor_;
  const size_t room = size_t(end - o);
  const std::u16string_view cell = row[k.col].View();
  switch (k.stage) {
    case Stage::kOpen:
      if (room < kMaxMarkBytes) return false;
      k.quoted = NeedsQuotes(cell);
      if (k.quoted) o = PutByte(o, '"');
      k.at = 0;
      k.stage = Stage::kText;
      return true;
    case Stage::kText: {
      const std::u16string_view rest = cell.substr(k.at);
      if (rest.empty()) {
        k.stage = Stage::kClose;
        return true;
      }
      if (room < kMinTextRoom) return false;
      // At least two units fit, so a pair cut at the end goes whole with the next step.
      size_t take = std::min({rest.size(), room / kMaxBytesPerUnit, kUnitsPerStep});
      if (take < rest.size() && IsHigh(rest[take - 1]) && IsLow(rest[take])) --take;
      o = WriteEncoded(rest.substr(0, take), k.quoted, o);
      k.at += take;
      return true;
    }
    case Stage::kClose:
      if (room < kMaxMarkBytes) return false;
      if (k.quoted) o = PutByte(o, '"');
      k.stage = Stage::kSeparator;
      return true;
    case Stage::kSeparator:
      if (room < kMaxMarkBytes) return false;
      if (k.col < cols_ - 1) {
        o = PutByte(o, ',');
        ++k.col;
      } else {
        o = PutByte(PutByte(o, '\r'), '\n');
        ++k.row;
        k.col = 0;
      }
      k.stage = Stage::kOpen;
      return true;
  }
  return false;
}

char* FormBody::Encode(char* o, char* const end) {
  Cursor& k = cursor_;
  while (k.row < rows_) {
    const CTextGrid::ConstRow row = (*grid_)[k.row];
    if (k.stage == Stage::kOpen) {
      if (cols_ == 1 && row[0].View().empty()) {  // an empty line
        ++k.row;
        continue;
      }
      // Whole cells and their separators while the most they can give fits: no
      // steps (most cells, most of the time).
      int col = k.col;
      for (; col < cols_; ++col) {
        const std::u16string_view cell = row[col].View();
        if (size_t(end - o) < kMaxBytesPerUnit * cell.size() + kMaxCellMarkBytes) break;
        const bool quoted = NeedsQuotes(cell);
        if (quoted) o = PutByte(o, '"');
        o = WriteEncoded(cell, quoted, o);
        if (quoted) o = PutByte(o, '"');
        o = col < cols_ - 1 ? PutByte(o, ',') : PutByte(PutByte(o, '\r'), '\n');
      }
      if (col == cols_) {
        ++k.row;
        k.col = 0;
        continue;
      }
      k.col = col;
    }
    // The next cell does not fit whole: it goes in steps, as room allows.
    if (!Step(row, o, end)) return o;
  }
  return o;
}

size_t FormBody::Read(char* const out, size_t room) {
  char* o = out;
  char* const end = out + room;
  auto copy = [&o, end](std::string_view from, size_t& at) {
    const size_t n = std::min(from.size() - at, size_t(end - o));
    if (n == 0) return;  // out may be null with no room
    std::memcpy(o, from.data() + at, n);
    o += n;
    at += n;
  };
  copy(head_, headAt_);
  while (o < end && (spillAt_ < spillEnd_ || !ValueDone())) {
    if (spillAt_ < spillEnd_) {
      copy(std::string_view(spill_, spillEnd_), spillAt_);
      continue;
    }
    char* const written = Encode(o, end);
    if (written == o) {  // too little room for the next step: it goes through the spill
      spillAt_ = 0;
      spillEnd_ = size_t(Encode(spill_, spill_ + kSpill) - spill_);
    }
    o = written;
  }
  if (ValueDone() && spillAt_ == spillEnd_) copy(tail_, tailAt_);
  return size_t(o - out);
}
