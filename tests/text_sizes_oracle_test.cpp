// The text face's sizes and rates in every unit system against texts made
// independently: integer counts divided exactly with string arithmetic,
// doubles printed by glibc's printf after the scaling the face documents,
// the unit found by comparing with powers of the base and then with the
// rounded text, grouping by a routine of the test's own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "exact_decimal.h"
#include "qxfmt/text.h"
#include "test_support.h"

namespace {

using qxfmt::size_kind;
using qxfmt::unit;
using qxfmt::units;
using qxfmt::testing::ExactDecimalQuotient;
using qxfmt::testing::ExactQuotient;
using qxfmt::testing::GroupIntegerPart;
using qxfmt::testing::PrintfFixed;

constexpr int kLargestStep = 6;  // E

const char* const kLabels[3][4][7] = {
    {{"B", "KB", "MB", "GB", "TB", "PB", "EB"},
     {"b", "Kb", "Mb", "Gb", "Tb", "Pb", "Eb"},
     {"Bps", "KBps", "MBps", "GBps", "TBps", "PBps", "EBps"},
     {"bps", "Kbps", "Mbps", "Gbps", "Tbps", "Pbps", "Ebps"}},
    {{"B", "KiB", "MiB", "GiB", "TiB", "PiB", "EiB"},
     {"b", "Kib", "Mib", "Gib", "Tib", "Pib", "Eib"},
     {"B/s", "KiB/s", "MiB/s", "GiB/s", "TiB/s", "PiB/s", "EiB/s"},
     {"bps", "Kibps", "Mibps", "Gibps", "Tibps", "Pibps", "Eibps"}},
    {{"B", "kB", "MB", "GB", "TB", "PB", "EB"},
     {"b", "kb", "Mb", "Gb", "Tb", "Pb", "Eb"},
     {"B/s", "kB/s", "MB/s", "GB/s", "TB/s", "PB/s", "EB/s"},
     {"bps", "kbps", "Mbps", "Gbps", "Tbps", "Pbps", "Ebps"}},
};

// One value as the face takes it: a count by sign and magnitude, or a
// double.
struct Amount {
  bool is_double = false;
  bool negative = false;
  std::uint64_t magnitude = 0;
  double value = 0;
};

struct Options {
  size_kind kind;
  units system;
  unit named;  // automatic: chosen from the value
  int decimals;
};

bool CountsBits(size_kind kind) { return kind == size_kind::bits || kind == size_kind::bit_rate; }

// 1024^k for bytes in classic and for everything in iec; 1000^k else.
bool Binary(const Options& o) {
  return o.system == units::iec || (o.system == units::classic && !CountsBits(o.kind));
}

// The number in step k, ungrouped.
std::string Number(const Amount& a, const Options& o, int k) {
  const bool binary = Binary(o);
  const double decimal_divisor = std::pow(10.0, 3 * k);  // 1e3k: exact doubles up to 1e18
  if (a.is_double) {
    return PrintfFixed(binary ? std::ldexp(a.value, -10 * k) : a.value / decimal_divisor,
                       o.decimals);
  }
  if (!binary && CountsBits(o.kind) && k > 0) {  // bits in steps of 1000: the double quotient
    const double q = static_cast<double>(a.magnitude) / decimal_divisor;
    return PrintfFixed(a.negative ? -q : q, o.decimals);
  }
  const bool cut = !CountsBits(o.kind) && !a.negative && o.decimals <= 0;
  return binary ? ExactQuotient(a.negative, a.magnitude, 10 * k, o.decimals, cut)
                : ExactDecimalQuotient(a.negative, a.magnitude, 3 * k, o.decimals, cut);
}

// Whether the value reaches base^k, compared exactly.
bool Reaches(const Amount& a, bool binary, int k) {
  if (a.is_double) return a.value >= (binary ? std::ldexp(1.0, 10 * k) : std::pow(10.0, 3 * k));
  if (binary) return a.magnitude >> (10 * k) != 0;
  return std::to_string(a.magnitude).size() > static_cast<std::size_t>(3 * k);
}

int Step(const Amount& a, const Options& o) {
  if (o.named != unit::automatic) {
    const int k = static_cast<int>(o.named) - static_cast<int>(unit::b);
    return k >= 0 && k <= kLargestStep ? k : 0;
  }
  const bool binary = Binary(o);
  if (o.system == units::classic) {
    // The members' choice: the value cut to a signed 64-bit count (none
    // past it, none below 0), up to T.
    Amount compared = a;
    if (a.is_double) {
      if (!(a.value >= 0 && a.value < 0x1p63)) return 0;
      compared = Amount{false, false, static_cast<std::uint64_t>(a.value), 0};
    } else if (a.negative || a.magnitude >> 63 != 0) {
      return 0;
    }
    int k = 0;
    while (k < 4 && Reaches(compared, binary, k + 1)) ++k;
    return k;
  }
  if (a.is_double ? !(a.value >= 0) || std::isinf(a.value) : a.negative) return 0;
  int k = 0;
  while (k < kLargestStep && Reaches(a, binary, k + 1)) ++k;
  if (k == kLargestStep) return k;
  // The unit follows the rounded number: one that reaches the base moves on.
  const std::string number = Number(a, o, k);
  const std::string integer = number.substr(0, number.find('.'));
  return std::stoull(integer) >= (binary ? 1024u : 1000u) ? k + 1 : k;
}

std::string Oracle(const Amount& a, const Options& o) {
  const int k = Step(a, o);
  const std::string number = Number(a, o, k);
  const bool grouped = o.named != unit::automatic;
  return (grouped ? GroupIntegerPart(number) : number) + " " +
         kLabels[static_cast<int>(o.system)][static_cast<int>(o.kind)][k];
}

template <size_kind Kind, class Value>
std::string Face(Value value, const Options& o) {
  return qxfmt::to_string(
      qxfmt::basic_size<Kind>(value).units(o.system).unit(o.named).decimals(o.decimals));
}

std::string FaceOf(const Amount& a, std::int64_t as_signed, const Options& o) {
  const auto write = [&](auto value) {
    switch (o.kind) {
      case size_kind::bytes:
        return Face<size_kind::bytes>(value, o);
      case size_kind::bits:
        return Face<size_kind::bits>(value, o);
      case size_kind::byte_rate:
        return Face<size_kind::byte_rate>(value, o);
      default:
        return Face<size_kind::bit_rate>(value, o);
    }
  };
  if (a.is_double) return write(a.value);
  if (a.negative) return write(as_signed);
  return write(a.magnitude);
}

struct Draw {
  std::mt19937_64 rng{20261231};

  std::uint64_t Count() {
    switch (rng() % 4) {
      case 0:  // near a power of either base, where the unit turns
      {
        const int k = 1 + static_cast<int>(rng() % 6);
        const std::uint64_t power = rng() % 2 ? std::uint64_t{1} << (10 * k)
                                              : static_cast<std::uint64_t>(std::pow(10.0, 3 * k));
        return power - rng() % (power / 64 + 2) + rng() % 3;
      }
      case 1:
        return rng() | std::uint64_t{1} << (53 + rng() % 11);  // past a double's integers
      default:
        return rng() >> (rng() % 64);
    }
  }

  double Double() {
    switch (rng() % 16) {
      case 0:
        return std::numeric_limits<double>::infinity() * (rng() % 2 ? 1 : -1);
      case 1:
        return std::numeric_limits<double>::quiet_NaN();
      case 2:
        return static_cast<double>(Count());
      default:
        return std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 130) - 60) *
               (rng() % 8 == 0 ? -1 : 1);
    }
  }

  Options Pick() {
    Options o;
    o.kind = static_cast<size_kind>(rng() % 4);
    o.system = static_cast<units>(rng() % 3);
    o.named = rng() % 3 == 0 ? static_cast<unit>(rng() % 8) : unit::automatic;
    o.decimals = rng() % 4 == 0 ? static_cast<int>(rng() % 40) - 3 : static_cast<int>(rng() % 4);
    return o;
  }
};

TEST(TextSizesOracle, EverySystemKindAndUnit) {
  Draw draw;
  for (int i = 0; i < qxfmt::testing::Rounds(60000); ++i) {
    const Options o = draw.Pick();
    Amount a;
    std::int64_t as_signed = 0;
    switch (i % 3) {
      case 0:
        a.magnitude = draw.Count();
        break;
      case 1:  // a signed count, negative half of the time
        as_signed = static_cast<std::int64_t>(draw.Count() >> 1);
        if (draw.rng() % 2) as_signed = -as_signed - static_cast<std::int64_t>(draw.rng() % 2);
        a.negative = as_signed < 0;
        a.magnitude = a.negative ? 0 - static_cast<std::uint64_t>(as_signed)
                                 : static_cast<std::uint64_t>(as_signed);
        break;
      default:
        a.is_double = true;
        a.value = draw.Double();
        break;
    }
    const std::string face = FaceOf(a, as_signed, o);
    ASSERT_EQ(face, Oracle(a, o)) << "kind " << static_cast<int>(o.kind) << " system "
                                  << static_cast<int>(o.system) << " unit "
                                  << static_cast<int>(o.named) << " decimals " << o.decimals
                                  << " value "
                                  << (a.is_double
                                          ? std::to_string(a.value)
                                          : (a.negative ? "-" : "") + std::to_string(a.magnitude));
  }
}

}  // namespace
