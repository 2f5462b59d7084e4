// The upload of a job: the grid as CSV text, and the data field of the form body
// read from the cells in the pieces the transfer asks for, beside a peer that
// encodes the same bytes whole into one buffer reserved once.

#include <benchmark/benchmark.h>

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

void BM_CsvFormValue(benchmark::State& state) {
  const int rows = int(state.range(0)), cols = int(state.range(1));
  CTextGrid grid(rows, GRID_COLS);
  FillSendGrid(grid, rows, cols);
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
  FillSendGrid(grid, rows, cols);
  size_t bytes = 0;
  for (auto _ : state) {
    const PeerBody body = PeerCsvFormValue(grid, rows, cols);
    bytes = body.size;
    benchmark::DoNotOptimize(body.bytes.get());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_CsvFormValue)->Args({300, 256})->Args({3000, 20})->Args({3000, 256})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerFormValue)->Args({300, 256})->Args({3000, 20})->Args({3000, 256})->Unit(benchmark::kMillisecond);

}  // namespace
