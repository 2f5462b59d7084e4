// Builds the data field of the document request from a filled grid, the
// program's way or with the plain one-pass encoder it is measured against, so
// that the two can be timed as whole processes side by side.
// Usage: form_body program|plain|fill ROWS COLS [REPEAT]
//   fill only fills the grid (what both others spend besides the body).
// Prints the body's length and a checksum (the same for program and plain), then
// the peak memory of the process in kB.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bench_grid.h"
#include "webclient/form_body.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: form_body program|plain|fill ROWS COLS [REPEAT]\n");
    return 2;
  }
  const std::string mode = argv[1];
  const int rows = std::atoi(argv[2]);
  const int cols = std::atoi(argv[3]);
  const int repeat = argc > 4 ? std::atoi(argv[4]) : 1;
  if ((mode != "program" && mode != "plain" && mode != "fill") || rows <= 0 || cols <= 0 || repeat <= 0) {
    std::fprintf(stderr, "usage: form_body program|plain|fill ROWS COLS [REPEAT]\n");
    return 2;
  }
  CTextGrid grid(rows, GRID_COLS);
  FillSendGrid(grid, rows, cols);
  size_t length = 0;
  unsigned long long sum = 0;
  for (int i = 0; i < repeat && mode != "fill"; ++i) {
    std::string body;
    if (mode == "program") {
      AppendCsvFormValue(grid, rows, cols, body);
    } else {
      PlainCsvFormValue(grid, rows, cols, body);
    }
    length = body.size();
    sum = 0;
    for (size_t k = 0; k < body.size(); k += 4093) sum = sum * 31 + static_cast<unsigned char>(body[k]);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s %dx%d: %zu bytes, checksum %llx\npeak memory %ld kB\n", mode.c_str(), rows, cols, length, sum,
              usage.ru_maxrss);
  std::fflush(stdout);
  _exit(0);  // the grid is not freed cell by cell
}
