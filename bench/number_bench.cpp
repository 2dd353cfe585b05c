// Integers, decimals, percentages and bit strings beside the peers a user
// would otherwise write: snprintf or std::to_chars plus a hand grouping
// pass, and {fmt} with a "," grouping locale. Every peer writes the same
// UTF-16 text as qxfmt, checked once before timing.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>

#include "bench_support.h"
#include "qxfmt/qxfmt.h"
#include "qxfmt/text.h"

#ifdef QXFMT_BENCH_HAVE_FMT
#include <fmt/format.h>

#include <locale>

#include "qxfmt/fmt.h"
#endif

namespace {

using qxfmt::bench::VerifySameText;
using qxfmt::bench::WidenAscii;

// The peers' hand pass: widen an ASCII number text and group its integer
// part with ",".
std::size_t WidenGrouped(const char* text, std::size_t n, char16_t* out) {
  // Two positions: i reads the ASCII text, o writes. For -1234567.89 the sign is copied, end stops
  // at the point, and commas follow the 1 and the 4, giving -1,234,567.89. Decimals, and whatever
  // else follows the integer digits, are copied ungrouped. No terminator is written; the length is
  // returned.
  std::size_t i = 0, o = 0;
  if (n > 0 && text[0] == '-') out[o++] = u'-', ++i;
  std::size_t end = i;
  while (end < n && text[end] >= '0' && text[end] <= '9') ++end;
  for (std::size_t k = i; k < end; ++k) {
    out[o++] = static_cast<unsigned char>(text[k]);
    // Integer digits still to come after this one. A comma follows when they form whole groups of
    // three; the test for zero keeps one from trailing the last digit.
    const std::size_t after = end - 1 - k;
    if (after > 0 && after % 3 == 0) out[o++] = u',';
  }
  for (std::size_t k = end; k < n; ++k) out[o++] = static_cast<unsigned char>(text[k]);
  return o;
}

// Runs `call` with a formatter that is reset every 1000 texts, as a caller
// formatting a table would.
template <class Call>
void RunQxfmt(benchmark::State& state, Call call) {
  CQXDataFormat format;
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(call(format));
    // Reset is timed with the calls, so its cost is spread over 1000 of them. Setting the counter
    // back avoids a division in each iteration.
    if (++n == 1000) {
      format.Reset();
      n = 0;
    }
  }
}

// Runs a peer that writes into a UTF-16 buffer and returns its length,
// after checking its text once against `expected`.
template <class Peer>
void RunPeer(benchmark::State& state, const char16_t* expected, Peer peer) {
  // Must hold the longest text of the cases plus the zero stored below. peer returns a length and
  // writes no terminator itself, so the zero goes at that index before the texts are compared.
  char16_t out[160];
  out[peer(out)] = 0;
  if (!VerifySameText(state, expected, out)) return;
  for (auto _ : state) {
    // The returned length is used and memory is treated as changed, so neither the conversion nor
    // its stores can be left out.
    benchmark::DoNotOptimize(peer(out));
    benchmark::ClobberMemory();
  }
}

// The text qxfmt gives, kept for the peers' check.
template <class Call>
std::u16string Expected(Call call) {
  CQXDataFormat format;
  // The conversion to std::u16string copies the text before format is destroyed at the end of the
  // function.
  return call(format);
}

// Hides a constant from the optimiser. Through memory: benchmark's
// DoNotOptimize lets GCC hand a double over in a general register, which
// garbles it.
template <class T>
T Opaque(T value) {
  // The empty instruction claims to read and write value in memory, so the compiler has to forget
  // the constant and load it again; without it, a conversion of a known value could be worked out
  // at compile time.
  asm volatile("" : "+m"(value));
  return value;
}

// --- Floors: what a specialist writes by hand for exactly that text ------
// No arena, no bounds checks beyond the text's fixed maximum, digit pairs
// from a table, the value's digits written from the right into one hot
// buffer. Each is checked to give the member's text before it is timed.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536"
    "37383940414243444546474849505152535455565758596061626364656667686970717273"
    "7475767778798081828384858687888990919293949596979899";

// Writes the digits of `v` ending at `end`; returns the first.
inline char16_t* FloorDigits(char16_t* end, std::uint64_t v) {
  // Two digits per division, stored right digit first as the text grows to the left. 12345 writes
  // 45, then 23, and leaves 1 for the single-digit branch. Zero skips the loop and writes 0. The
  // caller must leave 20 units before end to cover the largest 64-bit value.
  while (v >= 100) {
    const char* pair = kPairs + 2 * (v % 100);
    v /= 100;
    *--end = static_cast<char16_t>(pair[1]);
    *--end = static_cast<char16_t>(pair[0]);
  }
  if (v >= 10) {
    *--end = static_cast<char16_t>(kPairs[2 * v + 1]);
    *--end = static_cast<char16_t>(kPairs[2 * v]);
  } else {
    *--end = static_cast<char16_t>(u'0' + v);
  }
  return end;
}

// The same grouped by threes with ",".
inline char16_t* FloorGrouped(char16_t* end, std::uint64_t v) {
  // Each lower group writes all three digits, zeros included, and then its comma; the topmost
  // group goes to FloorDigits, which adds no leading zeros. 1000045 gives 045, 000 and 1, so
  // 1,000,045. The largest 64-bit value takes 20 digits and 6 commas, 26 units before end.
  while (v >= 1000) {
    const unsigned group = static_cast<unsigned>(v % 1000);
    v /= 1000;
    *--end = static_cast<char16_t>(kPairs[2 * (group % 100) + 1]);
    *--end = static_cast<char16_t>(kPairs[2 * (group % 100)]);
    *--end = static_cast<char16_t>(u'0' + group / 100);
    *--end = u',';
  }
  return FloorDigits(end, v);
}

// Moves a text that ends at `end` to `out`; returns its length.
inline std::size_t FloorMove(char16_t* out, const char16_t* first, const char16_t* end) {
  // The digits are built from the right, so where the text starts is known just at the end; this
  // copy brings it to the front of out, where RunPeer expects it. The copy is part of the timed
  // work.
  const auto n = static_cast<std::size_t>(end - first);
  for (std::size_t i = 0; i < n; ++i) out[i] = first[i];
  return n;
}

// A double with 2 decimals: the value times 100 rounded to a whole number
// (fine for the measured values, not a correctly rounded conversion).
inline std::size_t FloorFixed2(double value, bool grouped, char16_t* out) {
  char16_t text[48];
  char16_t* end = text + sizeof text / sizeof text[0];
  const bool negative = value < 0;
  // The sign is taken off here and put back at the end, so the digit writers see a non-negative
  // whole number. 1234567.891 becomes 123456789, which splits into 89 after the point and 1234567
  // before it. The scaled value must fit in 64 bits.
  const auto scaled = static_cast<std::uint64_t>(std::nearbyint(std::fabs(value) * 100));
  // Both decimals come from the table, so 5 hundredths still give 05.
  const char* pair = kPairs + 2 * (scaled % 100);
  *--end = static_cast<char16_t>(pair[1]);
  *--end = static_cast<char16_t>(pair[0]);
  *--end = u'.';
  char16_t* first = grouped ? FloorGrouped(end, scaled / 100) : FloorDigits(end, scaled / 100);
  if (negative) *--first = u'-';
  return FloorMove(out, first, text + sizeof text / sizeof text[0]);
}

std::size_t SnprintfGrouped(const char* format, auto value, char16_t* out) {
  // 400 characters hold even the largest double in %f form, 309 integer digits, with the two
  // decimals asked for here. value goes through a variadic call, so its type must match the
  // format; the integer callers cast for that reason.
  char text[400];
  const int n = std::snprintf(text, sizeof text, format, value);
  return WidenGrouped(text, static_cast<std::size_t>(n), out);
}

std::size_t ToCharsGrouped(auto value, char16_t* out) {
  char text[400];
  // to_chars writes no terminator, so the length comes from its end pointer.
  const auto r = std::to_chars(text, text + sizeof text, value);
  return WidenGrouped(text, static_cast<std::size_t>(r.ptr - text), out);
}

std::size_t ToCharsFixed(double value, int decimals, bool group, char16_t* out) {
  char text[400];
  const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  const auto n = static_cast<std::size_t>(r.ptr - text);
  return group ? WidenGrouped(text, n, out) : WidenAscii(text, n, out);
}

#ifdef QXFMT_BENCH_HAVE_FMT
// Supplies what {:L} and {:.2Lf} ask the locale for. "\3" is one byte with the value 3, not the
// character 3: groups of three, with that size repeating to the left.
struct CommaGrouping : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};
const std::locale& CommaLocale() {
  // Built once, on first use, which RunPeer's check brings about before timing. The locale takes
  // over the facet and deletes it, so nothing else may own it.
  static const std::locale locale(std::locale::classic(), new CommaGrouping);
  return locale;
}
template <class... Args>
std::size_t Fmt(char16_t* out, fmt::format_string<Args...> format, Args&&... args) {
  char text[400];
  const char* end = fmt::format_to(text, format, std::forward<Args>(args)...);
  return WidenAscii(text, static_cast<std::size_t>(end - text), out);
}
template <class... Args>
std::size_t FmtGrouped(char16_t* out, fmt::format_string<Args...> format, Args&&... args) {
  char text[400];
  // The locale has effect only on replacement fields with L, so a format without it would come out
  // ungrouped and fail the check.
  const char* end = fmt::format_to(text, CommaLocale(), format, std::forward<Args>(args)...);
  return WidenAscii(text, static_cast<std::size_t>(end - text), out);
}
// Defines and registers one case. body is a whole RunPeer call: its commas lie inside parentheses,
// so the preprocessor takes it as one argument. fn must be unique among the cases, as it names the
// function.
#define QXFMT_FMT_PEER(name, fn, body)            \
  void BM_##fn(benchmark::State& state) { body; } \
  BENCHMARK(BM_##fn)->Name(name "/fmt");
#else
// Expands to nothing, so the uses below need no conditional of their own and the /fmt rows are
// simply absent.
#define QXFMT_FMT_PEER(name, fn, body)
#endif

// The text face: qxfmt::write of the value as UTF-8 into a hot buffer of
// max_length units ("write"), and fmt::format_to with the qxfmt formatter
// into a memory buffer ("fmt_qxfmt"), each checked once against the
// member's text.
template <class V>
bool SameAsMember(benchmark::State& state, const std::u16string& member, const char* first,
                  const char* last) {
  // One unit more than the longest text of V, for the terminator. V appears in no parameter, so
  // callers have to name it.
  char16_t wide[qxfmt::max_length<V> + 1];
  wide[qxfmt::bench::WidenAscii(first, static_cast<std::size_t>(last - first), wide)] = 0;
  return VerifySameText(state, member.c_str(), wide);
}

// value is a callable rather than a finished object, so that each iteration builds the object
// again from an Opaque constant. An object made once before the loop might let the compiler move
// work out of the timed part.
template <class Value>
void RunWrite(benchmark::State& state, const std::u16string& member, Value value) {
  using V = decltype(value());
  char out[qxfmt::max_length<V>];
  if (!SameAsMember<V>(state, member, out, qxfmt::write(out, out + sizeof out, value()).ptr)) {
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(qxfmt::write(out, out + sizeof out, value()));
    benchmark::ClobberMemory();
  }
}

#ifdef QXFMT_BENCH_HAVE_FMT
template <class Value>
void RunFmtQxfmt(benchmark::State& state, const std::u16string& member, Value value) {
  using V = decltype(value());
  fmt::memory_buffer buffer;
  fmt::format_to(std::back_inserter(buffer), "{}", value());
  if (!SameAsMember<V>(state, member, buffer.data(), buffer.data() + buffer.size())) return;
  for (auto _ : state) {
    buffer.clear();
    fmt::format_to(std::back_inserter(buffer), "{}", value());
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
}
// Registers the pair of text-face rows. member is pasted in as an expression, so each case
// function makes the expected text itself when it runs, before its loop.
#define QXFMT_FACE_CASES(name, fn, member, value)                                         \
  void BM_##fn##_Write(benchmark::State& state) { RunWrite(state, member, value); }       \
  BENCHMARK(BM_##fn##_Write)->Name(name "/write");                                        \
  void BM_##fn##_FmtQxfmt(benchmark::State& state) { RunFmtQxfmt(state, member, value); } \
  BENCHMARK(BM_##fn##_FmtQxfmt)->Name(name "/fmt_qxfmt");
#else
#define QXFMT_FACE_CASES(name, fn, member, value)                                   \
  void BM_##fn##_Write(benchmark::State& state) { RunWrite(state, member, value); } \
  BENCHMARK(BM_##fn##_Write)->Name(name "/write");
#endif

// --- Grouped 64-bit integers ------------------------------------------------
constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();
constexpr std::int64_t kI64Min = std::numeric_limits<std::int64_t>::min();

// The last argument switches grouping on; kPlainI32 passes 0. The lambda is shared by the qxfmt
// row and by Expected, so peers are compared with the very call that is timed.
const auto kGroupedU64 = [](CQXDataFormat& f) { return f.FormatNumber(Opaque(kU64Max), 1); };
void BM_GroupedU64(benchmark::State& state) { RunQxfmt(state, kGroupedU64); }
BENCHMARK(BM_GroupedU64)->Name("Number.GroupedUint64Max/qxfmt");
void BM_GroupedU64_Snprintf(benchmark::State& state) {
  // The string made by Expected lives until the end of this full expression, so the pointer stays
  // valid during the whole of RunPeer.
  RunPeer(state, Expected(kGroupedU64).c_str(), [](char16_t* out) {
    // uint64_t may be unsigned long, which does not match %llu, hence the cast.
    return SnprintfGrouped("%llu", static_cast<unsigned long long>(Opaque(kU64Max)), out);
  });
}
BENCHMARK(BM_GroupedU64_Snprintf)->Name("Number.GroupedUint64Max/snprintf");
void BM_GroupedU64_ToChars(benchmark::State& state) {
  RunPeer(state, Expected(kGroupedU64).c_str(),
          [](char16_t* out) { return ToCharsGrouped(Opaque(kU64Max), out); });
}
BENCHMARK(BM_GroupedU64_ToChars)->Name("Number.GroupedUint64Max/to_chars");
void BM_GroupedU64_Floor(benchmark::State& state) {
  RunPeer(state, Expected(kGroupedU64).c_str(), [](char16_t* out) {
    char16_t text[32];
    // 32 units hold the 26 of 18,446,744,073,709,551,615. text + 32 is passed twice: as the start
    // for writing leftwards and as the end for the copy.
    return FloorMove(out, FloorGrouped(text + 32, Opaque(kU64Max)), text + 32);
  });
}
BENCHMARK(BM_GroupedU64_Floor)->Name("Number.GroupedUint64Max/floor");
QXFMT_FACE_CASES("Number.GroupedUint64Max", GroupedU64, Expected(kGroupedU64),
                 [] { return qxfmt::grouped(Opaque(kU64Max)); })
QXFMT_FMT_PEER("Number.GroupedUint64Max", GroupedU64_Fmt,
               RunPeer(state, Expected(kGroupedU64).c_str(),
                       [](char16_t* out) { return FmtGrouped(out, "{:L}", Opaque(kU64Max)); }))

const auto kGroupedI64 = [](CQXDataFormat& f) { return f.FormatNumber(Opaque(kI64Min), 1); };
void BM_GroupedI64(benchmark::State& state) { RunQxfmt(state, kGroupedI64); }
BENCHMARK(BM_GroupedI64)->Name("Number.GroupedInt64Min/qxfmt");
void BM_GroupedI64_Snprintf(benchmark::State& state) {
  RunPeer(state, Expected(kGroupedI64).c_str(), [](char16_t* out) {
    return SnprintfGrouped("%lld", static_cast<long long>(Opaque(kI64Min)), out);
  });
}
BENCHMARK(BM_GroupedI64_Snprintf)->Name("Number.GroupedInt64Min/snprintf");
void BM_GroupedI64_ToChars(benchmark::State& state) {
  RunPeer(state, Expected(kGroupedI64).c_str(),
          [](char16_t* out) { return ToCharsGrouped(Opaque(kI64Min), out); });
}
BENCHMARK(BM_GroupedI64_ToChars)->Name("Number.GroupedInt64Min/to_chars");
void BM_GroupedI64_Floor(benchmark::State& state) {
  RunPeer(state, Expected(kGroupedI64).c_str(), [](char16_t* out) {
    char16_t text[32];
    const std::int64_t v = Opaque(kI64Min);
    // Negating the signed minimum would overflow. Subtracting in unsigned arithmetic wraps instead
    // and gives 9223372036854775808, the right magnitude.
    char16_t* first = FloorGrouped(text + 32, 0 - static_cast<std::uint64_t>(v));
    if (v < 0) *--first = u'-';
    return FloorMove(out, first, text + 32);
  });
}
BENCHMARK(BM_GroupedI64_Floor)->Name("Number.GroupedInt64Min/floor");
QXFMT_FACE_CASES("Number.GroupedInt64Min", GroupedI64, Expected(kGroupedI64),
                 [] { return qxfmt::grouped(Opaque(kI64Min)); })
QXFMT_FMT_PEER("Number.GroupedInt64Min", GroupedI64_Fmt,
               RunPeer(state, Expected(kGroupedI64).c_str(),
                       [](char16_t* out) { return FmtGrouped(out, "{:L}", Opaque(kI64Min)); }))

// --- A plain 32-bit integer ----------------------------------------------------
constexpr int kInt32 = -123456789;
const auto kPlainI32 = [](CQXDataFormat& f) { return f.FormatNumber(Opaque(kInt32), 0); };
void BM_PlainI32(benchmark::State& state) { RunQxfmt(state, kPlainI32); }
BENCHMARK(BM_PlainI32)->Name("Number.Int32Plain/qxfmt");
void BM_PlainI32_Snprintf(benchmark::State& state) {
  RunPeer(state, Expected(kPlainI32).c_str(), [](char16_t* out) {
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%d", Opaque(kInt32));
    return WidenAscii(text, static_cast<std::size_t>(n), out);
  });
}
BENCHMARK(BM_PlainI32_Snprintf)->Name("Number.Int32Plain/snprintf");
void BM_PlainI32_ToChars(benchmark::State& state) {
  RunPeer(state, Expected(kPlainI32).c_str(), [](char16_t* out) {
    char text[16];
    const auto r = std::to_chars(text, text + sizeof text, Opaque(kInt32));
    return WidenAscii(text, static_cast<std::size_t>(r.ptr - text), out);
  });
}
BENCHMARK(BM_PlainI32_ToChars)->Name("Number.Int32Plain/to_chars");
void BM_PlainI32_Floor(benchmark::State& state) {
  RunPeer(state, Expected(kPlainI32).c_str(), [](char16_t* out) {
    char16_t text[16];
    const int v = Opaque(kInt32);
    // Negated as unsigned, so even the smallest int would give its magnitude without overflow.
    char16_t* first =
        FloorDigits(text + 16, v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v));
    if (v < 0) *--first = u'-';
    return FloorMove(out, first, text + 16);
  });
}
BENCHMARK(BM_PlainI32_Floor)->Name("Number.Int32Plain/floor");
QXFMT_FACE_CASES("Number.Int32Plain", PlainI32, Expected(kPlainI32),
                 [] { return qxfmt::number(Opaque(kInt32)); })
QXFMT_FMT_PEER("Number.Int32Plain", PlainI32_Fmt,
               RunPeer(state, Expected(kPlainI32).c_str(),
                       [](char16_t* out) { return Fmt(out, "{}", Opaque(kInt32)); }))

// --- Decimals with 2 decimals ------------------------------------------------
constexpr double kDouble = 1234567.891;
const auto kGroupedDouble = [](CQXDataFormat& f) {
  // The arguments after the value are the number of decimals and the grouping switch; the expected
  // text is 1,234,567.89.
  return f.FormatNumberEx(Opaque(kDouble), 2, 1);
};
void BM_GroupedDouble(benchmark::State& state) { RunQxfmt(state, kGroupedDouble); }
BENCHMARK(BM_GroupedDouble)->Name("Number.DoubleGrouped2/qxfmt");
void BM_GroupedDouble_Snprintf(benchmark::State& state) {
  RunPeer(state, Expected(kGroupedDouble).c_str(),
          [](char16_t* out) { return SnprintfGrouped("%.2f", Opaque(kDouble), out); });
}
BENCHMARK(BM_GroupedDouble_Snprintf)->Name("Number.DoubleGrouped2/snprintf");
void BM_GroupedDouble_ToChars(benchmark::State& state) {
  RunPeer(state, Expected(kGroupedDouble).c_str(),
          [](char16_t* out) { return ToCharsFixed(Opaque(kDouble), 2, true, out); });
}
BENCHMARK(BM_GroupedDouble_ToChars)->Name("Number.DoubleGrouped2/to_chars");
void BM_GroupedDouble_Floor(benchmark::State& state) {
  RunPeer(state, Expected(kGroupedDouble).c_str(),
          [](char16_t* out) { return FloorFixed2(Opaque(kDouble), true, out); });
}
BENCHMARK(BM_GroupedDouble_Floor)->Name("Number.DoubleGrouped2/floor");
QXFMT_FACE_CASES("Number.DoubleGrouped2", GroupedDouble, Expected(kGroupedDouble),
                 [] { return qxfmt::grouped(Opaque(kDouble), 2); })
QXFMT_FMT_PEER("Number.DoubleGrouped2", GroupedDouble_Fmt,
               RunPeer(state, Expected(kGroupedDouble).c_str(),
                       [](char16_t* out) { return FmtGrouped(out, "{:.2Lf}", Opaque(kDouble)); }))

const auto kPlainDouble = [](CQXDataFormat& f) { return f.FormatNumberEx(Opaque(kDouble), 2, 0); };
void BM_PlainDouble(benchmark::State& state) { RunQxfmt(state, kPlainDouble); }
BENCHMARK(BM_PlainDouble)->Name("Number.DoublePlain2/qxfmt");
void BM_PlainDouble_Snprintf(benchmark::State& state) {
  RunPeer(state, Expected(kPlainDouble).c_str(), [](char16_t* out) {
    char text[400];
    const int n = std::snprintf(text, sizeof text, "%.2f", Opaque(kDouble));
    return WidenAscii(text, static_cast<std::size_t>(n), out);
  });
}
BENCHMARK(BM_PlainDouble_Snprintf)->Name("Number.DoublePlain2/snprintf");
void BM_PlainDouble_ToChars(benchmark::State& state) {
  RunPeer(state, Expected(kPlainDouble).c_str(),
          [](char16_t* out) { return ToCharsFixed(Opaque(kDouble), 2, false, out); });
}
BENCHMARK(BM_PlainDouble_ToChars)->Name("Number.DoublePlain2/to_chars");
void BM_PlainDouble_Floor(benchmark::State& state) {
  RunPeer(state, Expected(kPlainDouble).c_str(),
          [](char16_t* out) { return FloorFixed2(Opaque(kDouble), false, out); });
}
BENCHMARK(BM_PlainDouble_Floor)->Name("Number.DoublePlain2/floor");
QXFMT_FACE_CASES("Number.DoublePlain2", PlainDouble, Expected(kPlainDouble),
                 [] { return qxfmt::number(Opaque(kDouble)).decimals(2); })
QXFMT_FMT_PEER("Number.DoublePlain2", PlainDouble_Fmt,
               RunPeer(state, Expected(kPlainDouble).c_str(),
                       [](char16_t* out) { return Fmt(out, "{:.2f}", Opaque(kDouble)); }))

// --- A double with 32 decimals: its exact digits ------------------------------
const auto kPlainDouble32 = [](CQXDataFormat& f) {
  // The value lies between 2^20 and 2^21, so a double's 52 fraction bits leave 32 below the point
  // and its exact decimal expansion ends within 32 decimals. Nothing is rounded, and an
  // implementation that stops at 17 significant digits and pads with zeros fails the check.
  return f.FormatNumberEx(Opaque(kDouble), 32, 0);
};
void BM_PlainDouble32(benchmark::State& state) { RunQxfmt(state, kPlainDouble32); }
BENCHMARK(BM_PlainDouble32)->Name("Number.DoublePlain32/qxfmt");
void BM_PlainDouble32_Snprintf(benchmark::State& state) {
  RunPeer(state, Expected(kPlainDouble32).c_str(), [](char16_t* out) {
    char text[400];
    const int n = std::snprintf(text, sizeof text, "%.32f", Opaque(kDouble));
    return WidenAscii(text, static_cast<std::size_t>(n), out);
  });
}
BENCHMARK(BM_PlainDouble32_Snprintf)->Name("Number.DoublePlain32/snprintf");
void BM_PlainDouble32_ToChars(benchmark::State& state) {
  RunPeer(state, Expected(kPlainDouble32).c_str(),
          [](char16_t* out) { return ToCharsFixed(Opaque(kDouble), 32, false, out); });
}
BENCHMARK(BM_PlainDouble32_ToChars)->Name("Number.DoublePlain32/to_chars");
QXFMT_FACE_CASES("Number.DoublePlain32", PlainDouble32, Expected(kPlainDouble32),
                 [] { return qxfmt::number(Opaque(kDouble)).decimals(32); })
QXFMT_FMT_PEER("Number.DoublePlain32", PlainDouble32_Fmt,
               RunPeer(state, Expected(kPlainDouble32).c_str(),
                       [](char16_t* out) { return Fmt(out, "{:.32f}", Opaque(kDouble)); }))

// --- A float percentage (default settings: 2 decimals, grouped) -------------
constexpr float kRatio = 12.3456f;
const auto kPercentage = [](CQXDataFormat& f) { return f.FormatPercentage(Opaque(kRatio)); };
void BM_Percentage(benchmark::State& state) { RunQxfmt(state, kPercentage); }
BENCHMARK(BM_Percentage)->Name("Number.PercentageFloat/qxfmt");
void BM_Percentage_Snprintf(benchmark::State& state) {
  RunPeer(state, Expected(kPercentage).c_str(), [](char16_t* out) {
    // The product is taken in float and widened afterwards, as a double product could differ in
    // its low bits. 12.3456 gives 1,234.56 with grouping.
    const float percent = Opaque(kRatio) * 100.0f;
    const std::size_t n = SnprintfGrouped("%.2f", static_cast<double>(percent), out);
    // Takes the unit after the number, where no terminator stands; RunPeer puts the zero after the
    // sign for its comparison.
    out[n] = u'%';
    return n + 1;
  });
}
BENCHMARK(BM_Percentage_Snprintf)->Name("Number.PercentageFloat/snprintf");
void BM_Percentage_ToChars(benchmark::State& state) {
  RunPeer(state, Expected(kPercentage).c_str(), [](char16_t* out) {
    const float percent = Opaque(kRatio) * 100.0f;
    const std::size_t n = ToCharsFixed(static_cast<double>(percent), 2, true, out);
    out[n] = u'%';
    return n + 1;
  });
}
BENCHMARK(BM_Percentage_ToChars)->Name("Number.PercentageFloat/to_chars");
void BM_Percentage_Floor(benchmark::State& state) {
  RunPeer(state, Expected(kPercentage).c_str(), [](char16_t* out) {
    const float percent = Opaque(kRatio) * 100.0f;
    // FloorFixed2 multiplies by 100 once more to get hundredths of a percent, 123456 here.
    const std::size_t n = FloorFixed2(static_cast<double>(percent), true, out);
    out[n] = u'%';
    return n + 1;
  });
}
BENCHMARK(BM_Percentage_Floor)->Name("Number.PercentageFloat/floor");
QXFMT_FACE_CASES("Number.PercentageFloat", Percentage, Expected(kPercentage),
                 [] { return qxfmt::percent(Opaque(kRatio)); })
QXFMT_FMT_PEER("Number.PercentageFloat", Percentage_Fmt,
               RunPeer(state, Expected(kPercentage).c_str(), [](char16_t* out) {
                 const float percent = Opaque(kRatio) * 100.0f;
                 return FmtGrouped(out, "{:.2Lf}%", static_cast<double>(percent));
               }))

// --- A 32-bit bit string -------------------------------------------------------
constexpr unsigned kBits = 0xA5A5A5A5u;
const auto kBinary = [](CQXDataFormat& f) { return f.FormatBinary(Opaque(kBits)); };
void BM_Binary(benchmark::State& state) { RunQxfmt(state, kBinary); }
BENCHMARK(BM_Binary)->Name("Number.Binary32/qxfmt");
// Spaces at every fourth position of the text, as the hand pass after a
// base-2 conversion would put them.
std::size_t WidenSpaced(const char* bits, std::size_t n, char16_t* out) {
  std::size_t o = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // The test counts written units, spaces included, so the first group has four bits and the
    // later ones at most three: the text starts 1010 010 110. 32 bits take 10 spaces, 42 units in
    // all.
    if (o > 0 && o % 4 == 0) out[o++] = u' ';
    out[o++] = static_cast<unsigned char>(bits[i]);
  }
  return o;
}
void BM_Binary_ToChars(benchmark::State& state) {
  RunPeer(state, Expected(kBinary).c_str(), [](char16_t* out) {
    char text[33] = "00000000000000000000000000000000";
    char digits[33];
    const auto r = std::to_chars(digits, digits + 32, Opaque(kBits), 2);
    const auto n = static_cast<std::size_t>(r.ptr - digits);
    // to_chars drops leading zeros, so its digits are set against the right edge of 32 zeros. This
    // value has its top bit set and fills all 32; the value 5 would put 101 at positions 29 to 31.
    for (std::size_t i = 0; i < n; ++i) text[32 - n + i] = digits[i];
    return WidenSpaced(text, 32, out);
  });
}
BENCHMARK(BM_Binary_ToChars)->Name("Number.Binary32/to_chars");
void BM_Binary_Floor(benchmark::State& state) {
  RunPeer(state, Expected(kBinary).c_str(), [](char16_t* out) {
    const unsigned v = Opaque(kBits);
    std::size_t o = 0;
    // Goes from bit 31 down, so the highest bit comes first and leading zeros are written too; the
    // spacing rule is WidenSpaced's, applied in the same pass.
    for (int bit = 31; bit >= 0; --bit) {
      if (o > 0 && o % 4 == 0) out[o++] = u' ';
      out[o++] = static_cast<char16_t>(u'0' + ((v >> bit) & 1u));
    }
    return o;
  });
}
BENCHMARK(BM_Binary_Floor)->Name("Number.Binary32/floor");
QXFMT_FACE_CASES("Number.Binary32", Binary, Expected(kBinary),
                 [] { return qxfmt::binary(Opaque(kBits)); })
QXFMT_FMT_PEER("Number.Binary32", Binary_Fmt,
               RunPeer(state, Expected(kBinary).c_str(), [](char16_t* out) {
                 char text[40];
                 // 032 pads to 32 digits with zeros, which does the work of the right-aligned copy
                 // in the to_chars peer.
                 const char* end = fmt::format_to(text, "{:032b}", Opaque(kBits));
                 return WidenSpaced(text, static_cast<std::size_t>(end - text), out);
               }))

}  // namespace
