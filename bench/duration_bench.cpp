// Durations in words beside the same texts written by hand with {fmt}
// (fmt::format_to into a memory buffer: what a {fmt} user writes for them),
// and parse_duration beside Go's own time.ParseDuration, timed by
// `go test -bench` on the same texts (bench/go/duration/) where Go is
// present.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "qxfmt/text/duration.h"
#ifdef QXFMT_BENCH_HAVE_FMT
#include <fmt/format.h>
#endif

namespace {

using std::chrono::nanoseconds;

// Lengths as a monitor shows them (round trips, timeouts, uptimes), in a
// cycle of 16 as the clock cases take theirs; and 1024 lengths of every
// size (log-uniform magnitudes of either sign), where no branch on the
// length's size is predictable: the worst case of every writer.
constexpr std::int64_t kTypical[] = {
    300'000'000,
    1'500'000'000,
    90'000'000'000,
    3'723'500'000'000,
    42'000'000,
    250'000,
    1'500,
    259'380'000'000'000,
    300'000'000'000,
    10'000'000'000,
    999,
    7'200'000'000'000,
    -1'000'000'000,
    245'001'000'000,
    129'600'000'000'000,
    86'400'000'000'000,
};

// The vector is built on the first call and then shared by reference, so no case pays for it
// inside its loop. Its 16 entries are a power of two, as the index masks in WriteForm and FmtForm
// require.
const std::vector<std::int64_t>& Typical() {
  static const std::vector<std::int64_t> lengths(std::begin(kTypical), std::end(kTypical));
  return lengths;
}

const std::vector<std::int64_t>& Mixed() {
  static const std::vector<std::int64_t> lengths = [] {
    std::mt19937_64 random(23);
    std::vector<std::int64_t> out;
    for (int i = 0; i < 1024; ++i) {
      // The shift of 16 to 63 leaves between 48 bits and a single one, so lengths run from 0 or 1
      // ns to about 3.3 days. Each size in bits is about as likely as the next.
      const std::uint64_t bits = random() >> (16 + random() % 48);
      // Every fourth length is negated. The subtraction is done unsigned and wraps, and the cast
      // then reads it as negative: 5 becomes 2^64 - 5, which is -5.
      out.push_back(static_cast<std::int64_t>(i % 4 == 0 ? 0 - bits : bits));
    }
    return out;
  }();
  return lengths;
}

// The timed loop and the peer check both build their value here, so the text that is verified is
// the text that is timed.
qxfmt::duration Form(std::int64_t ns, qxfmt::duration_style style) {
  return qxfmt::duration(nanoseconds(ns)).style(style);
}

void WriteForm(benchmark::State& state, qxfmt::duration_style style,
               const std::vector<std::int64_t>& lengths) {
  // The mask visits every length only because both vectors have such a size, 16 or 1024. A new set
  // of lengths must keep to that.
  const std::size_t mask = lengths.size() - 1;  // a power of two
  char buffer[qxfmt::max_length<qxfmt::duration>];
  std::size_t i = 0;
  for (auto _ : state) {
    const auto written =
        qxfmt::write(buffer, buffer + sizeof buffer, Form(lengths[i++ & mask], style));
    benchmark::DoNotOptimize(written.ptr);
    benchmark::ClobberMemory();
  }
}

// Each form's cases: "Duration.Go" (typical lengths) and "Duration.GoMixed".
#define QXFMT_DURATION_CASES(Function, impl)                                         \
  BENCHMARK_CAPTURE(Function, go, qxfmt::duration_style::go, Typical())              \
      ->Name("Duration.Go/" impl);                                                   \
  BENCHMARK_CAPTURE(Function, words, qxfmt::duration_style::words, Typical())        \
      ->Name("Duration.Words/" impl);                                                \
  BENCHMARK_CAPTURE(Function, long, qxfmt::duration_style::long_form, Typical())     \
      ->Name("Duration.Long/" impl);                                                 \
  BENCHMARK_CAPTURE(Function, iso, qxfmt::duration_style::iso8601, Typical())        \
      ->Name("Duration.Iso8601/" impl);                                              \
  BENCHMARK_CAPTURE(Function, go_mixed, qxfmt::duration_style::go, Mixed())          \
      ->Name("Duration.GoMixed/" impl);                                              \
  BENCHMARK_CAPTURE(Function, words_mixed, qxfmt::duration_style::words, Mixed())    \
      ->Name("Duration.WordsMixed/" impl);                                           \
  BENCHMARK_CAPTURE(Function, long_mixed, qxfmt::duration_style::long_form, Mixed()) \
      ->Name("Duration.LongMixed/" impl);                                            \
  BENCHMARK_CAPTURE(Function, iso_mixed, qxfmt::duration_style::iso8601, Mixed())    \
      ->Name("Duration.Iso8601Mixed/" impl)

// Registers eight cases, four styles on each of the two sets of lengths. The second argument is
// pasted onto the case names, so it must be a string literal.
QXFMT_DURATION_CASES(WriteForm, "qxfmt");

#ifdef QXFMT_BENCH_HAVE_FMT

// The hand formatters: sign and magnitude, then the fields with format_to.
struct Split {
  bool negative;
  std::uint64_t seconds;
  // The part below one second, always less than 1000000000; the formatters rely on that to split
  // it into milliseconds and smaller without another reduction.
  std::uint32_t nanos;
};

Split SplitLength(std::int64_t ns) {
  // Negating in unsigned arithmetic also covers the most negative length, whose magnitude of 2^63
  // no signed 64-bit value can hold. For -1500000000 the result is negative, 1 second and
  // 500000000 nanoseconds.
  const std::uint64_t m =
      ns < 0 ? 0 - static_cast<std::uint64_t>(ns) : static_cast<std::uint64_t>(ns);
  return {ns < 0, m / 1000000000, static_cast<std::uint32_t>(m % 1000000000)};
}

// ".5" of 500000000 at 9 digits, as a hand formatter trims it.
void AppendTrimmedFraction(fmt::memory_buffer& out, std::uint32_t fraction, int digits) {
  // Zero has to leave here: it is divisible by ten forever, and the loop below would not end.
  if (fraction == 0) return;
  // Each zero cut from the right also takes one off the width, so the zeros on the left survive:
  // 45000000 at 9 digits becomes 45 at 3 digits and prints ".045". The fraction must be below 10
  // to the power of `digits`.
  while (fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  fmt::format_to(std::back_inserter(out), ".{:0{}}", fraction, digits);
}

void FmtGo(fmt::memory_buffer& out, std::int64_t ns) {
  const Split v = SplitLength(ns);
  // The iterator only refers to `out`, so it can be used again after AppendTrimmedFraction has
  // appended through one of its own, and the pieces stay in order.
  auto it = std::back_inserter(out);
  if (ns == 0) {
    fmt::format_to(it, "0s");
    return;
  }
  if (v.negative) fmt::format_to(it, "-");
  if (v.seconds == 0) {
    // Below one second the largest unit that gives a nonzero whole part is used, with the rest as
    // its fraction: 1500 ns is 1 with 500 left over at 3 digits, so "1.5µs".
    if (v.nanos < 1000) {
      fmt::format_to(it, "{}ns", v.nanos);
    } else if (v.nanos < 1000000) {
      fmt::format_to(it, "{}", v.nanos / 1000);
      AppendTrimmedFraction(out, v.nanos % 1000, 3);
      fmt::format_to(it, "µs");
    } else {
      fmt::format_to(it, "{}", v.nanos / 1000000);
      AppendTrimmedFraction(out, v.nanos % 1000000, 6);
      fmt::format_to(it, "ms");
    }
    return;
  }
  // Hours are not split into days, and once a unit is shown the smaller ones follow even when
  // zero: 259380 seconds print as "72h3m0s".
  const std::uint64_t h = v.seconds / 3600, m = v.seconds / 60 % 60, s = v.seconds % 60;
  if (h != 0) {
    fmt::format_to(it, "{}h{}m{}", h, m, s);
  } else if (m != 0) {
    fmt::format_to(it, "{}m{}", m, s);
  } else {
    fmt::format_to(it, "{}", s);
  }
  AppendTrimmedFraction(out, v.nanos, 9);
  fmt::format_to(it, "s");
}

void FmtWords(fmt::memory_buffer& out, std::int64_t ns, bool spelled) {
  static constexpr const char* kShort[] = {"d", "h", "m", "s", "ms", "us", "ns"};
  static constexpr const char* kLong[] = {"day",         "hour",        "minute",    "second",
                                          "millisecond", "microsecond", "nanosecond"};
  const Split v = SplitLength(ns);
  auto it = std::back_inserter(out);
  if (ns == 0) {
    fmt::format_to(it, "{}", spelled ? "0 seconds" : "0s");
    return;
  }
  // Days take no remainder because they are the largest unit, and milliseconds need none because
  // nanos is below one second. Zero counts are skipped in the loop, so 259380 seconds give "3d
  // 3m".
  const std::uint64_t counts[] = {v.seconds / 86400, v.seconds / 3600 % 24, v.seconds / 60 % 60,
                                  v.seconds % 60,    v.nanos / 1000000,     v.nanos / 1000 % 1000,
                                  v.nanos % 1000};
  // Holds what goes before the next field: the sign at first, then a space. The sign is thus
  // written once, before the first nonzero field, and one exists because zero has returned above.
  const char* blank = v.negative ? "-" : "";
  for (int i = 0; i < 7; ++i) {
    if (counts[i] == 0) continue;
    if (spelled) {
      fmt::format_to(it, "{}{} {}{}", blank, counts[i], kLong[i], counts[i] == 1 ? "" : "s");
    } else {
      fmt::format_to(it, "{}{}{}", blank, counts[i], kShort[i]);
    }
    blank = " ";
  }
}

void FmtIso(fmt::memory_buffer& out, std::int64_t ns) {
  const Split v = SplitLength(ns);
  auto it = std::back_inserter(out);
  const std::uint64_t days = v.seconds / 86400, rest = v.seconds % 86400;
  fmt::format_to(it, "{}P", v.negative ? "-" : "");
  if (days != 0) fmt::format_to(it, "{}D", days);
  // A whole number of days ends here, as "P1D", since a "T" must have a time field after it. Zero
  // has no days and goes on to become "PT0S".
  if (rest == 0 && v.nanos == 0 && days != 0) return;
  fmt::format_to(it, "T");
  if (rest >= 3600) fmt::format_to(it, "{}H", rest / 3600);
  if (rest / 60 % 60 != 0) fmt::format_to(it, "{}M", rest / 60 % 60);
  // Seconds are written when they or the fraction are nonzero, so 300 ms is "PT0.3S", and also for
  // a length of zero, which needs one field. A day and a half has neither and ends as "P1DT12H".
  if (rest % 60 != 0 || v.nanos != 0 || (days == 0 && rest == 0)) {
    fmt::format_to(it, "{}", rest % 60);
    AppendTrimmedFraction(out, v.nanos, 9);
    fmt::format_to(it, "S");
  }
}

void Fmt(fmt::memory_buffer& out, std::int64_t ns, qxfmt::duration_style style) {
  switch (style) {
    case qxfmt::duration_style::go:
      return FmtGo(out, ns);
    case qxfmt::duration_style::words:
      return FmtWords(out, ns, false);
    case qxfmt::duration_style::long_form:
      return FmtWords(out, ns, true);
    case qxfmt::duration_style::iso8601:
      return FmtIso(out, ns);
  }
}

void FmtForm(benchmark::State& state, qxfmt::duration_style style,
             const std::vector<std::int64_t>& lengths) {
  const std::size_t mask = lengths.size() - 1;
  fmt::memory_buffer out;
  // Each length is compared once before timing, in the same style the loop will use. The buffer
  // has no terminator, so the comparison goes by its size.
  for (std::int64_t ns : lengths) {
    out.clear();
    Fmt(out, ns, style);
    const std::string ours = qxfmt::to_string(Form(ns, style));
    if (std::string_view(out.data(), out.size()) != ours) {
      state.SkipWithError(("peer text differs: qxfmt \"" + ours + "\" peer \"" +
                           std::string(out.data(), out.size()) + "\"")
                              .c_str());
      return;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    // Without this the texts would pile up in the buffer. Clearing keeps the storage, so the loop
    // does not allocate for each text.
    out.clear();
    Fmt(out, lengths[i++ & mask], style);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

QXFMT_DURATION_CASES(FmtForm, "fmt");

#endif  // QXFMT_BENCH_HAVE_FMT

// --- Reading: the texts of bench/go/duration/texts.txt ---------------------

const std::vector<std::string>& GoTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    std::ifstream in(QXFMT_BENCH_GO_DIR "/duration/texts.txt");
    // Texts are separated by white space, so none may contain a blank. A file that cannot be
    // opened gives an empty list, which Parse reports.
    for (std::string text; in >> text;) out.push_back(text);
    return out;
  }();
  return texts;
}

void Parse(benchmark::State& state, qxfmt::duration_syntax syntax) {
  const auto& texts = GoTexts();
  // Besides reporting the missing file, this keeps the remainder in the loop from dividing by
  // zero.
  if (texts.empty()) {
    state.SkipWithError("bench/go/duration/texts.txt not found");
    return;
  }
  // The views are made before timing so that the loop measures parsing alone. They point into the
  // static strings of GoTexts, which outlive them.
  std::vector<std::string_view> views(texts.begin(), texts.end());
  std::size_t i = 0;
  for (auto _ : state) {
    const auto read = qxfmt::parse_duration(views[i++ % views.size()], syntax);
    benchmark::DoNotOptimize(read);
  }
}

void BM_ParseGo(benchmark::State& s) { Parse(s, qxfmt::duration_syntax::go); }
void BM_ParseAny(benchmark::State& s) { Parse(s, qxfmt::duration_syntax::any); }
BENCHMARK(BM_ParseGo)->Name("Duration.ParseGo/qxfmt");
// The default syntax on Go's texts (not compared: Go reads only its own).
BENCHMARK(BM_ParseAny)->Name("Duration.ParseGoAny/qxfmt");

// Go's ns/op from `go test -bench` (the best of three), 0 when Go is
// missing or the run failed.
double GoNanosecondsPerText() {
  const std::string go = QXFMT_BENCH_GO;
  if (go.empty()) return 0;
  const std::string work = QXFMT_BENCH_GO_WORK;
  // The caches go to the work directory, GOPROXY=off forbids downloads, and the empty GOFLAGS
  // keeps the user's own flags out. The pattern '^$' matches no test, so only the benchmark runs.
  // The paths stand in single quotes and must not contain one.
  const std::string command = "cd '" QXFMT_BENCH_GO_DIR "/duration' && GOCACHE='" + work +
                              "/cache' GOPATH='" + work + "/path' GOPROXY=off GOFLAGS= '" + go +
                              "' test -run '^$' -bench ParseDuration -count 3 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return 0;
  double best = 0;
  char line[256];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    // "BenchmarkParseDuration-15   33206194   34.23 ns/op"
    const std::string_view text(line);
    const std::size_t unit = text.find(" ns/op");
    // Skips everything but result lines. The required prefix also ensures that `unit` is not 0, so
    // `unit - 1` below cannot wrap around.
    if (text.rfind("BenchmarkParseDuration", 0) != 0 || unit == std::string_view::npos) continue;
    // The number lies between the last blank before the unit and the unit itself, "34.23" in the
    // line above.
    const std::size_t start = text.find_last_of(" \t", unit - 1) + 1;
    const double ns = std::strtod(std::string(text.substr(start, unit - start)).c_str(), nullptr);
    if (ns > 0 && (best == 0 || ns < best)) best = ns;
  }
  // A failing exit status discards the figures already read, so a run that broke off halfway
  // counts as no result.
  return pclose(pipe) == 0 ? best : 0;
}

void BM_ParseGoItself(benchmark::State& state) {
  // Static, because the framework may call this function several times and each call would
  // otherwise run the whole Go benchmark again.
  static const double ns = GoNanosecondsPerText();
  if (ns <= 0) {
    state.SkipWithError("Go is missing, or go test -bench failed");
    return;
  }
  // Nothing is measured here: each iteration reports Go's own figure in seconds, 34.23 ns as
  // 3.423e-8, so the average is that figure. It counts only because the registration asks for
  // manual time; otherwise the row would show the cost of this loop.
  for (auto _ : state) state.SetIterationTime(ns * 1e-9);
}
BENCHMARK(BM_ParseGoItself)->Name("Duration.ParseGo/go_ParseDuration")->UseManualTime();

}  // namespace
