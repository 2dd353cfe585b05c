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
#include "number_floors.h"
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
  // Only the integer part is grouped: `i` marks its first digit, `end` the unit after its last,
  // and `o` counts units written, commas included. For "-1234567.89" the sign moves `i` to 1 and
  // the scan stops at the point with `end` at 8. The result is "-1,234,567.89".
  std::size_t i = 0, o = 0;
  // The sign is written before the digits are counted, so it never takes part in the grouping and
  // "-123" can't become "-,123".
  if (n > 0 && text[0] == '-') out[o++] = u'-', ++i;
  std::size_t end = i;
  while (end < n && text[end] >= '0' && text[end] <= '9') ++end;
  for (std::size_t k = i; k < end; ++k) {
    out[o++] = static_cast<unsigned char>(text[k]);
    // `after` is the number of integer digits still to come. With seven digits it is 6 after the
    // first and 3 after the fourth, and a comma follows each. It is 0 after the last, where the
    // first condition keeps a trailing comma out.
    const std::size_t after = end - 1 - k;
    if (after > 0 && after % 3 == 0) out[o++] = u',';
  }
  // The point and the decimals follow as they are, without commas. For an integer text `end`
  // equals `n` and nothing is left to copy.
  for (std::size_t k = end; k < n; ++k) out[o++] = static_cast<unsigned char>(text[k]);
  return o;
}

// Runs `call` with a formatter that is reset every 1000 texts, as a caller
// formatting a table would.
template <class Call>
void RunQxfmt(benchmark::State& state, Call call) {
  // One formatter serves the whole run, so results pile up in it only until the next reset. The
  // counter and the Reset call sit inside the timed loop, so their cost is spread over the 1000
  // texts and is part of the reported time.
  CQXDataFormat format;
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(call(format));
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
  // The peer returns a length without a terminator, and the zero is stored at that index, so a
  // peer may write at most 159 units here. The longest text in these benchmarks is the spaced bit
  // string of 42 units.
  char16_t out[160];
  out[peer(out)] = 0;
  // A peer whose text differs leaves before the loop, so no time is taken for it. `expected`
  // usually points into a temporary string made in the caller's argument list. That string lives
  // until this function returns, but a pointer kept any longer would dangle.
  if (!VerifySameText(state, expected, out)) return;
  for (auto _ : state) {
    // DoNotOptimize keeps only the returned length alive. ClobberMemory makes the compiler treat
    // the buffer as read, so the stores into `out` can't be dropped or merged across iterations.
    benchmark::DoNotOptimize(peer(out));
    benchmark::ClobberMemory();
  }
}

// The text qxfmt gives, kept for the peers' check.
template <class Call>
std::u16string Expected(Call call) {
  // The result is turned into an owning string before the local formatter is destroyed, so the
  // text that the peers compare against doesn't depend on the formatter's lifetime.
  CQXDataFormat format;
  return call(format);
}

// Hides a constant from the optimiser. Through memory: benchmark's
// DoNotOptimize lets GCC hand a double over in a general register, which
// garbles it.
template <class T>
T Opaque(T value) {
  // The "+m" operand tells the compiler that the value in memory is both read and possibly changed
  // here, though no instruction is emitted. Without it the conversion of a known constant could be
  // folded or hoisted out of the timed loop.
  asm volatile("" : "+m"(value));
  return value;
}

// --- Floors: what a specialist writes by hand for exactly that text ------
// (bench/number_floors.h), one writer per text in both code units: "floor"
// in UTF-16, "floor_u8" in UTF-8. Each is checked to give the member's text
// before it is timed.
template <class Char, class Floor>
void RunFloor(benchmark::State& state, const std::u16string& expected, Floor floor) {
  // `Char` sets the code unit the floor writes, and the same generic lambda serves both. No
  // terminator is needed, since the string below is built from the returned length. Copying unit
  // by unit widens char output correctly because these texts are ASCII.
  Char out[160];
  const std::size_t n = floor(out);
  const std::u16string text(out, out + n);
  if (!VerifySameText(state, expected.c_str(), text.c_str())) return;
  for (auto _ : state) {
    benchmark::DoNotOptimize(floor(out));
    benchmark::ClobberMemory();
  }
}

// Registers "<name>/floor" and "<name>/floor_u8" for `floor`, a generic
// lambda that writes into either code unit and returns the length.
#define QXFMT_FLOOR_CASES(name, fn, member, floor)                                            \
  void BM_##fn##_Floor(benchmark::State& state) { RunFloor<char16_t>(state, member, floor); } \
  BENCHMARK(BM_##fn##_Floor)->Name(name "/floor");                                            \
  void BM_##fn##_FloorU8(benchmark::State& state) { RunFloor<char>(state, member, floor); }   \
  BENCHMARK(BM_##fn##_FloorU8)->Name(name "/floor_u8");

namespace floors = qxfmt::bench::numbers;

// `format` must match the type of `value` exactly, as snprintf can't check it, which is why the
// 64-bit callers cast first. The buffer of 400 holds even the largest double in fixed form with 32
// decimals: a sign, 309 digits, a point and the decimals make 343 characters.
std::size_t SnprintfGrouped(const char* format, auto value, char16_t* out) {
  char text[400];
  const int n = std::snprintf(text, sizeof text, format, value);
  return WidenGrouped(text, static_cast<std::size_t>(n), out);
}

std::size_t ToCharsGrouped(auto value, char16_t* out) {
  char text[400];
  // std::to_chars writes no terminator, so the length comes from the returned end pointer and not
  // from strlen.
  const auto r = std::to_chars(text, text + sizeof text, value);
  return WidenGrouped(text, static_cast<std::size_t>(r.ptr - text), out);
}

std::size_t ToCharsFixed(double value, int decimals, bool group, char16_t* out) {
  char text[400];
  // Fixed format with an explicit precision pads and rounds as printf's "%.Nf" does, so this peer
  // and the snprintf one reach the same digits. `group` then chooses only the widening pass.
  const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  const auto n = static_cast<std::size_t>(r.ptr - text);
  return group ? WidenGrouped(text, n, out) : WidenAscii(text, n, out);
}

#ifdef QXFMT_BENCH_HAVE_FMT
// Supplies the separator to {fmt}, since the classic locale groups nothing. In `do_grouping` the
// string holds the byte value 3, not the digit '3', and its last entry repeats for all higher
// groups.
struct CommaGrouping : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};
const std::locale& CommaLocale() {
  // The locale takes ownership of the facet and deletes it with its last reference, so the bare
  // `new` needs no matching delete. The static is built on the first call, which is the check in
  // RunPeer, so its construction isn't timed.
  static const std::locale locale(std::locale::classic(), new CommaGrouping);
  return locale;
}
template <class... Args>
std::size_t Fmt(char16_t* out, fmt::format_string<Args...> format, Args&&... args) {
  // {fmt} writes no terminator either, so the length is taken from the returned end.
  char text[400];
  const char* end = fmt::format_to(text, format, std::forward<Args>(args)...);
  return WidenAscii(text, static_cast<std::size_t>(end - text), out);
}
template <class... Args>
std::size_t FmtGrouped(char16_t* out, fmt::format_string<Args...> format, Args&&... args) {
  char text[400];
  // The locale takes effect only where the format string has the "L" option. The commas are
  // already in the text then, so it needs plain widening and not WidenGrouped.
  const char* end = fmt::format_to(text, CommaLocale(), format, std::forward<Args>(args)...);
  return WidenAscii(text, static_cast<std::size_t>(end - text), out);
}
// `body` refers to `state`, so the parameter's name is part of the macro's contract. Unlike the
// floor and face macros, this one adds no suffix to `fn`, so callers pass the whole name, such as
// GroupedU64_Fmt. A comma in `body` outside parentheses would split the argument.
#define QXFMT_FMT_PEER(name, fn, body)            \
  void BM_##fn(benchmark::State& state) { body; } \
  BENCHMARK(BM_##fn)->Name(name "/fmt");
#else
// Expands to nothing, so `body` is never compiled and may name Fmt and FmtGrouped, which don't
// exist in a build without {fmt}.
#define QXFMT_FMT_PEER(name, fn, body)
#endif

// The text face: qxfmt::write of the value into a hot buffer of max_length
// units, as UTF-8 ("write") and as UTF-16 ("write_u16"), and
// fmt::format_to with the qxfmt formatter into a memory buffer
// ("fmt_qxfmt"), each checked once against the member's text.
template <class Char>
bool SameAsMember(benchmark::State& state, const std::u16string& member, const Char* first,
                  const Char* last) {
  // Widens each unit on its own, which is right for char input only while the text is ASCII. The
  // range needs no terminator.
  const std::u16string text(first, last);
  return VerifySameText(state, member.c_str(), text.c_str());
}

// `value` is a callable and not a value, so that each iteration goes through Opaque again and
// builds the qxfmt argument anew; that small cost is part of the time.
template <class Char, class Value>
void RunWrite(benchmark::State& state, const std::u16string& member, Value value) {
  using V = decltype(value());
  // The size is fixed at compile time from the type that `value` returns and not from the number
  // at hand, so changing a constant of the same type leaves the buffer as it is.
  Char out[qxfmt::max_length<V>];
  Char* const last = out + qxfmt::max_length<V>;
  if (!SameAsMember(state, member, out, qxfmt::write(out, last, value()).ptr)) return;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qxfmt::write(out, last, value()));
    benchmark::ClobberMemory();
  }
}

#ifdef QXFMT_BENCH_HAVE_FMT
template <class Value>
void RunFmtQxfmt(benchmark::State& state, const std::u16string& member, Value value) {
  fmt::memory_buffer buffer;
  fmt::format_to(std::back_inserter(buffer), "{}", value());
  if (!SameAsMember(state, member, buffer.data(), buffer.data() + buffer.size())) return;
  for (auto _ : state) {
    // Clearing sets the size to zero but keeps the capacity, so the loop reuses the storage from
    // the check. Without it every text would be appended to the last and the buffer would grow for
    // the whole run.
    buffer.clear();
    fmt::format_to(std::back_inserter(buffer), "{}", value());
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
}
// `member` and `value` are pasted into each function, so the expected text is made afresh when
// each benchmark starts, outside the timed loop.
#define QXFMT_FACE_CASES(name, fn, member, value)                                                \
  void BM_##fn##_Write(benchmark::State& state) { RunWrite<char>(state, member, value); }        \
  BENCHMARK(BM_##fn##_Write)->Name(name "/write");                                               \
  void BM_##fn##_WriteU16(benchmark::State& state) { RunWrite<char16_t>(state, member, value); } \
  BENCHMARK(BM_##fn##_WriteU16)->Name(name "/write_u16");                                        \
  void BM_##fn##_FmtQxfmt(benchmark::State& state) { RunFmtQxfmt(state, member, value); }        \
  BENCHMARK(BM_##fn##_FmtQxfmt)->Name(name "/fmt_qxfmt");
#else
// The same cases without "/fmt_qxfmt". The "/write" and "/write_u16" parts repeat those above, so
// a change to one variant has to be made in both.
#define QXFMT_FACE_CASES(name, fn, member, value)                                                \
  void BM_##fn##_Write(benchmark::State& state) { RunWrite<char>(state, member, value); }        \
  BENCHMARK(BM_##fn##_Write)->Name(name "/write");                                               \
  void BM_##fn##_WriteU16(benchmark::State& state) { RunWrite<char16_t>(state, member, value); } \
  BENCHMARK(BM_##fn##_WriteU16)->Name(name "/write_u16");
#endif

// --- Grouped 64-bit integers ------------------------------------------------
constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();
// The one 64-bit value whose magnitude, 9223372036854775808, has no positive counterpart in its
// own type, so a writer that simply negated it would overflow.
constexpr std::int64_t kI64Min = std::numeric_limits<std::int64_t>::min();

// The last argument turns grouping on, as the peers' texts show: 18446744073709551615 has 20
// digits and gains 6 commas, giving "18,446,744,073,709,551,615". This text is the reference for
// every other case of the group.
const auto kGroupedU64 = [](CQXDataFormat& f) { return f.FormatNumber(Opaque(kU64Max), 1); };
void BM_GroupedU64(benchmark::State& state) { RunQxfmt(state, kGroupedU64); }
BENCHMARK(BM_GroupedU64)->Name("Number.GroupedUint64Max/qxfmt");
void BM_GroupedU64_Snprintf(benchmark::State& state) {
  RunPeer(state, Expected(kGroupedU64).c_str(), [](char16_t* out) {
    // std::uint64_t may be unsigned long or unsigned long long depending on the platform, so the
    // cast is what makes "%llu" correct on both.
    return SnprintfGrouped("%llu", static_cast<unsigned long long>(Opaque(kU64Max)), out);
  });
}
BENCHMARK(BM_GroupedU64_Snprintf)->Name("Number.GroupedUint64Max/snprintf");
void BM_GroupedU64_ToChars(benchmark::State& state) {
  RunPeer(state, Expected(kGroupedU64).c_str(),
          [](char16_t* out) { return ToCharsGrouped(Opaque(kU64Max), out); });
}
BENCHMARK(BM_GroupedU64_ToChars)->Name("Number.GroupedUint64Max/to_chars");
QXFMT_FLOOR_CASES("Number.GroupedUint64Max", GroupedU64, Expected(kGroupedU64),
                  [](auto* out) { return floors::Integer(out, Opaque(kU64Max), false, true); })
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
QXFMT_FLOOR_CASES("Number.GroupedInt64Min", GroupedI64, Expected(kGroupedI64), [](auto* out) {
  const std::int64_t v = Opaque(kI64Min);
  // The subtraction is done in unsigned arithmetic, which wraps instead of overflowing, and gives
  // 2^63 for this value. It yields the magnitude only for a negative `v`; the 32-bit floor further
  // down has a branch for both signs.
  return floors::Integer(out, 0 - static_cast<std::uint64_t>(v), v < 0, true);
})
QXFMT_FACE_CASES("Number.GroupedInt64Min", GroupedI64, Expected(kGroupedI64),
                 [] { return qxfmt::grouped(Opaque(kI64Min)); })
QXFMT_FMT_PEER("Number.GroupedInt64Min", GroupedI64_Fmt,
               RunPeer(state, Expected(kGroupedI64).c_str(),
                       [](char16_t* out) { return FmtGrouped(out, "{:L}", Opaque(kI64Min)); }))

// --- A plain 32-bit integer ----------------------------------------------------
constexpr int kInt32 = -123456789;
// The last argument is 0 here, so no commas are written and the peers use WidenAscii in place of
// the grouping pass.
const auto kPlainI32 = [](CQXDataFormat& f) { return f.FormatNumber(Opaque(kInt32), 0); };
void BM_PlainI32(benchmark::State& state) { RunQxfmt(state, kPlainI32); }
BENCHMARK(BM_PlainI32)->Name("Number.Int32Plain/qxfmt");
void BM_PlainI32_Snprintf(benchmark::State& state) {
  RunPeer(state, Expected(kPlainI32).c_str(), [](char16_t* out) {
    // Enough for any 32-bit int: "-2147483648" takes 11 characters and the terminator one more.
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
QXFMT_FLOOR_CASES("Number.Int32Plain", PlainI32, Expected(kPlainI32), [](auto* out) {
  const int v = Opaque(kInt32);
  // Negating after the conversion to unsigned keeps the smallest int well defined, which `-v`
  // would not.
  return floors::Integer(out, v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v),
                         v < 0, false);
})
QXFMT_FACE_CASES("Number.Int32Plain", PlainI32, Expected(kPlainI32),
                 [] { return qxfmt::number(Opaque(kInt32)); })
QXFMT_FMT_PEER("Number.Int32Plain", PlainI32_Fmt,
               RunPeer(state, Expected(kPlainI32).c_str(),
                       [](char16_t* out) { return Fmt(out, "{}", Opaque(kInt32)); }))

// --- Decimals with 2 decimals ------------------------------------------------
constexpr double kDouble = 1234567.891;
const auto kGroupedDouble = [](CQXDataFormat& f) {
  // The arguments are the value, the number of decimals and the grouping switch. 1234567.891
  // becomes "1,234,567.89".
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
QXFMT_FLOOR_CASES("Number.DoubleGrouped2", GroupedDouble, Expected(kGroupedDouble),
                  [](auto* out) { return floors::Fixed2(out, Opaque(kDouble), true); })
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
QXFMT_FLOOR_CASES("Number.DoublePlain2", PlainDouble, Expected(kPlainDouble),
                  [](auto* out) { return floors::Fixed2(out, Opaque(kDouble), false); })
QXFMT_FACE_CASES("Number.DoublePlain2", PlainDouble, Expected(kPlainDouble),
                 [] { return qxfmt::number(Opaque(kDouble)).decimals(2); })
QXFMT_FMT_PEER("Number.DoublePlain2", PlainDouble_Fmt,
               RunPeer(state, Expected(kPlainDouble).c_str(),
                       [](char16_t* out) { return Fmt(out, "{:.2f}", Opaque(kDouble)); }))

// --- A double with 32 decimals: its exact digits ------------------------------
const auto kPlainDouble32 = [](CQXDataFormat& f) {
  // The value lies between 2^20 and 2^21, so a double holds it as a multiple of 2^-32, and such a
  // number has at most 32 decimals. The text therefore shows the stored value in full with no
  // rounding. A constant below 2^20 could need more decimals.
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
QXFMT_FLOOR_CASES("Number.DoublePlain32", PlainDouble32, Expected(kPlainDouble32),
                  [](auto* out) { return floors::Fixed32(out, Opaque(kDouble)); })
QXFMT_FACE_CASES("Number.DoublePlain32", PlainDouble32, Expected(kPlainDouble32),
                 [] { return qxfmt::number(Opaque(kDouble)).decimals(32); })
QXFMT_FMT_PEER("Number.DoublePlain32", PlainDouble32_Fmt,
               RunPeer(state, Expected(kPlainDouble32).c_str(),
                       [](char16_t* out) { return Fmt(out, "{:.32f}", Opaque(kDouble)); }))

// --- A float percentage (default settings: 2 decimals, grouped) -------------
constexpr float kRatio = 12.3456f;
// The ratio is multiplied by 100 before it is written, so 12.3456 gives "1,234.56%".
const auto kPercentage = [](CQXDataFormat& f) { return f.FormatPercentage(Opaque(kRatio)); };
void BM_Percentage(benchmark::State& state) { RunQxfmt(state, kPercentage); }
BENCHMARK(BM_Percentage)->Name("Number.PercentageFloat/qxfmt");
void BM_Percentage_Snprintf(benchmark::State& state) {
  RunPeer(state, Expected(kPercentage).c_str(), [](char16_t* out) {
    // The product is rounded to float first and only then widened to double, which is exact.
    // Multiplying in double instead would keep digits that the float product has lost and could
    // change the last decimal for some ratios.
    const float percent = Opaque(kRatio) * 100.0f;
    const std::size_t n = SnprintfGrouped("%.2f", static_cast<double>(percent), out);
    // The sign goes where a terminator would stand and the length grows by one; RunPeer puts its
    // own zero after it.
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
QXFMT_FLOOR_CASES("Number.PercentageFloat", Percentage, Expected(kPercentage), [](auto* out) {
  const float percent = Opaque(kRatio) * 100.0f;
  const std::size_t n = floors::Fixed2(out, static_cast<double>(percent), true);
  // A plain '%' converts to either code unit, so the one lambda serves both floors.
  out[n] = '%';
  return n + 1;
})
QXFMT_FACE_CASES("Number.PercentageFloat", Percentage, Expected(kPercentage),
                 [] { return qxfmt::percent(Opaque(kRatio)); })
QXFMT_FMT_PEER("Number.PercentageFloat", Percentage_Fmt,
               RunPeer(state, Expected(kPercentage).c_str(), [](char16_t* out) {
                 const float percent = Opaque(kRatio) * 100.0f;
                 // '%' has no special meaning to {fmt}, so the format string writes it and the
                 // returned length already counts it.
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
    // The test is on the output position, which counts the spaces too, and not on the bit index.
    // The first group thus has four bits and the later ones three: 0xA5A5A5A5 starts "1010 010 110
    // 100". Its 32 bits take 10 spaces, 42 units in all.
    if (o > 0 && o % 4 == 0) out[o++] = u' ';
    out[o++] = static_cast<unsigned char>(bits[i]);
  }
  return o;
}
void BM_Binary_ToChars(benchmark::State& state) {
  RunPeer(state, Expected(kBinary).c_str(), [](char16_t* out) {
    // std::to_chars drops leading zeros, so the digits are laid over a text of 32 zeros, aligned
    // to the right. The value 5 would give "101" with `n` = 3 and fill positions 29 to 31. For
    // kBits the top bit is set, so `n` is 32 and every zero is replaced.
    char text[33] = "00000000000000000000000000000000";
    char digits[33];
    const auto r = std::to_chars(digits, digits + 32, Opaque(kBits), 2);
    const auto n = static_cast<std::size_t>(r.ptr - digits);
    for (std::size_t i = 0; i < n; ++i) text[32 - n + i] = digits[i];
    return WidenSpaced(text, 32, out);
  });
}
BENCHMARK(BM_Binary_ToChars)->Name("Number.Binary32/to_chars");
QXFMT_FLOOR_CASES("Number.Binary32", Binary, Expected(kBinary),
                  [](auto* out) { return floors::Binary32(out, Opaque(kBits)); })
QXFMT_FACE_CASES("Number.Binary32", Binary, Expected(kBinary),
                 [] { return qxfmt::binary(Opaque(kBits)); })
QXFMT_FMT_PEER("Number.Binary32", Binary_Fmt,
               RunPeer(state, Expected(kBinary).c_str(), [](char16_t* out) {
                 char text[40];
                 // The "032" in the format pads to 32 digits with zeros, so this peer needs no
                 // separate alignment step before the spacing pass.
                 const char* end = fmt::format_to(text, "{:032b}", Opaque(kBits));
                 return WidenSpaced(text, static_cast<std::size_t>(end - text), out);
               }))

}  // namespace
