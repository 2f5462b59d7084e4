// The upload of a job: the grid as CSV text, and the data field of the form body
// built from the cells in one pass, beside the plain one-pass encoder of the
// same bytes.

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

template <void (*Build)(const CTextGrid&, int, int, std::string&)>
void FormValue(benchmark::State& state) {
  const int rows = int(state.range(0)), cols = int(state.range(1));
  CTextGrid grid(rows, GRID_COLS);
  FillSendGrid(grid, rows, cols);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string body;
    Build(grid, rows, cols, body);
    bytes = body.size();
    benchmark::DoNotOptimize(body.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void BM_CsvFormValue(benchmark::State& state) { FormValue<AppendCsvFormValue>(state); }
void BM_PlainFormValue(benchmark::State& state) { FormValue<PlainCsvFormValue>(state); }
BENCHMARK(BM_CsvFormValue)->Args({300, 256})->Args({3000, 20})->Args({3000, 256})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFormValue)->Args({300, 256})->Args({3000, 20})->Args({3000, 256})->Unit(benchmark::kMillisecond);

}  // namespace
