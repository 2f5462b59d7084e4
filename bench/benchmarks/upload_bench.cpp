// The upload of a job: the grid as CSV text, and the data field of the form body
// read from the cells in the pieces the transfer asks for, beside a peer that
// encodes the same bytes whole into one buffer reserved once, and that peer's
// encoder alone (BM_LeanFormValue: into a buffer kept from run to run). The third argument
// is the grid: 0 the sales list, 1 the sales ledger.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_grid.h"
#include "webclient/form_body.h"

namespace {

void BM_CsvText(benchmark::State& state) {
  const int rows = int(state.range(0)), cols = int(state.range(1));
  CTextGrid grid(rows, GRID_COLS);
  FillSendGrid(grid, rows, cols);
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string csv = CsvText(grid, rows, cols);
    bytes = csv.size();
    benchmark::DoNotOptimize(csv.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_CsvText)->Args({3000, 20})->Args({3000, 256})->Unit(benchmark::kMillisecond);

void Fill(CTextGrid& grid, int rows, int cols, int64_t shape) {
  if (shape == 1) {
    FillLedgerGrid(grid, rows, cols);
  } else {
    FillSendGrid(grid, rows, cols);
  }
}

void BM_CsvFormValue(benchmark::State& state) {
  const int rows = int(state.range(0)), cols = int(state.range(1));
  CTextGrid grid(rows, GRID_COLS);
  Fill(grid, rows, cols, state.range(2));
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    ReadFormValue(grid, rows, cols, [&bytes](const char* data, size_t n) {
      benchmark::DoNotOptimize(data);
      bytes += n;
    });
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void BM_PeerFormValue(benchmark::State& state) {
  const int rows = int(state.range(0)), cols = int(state.range(1));
  CTextGrid grid(rows, GRID_COLS);
  Fill(grid, rows, cols, state.range(2));
  size_t bytes = 0;
  for (auto _ : state) {
    const PeerBody body = PeerCsvFormValue(grid, rows, cols);
    bytes = body.size;
    benchmark::DoNotOptimize(body.bytes.get());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
// The count of the value's length, which the program makes beside the token
// request, before the transfer.
void BM_FormValueSize(benchmark::State& state) {
  const int rows = int(state.range(0)), cols = int(state.range(1));
  CTextGrid grid(rows, GRID_COLS);
  Fill(grid, rows, cols, state.range(2));
  for (auto _ : state) benchmark::DoNotOptimize(FormValueSize(grid, rows, cols));
}
BENCHMARK(BM_FormValueSize)->Args({3000, 256, 0})->Args({3000, 256, 1})->Unit(benchmark::kMillisecond);

// The lean encoder alone: into one buffer kept from run to run, so that no run
// pays for fresh pages.
void BM_LeanFormValue(benchmark::State& state) {
  const int rows = int(state.range(0)), cols = int(state.range(1));
  CTextGrid grid(rows, GRID_COLS);
  Fill(grid, rows, cols, state.range(2));
  const std::unique_ptr<char[]> buffer(new char[PeerBound(grid, rows, cols)]);
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = PeerEncode(grid, rows, cols, buffer.get());
    benchmark::DoNotOptimize(buffer.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
// The plain one-pass loop into a 1 MiB piece kept from run to run, handed over
// when the next cell may not fit: the program's way of writing, with the loop
// one would write in C.
void BM_PlainFormValue(benchmark::State& state) {
  const int rows = int(state.range(0)), cols = int(state.range(1));
  CTextGrid grid(rows, GRID_COLS);
  Fill(grid, rows, cols, state.range(2));
  static char piece[1024 * 1024];
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    PeerEncodePieces(grid, rows, cols, piece, sizeof piece, [&bytes](const char* data, size_t n) {
      benchmark::DoNotOptimize(data);
      bytes += n;
    });
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_PlainFormValue)
    ->Args({300, 256, 0})->Args({3000, 20, 0})->Args({3000, 256, 0})->Args({3000, 256, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_CsvFormValue)
    ->Args({300, 256, 0})->Args({3000, 20, 0})->Args({3000, 256, 0})->Args({3000, 256, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerFormValue)
    ->Args({300, 256, 0})->Args({3000, 20, 0})->Args({3000, 256, 0})->Args({3000, 256, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_LeanFormValue)
    ->Args({300, 256, 0})->Args({3000, 20, 0})->Args({3000, 256, 0})->Args({3000, 256, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
