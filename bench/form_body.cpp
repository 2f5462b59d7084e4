// Builds the data field of the document request from a filled grid, the
// program's way (read in the 1 MiB pieces libcurl asks for, never held whole) or
// with the peer that encodes it whole into one buffer reserved once (peer), or
// with the same plain loop writing 1 MiB pieces as the program does (plain), so
// that they can be timed as whole processes side by side.
// Usage: form_body program|peer|plain|fill ROWS COLS [REPEAT] [ledger]
//   fill only fills the grid (what both others spend besides the body); ledger
//   fills it with the sales ledger rather than the sales list.
// Prints the body's length and a checksum (the same for program and peer), then
// the peak memory of the process in kB.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bench_grid.h"
#include "webclient/form_body.h"

namespace {

// Sums every 4093rd byte of a body handed over in pieces.
struct Checksum {
  size_t length = 0;
  unsigned long long sum = 0;
  void Add(const char* data, size_t n) {
    constexpr size_t kStride = 4093;
    for (size_t k = (kStride - length % kStride) % kStride; k < n; k += kStride)
      sum = sum * 31 + static_cast<unsigned char>(data[k]);
    length += n;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: form_body program|peer|plain|fill ROWS COLS [REPEAT] [ledger]\n");
    return 2;
  }
  const std::string mode = argv[1];
  const int rows = std::atoi(argv[2]);
  const int cols = std::atoi(argv[3]);
  const int repeat = argc > 4 ? std::atoi(argv[4]) : 1;
  const bool ledger = argc > 5 && std::strcmp(argv[5], "ledger") == 0;
  if ((mode != "program" && mode != "peer" && mode != "plain" && mode != "fill") || rows <= 0 || cols <= 0 || repeat <= 0) {
    std::fprintf(stderr, "usage: form_body program|peer|plain|fill ROWS COLS [REPEAT] [ledger]\n");
    return 2;
  }
  CTextGrid grid(rows, GRID_COLS);
  if (ledger) {
    FillLedgerGrid(grid, rows, cols);
  } else {
    FillSendGrid(grid, rows, cols);
  }
  Checksum check;
  for (int i = 0; i < repeat && mode != "fill"; ++i) {
    check = Checksum{};
    if (mode == "program") {
      ReadFormValue(grid, rows, cols, [&check](const char* data, size_t n) { check.Add(data, n); });
    } else if (mode == "plain") {
      static char piece[1024 * 1024];
      PeerEncodePieces(grid, rows, cols, piece, sizeof piece, [&check](const char* data, size_t n) { check.Add(data, n); });
    } else {
      const PeerBody body = PeerCsvFormValue(grid, rows, cols);
      check.Add(body.bytes.get(), body.size);
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s %dx%d: %zu bytes, checksum %llx\npeak memory %ld kB\n", mode.c_str(), rows, cols, check.length,
              check.sum, usage.ru_maxrss);
  std::fflush(stdout);
  _exit(0);  // the grid is not freed cell by cell
}
