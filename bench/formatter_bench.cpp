// What a formatter costs to make, use once and destroy, beside the other
// ways to get 128 bytes of scratch for one text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory_resource>

#include "qxfmt/qxfmt.h"

namespace {

void BM_Formatter_ConstructDestroy(benchmark::State& state) {
  for (auto _ : state) {
    // The object is built and destroyed inside the timed loop, so each iteration pays for both and
    // nothing carries over.
    CQXDataFormat format;
    // Handing the address to the optimiser keeps an otherwise unused object from being dropped.
    benchmark::DoNotOptimize(&format);
  }
}
BENCHMARK(BM_Formatter_ConstructDestroy)->Name("Formatter.ConstructDestroy/qxfmt");

void BM_Formatter_ConstructOneCallDestroy(benchmark::State& state) {
  double value = 1234.5678;
  for (auto _ : state) {
    CQXDataFormat format;
    benchmark::DoNotOptimize(format.FormatDecimal(value));
  }
}
BENCHMARK(BM_Formatter_ConstructOneCallDestroy)->Name("Formatter.ConstructOneCallDestroy/qxfmt");

void BM_Formatter_CallAndResetEvery1000(benchmark::State& state) {
  CQXDataFormat format;
  double value = 1234.5678;
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format.FormatDecimal(value));
    // One Reset per 1000 calls, timed with them, so the row shows the average cost per call of a
    // long-lived formatter.
    if (++n == 1000) {
      format.Reset();
      n = 0;
    }
  }
}
BENCHMARK(BM_Formatter_CallAndResetEvery1000)->Name("Formatter.CallWithResetEvery1000/qxfmt");

void BM_Peer_MallocFree128(benchmark::State& state) {
  for (auto _ : state) {
    void* p = std::malloc(128);
    benchmark::DoNotOptimize(p);
    std::free(p);
  }
}
BENCHMARK(BM_Peer_MallocFree128)->Name("Formatter.ConstructOneCallDestroy/malloc_free_128");

void BM_Peer_PmrMonotonicConstructAllocateDestroy(benchmark::State& state) {
  for (auto _ : state) {
    // Built without a buffer of its own, so the 128 bytes come from the default resource upstream
    // and go back when arena is destroyed at the end of the iteration.
    std::pmr::monotonic_buffer_resource arena;
    benchmark::DoNotOptimize(arena.allocate(128, alignof(char16_t)));
  }
}
BENCHMARK(BM_Peer_PmrMonotonicConstructAllocateDestroy)
    ->Name("Formatter.ConstructOneCallDestroy/pmr_monotonic");

}  // namespace
