// Shared by the benchmarks. Cases are named "Family.Case/impl", where impl
// is "qxfmt" or the peer's name (snprintf, to_chars, fmt, inet_ntop, ...),
// so that bench/report can put each case's rows side by side. Every peer
// produces the same UTF-16 text as the member it is measured against, and
// is checked once against it before it is timed. A reference that writes no
// text (the cost every implementation pays, such as localtime_r alone) has
// an impl name ending in "_floor": the report shows it but compares with
// the peers only.
#ifndef QXFMT_BENCH_BENCH_SUPPORT_H_
#define QXFMT_BENCH_BENCH_SUPPORT_H_

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace qxfmt::bench {

// Widens n bytes of ASCII into out (no terminator); returns n.
inline std::size_t WidenAscii(const char* text, std::size_t n, char16_t* out) {
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(text[i]);
  return n;
}

inline std::string Narrow(const char16_t* text) {
  std::string out;
  for (; *text != 0; ++text) out += static_cast<char>(*text);
  return out;
}

// Marks the case as failed when the peer's text differs from qxfmt's.
// Returns true when they agree.
inline bool VerifySameText(benchmark::State& state, const char16_t* ours, const char16_t* peer) {
  const std::u16string a(ours), b(peer);
  if (a == b) return true;
  state.SkipWithError(
      ("peer text differs: qxfmt \"" + Narrow(ours) + "\" peer \"" + Narrow(peer) + "\"").c_str());
  return false;
}

}  // namespace qxfmt::bench

#endif  // QXFMT_BENCH_BENCH_SUPPORT_H_
