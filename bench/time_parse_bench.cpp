// Reading RFC 3339 texts beside strptime + timegm (the C library's way,
// with the fraction and the offset read by hand around it) and Python's
// datetime.fromisoformat called from Python, per text. Both peers must read
// the same instants before they are timed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <string>
#include <string_view>

#include "qxfmt/text/rfc3339.h"

namespace {

// The forms a log reader meets: UTC and offsets, at every resolution; a
// power of two of texts, stepped through with a mask.
const char* const kTexts[] = {
    "2020-06-01T12:04:05Z",
    "2020-06-01T14:04:05.000042+02:00",
    "1996-12-19T16:39:57-08:00",
    "1985-04-12T23:20:50.52Z",
    "2024-02-29T23:59:59.123456789+05:45",
    "2031-11-07T01:30:00.250-03:30",
    "2020-06-01 12:04:05.000001Z",
    "1970-01-01T00:00:00.000000000+00:00",
};
static_assert(std::size(kTexts) == 8);

// strptime's fields, then the fraction by hand, then strptime's "%z".
bool PeerStrptime(const char* text, std::int64_t& ns) {
  std::tm fields{};
  const char* rest = strptime(text, "%Y-%m-%dT%H:%M:%S", &fields);
  if (rest == nullptr) rest = strptime(text, "%Y-%m-%d %H:%M:%S", &fields);
  if (rest == nullptr) return false;
  std::int64_t fraction = 0;
  std::int64_t scale = 1000000000;
  if (*rest == '.') {
    for (++rest; *rest >= '0' && *rest <= '9'; ++rest) {
      scale /= 10;
      fraction += (*rest - '0') * scale;
    }
  }
  std::tm zone{};
  if (strptime(rest, "%z", &zone) == nullptr) return false;
  ns = (static_cast<std::int64_t>(timegm(&fields)) - zone.tm_gmtoff) * 1000000000 + fraction;
  return true;
}

bool SameInstants(benchmark::State& state) {
  for (const char* text : kTexts) {
    std::int64_t peer = 0;
    const auto ours = qxfmt::parse_rfc3339(text);
    if (!ours || !PeerStrptime(text, peer) || ours->time_since_epoch().count() != peer) {
      state.SkipWithError((std::string("readers differ on ") + text).c_str());
      return false;
    }
  }
  return true;
}

void BM_Parse_Qxfmt(benchmark::State& state) {
  if (!SameInstants(state)) return;
  std::string_view texts[8];
  for (std::size_t i = 0; i < 8; ++i) texts[i] = kTexts[i];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qxfmt::parse_rfc3339(texts[i++ & 7]));
  }
}
BENCHMARK(BM_Parse_Qxfmt)->Name("Time.ParseRfc3339/qxfmt");

void BM_Parse_Strptime(benchmark::State& state) {
  if (!SameInstants(state)) return;
  std::size_t i = 0;
  for (auto _ : state) {
    std::int64_t ns = 0;
    benchmark::DoNotOptimize(PeerStrptime(kTexts[i++ & 7], ns));
    benchmark::DoNotOptimize(ns);
  }
}
BENCHMARK(BM_Parse_Strptime)->Name("Time.ParseRfc3339/strptime_timegm");

// Nanoseconds per text of fromisoformat over the same texts, timed by
// Python itself (best of five runs); 0 when Python cannot read them all
// to the same instants (to the microsecond, which is all it keeps).
double PythonNanosecondsPerText() {
  if (access("/usr/bin/python3", X_OK) != 0) return 0;
  std::string command =
      "/usr/bin/python3 -c '\n"
      "import sys, timeit\n"
      "from datetime import datetime, timezone\n"
      "texts = sys.argv[1:]\n"
      "epoch = datetime(1970, 1, 1, tzinfo=timezone.utc)\n"
      "for t in texts:\n"
      "    d = datetime.fromisoformat(t) - epoch\n"
      "    print((d.days * 86400 + d.seconds) * 1000000 + d.microseconds)\n"
      "f = datetime.fromisoformat\n"
      "n = 20000\n"
      "best = min(timeit.repeat(lambda: [f(t) for t in texts], number=n, repeat=5))\n"
      "print(best / n / len(texts) * 1e9)\n"
      "'";
  for (const char* text : kTexts) command += std::string(" '") + text + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return 0;
  bool same = true;
  double ns = 0;
  char line[64];
  for (std::size_t i = 0; i <= std::size(kTexts); ++i) {
    if (std::fgets(line, sizeof line, pipe) == nullptr) {
      same = false;
      break;
    }
    if (i == std::size(kTexts)) {
      ns = std::strtod(line, nullptr);
      break;
    }
    const auto ours = qxfmt::parse_rfc3339(kTexts[i]);
    const std::int64_t micros =
        ours ? std::chrono::floor<std::chrono::microseconds>(*ours).time_since_epoch().count() : -1;
    if (std::strtoll(line, nullptr, 10) != micros) same = false;
  }
  if (pclose(pipe) != 0) same = false;
  return same ? ns : 0;
}

// Python's own time per text, reported as this case's time (manual time:
// the loop itself does nothing).
void BM_Parse_Python(benchmark::State& state) {
  static const double ns = PythonNanosecondsPerText();
  if (ns <= 0) {
    state.SkipWithError("no /usr/bin/python3, or its readings differ");
    return;
  }
  for (auto _ : state) state.SetIterationTime(ns * 1e-9);
}
BENCHMARK(BM_Parse_Python)->Name("Time.ParseRfc3339/python_fromisoformat")->UseManualTime();

}  // namespace
