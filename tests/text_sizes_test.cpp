// Sizes and rates of the text face, and parse_size: the examples, the
// labels of each unit system, agreement with the members for classic
// units, and every size text read back to a count that writes it again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "qxfmt/text.h"
#include "size_test_support.h"
#include "text_test_support.h"

namespace {

using qxfmt::bit_rate;
using qxfmt::bits;
using qxfmt::byte_rate;
using qxfmt::bytes;
using qxfmt::parse_error;
using qxfmt::parse_size;
using qxfmt::unit;
using qxfmt::units;
using qxfmt::testing::Text;
using qxfmt::testing::Utf8;

constexpr std::uint64_t kMax = ~std::uint64_t{0};

std::string Ungrouped(std::string text) {
  std::erase(text, ',');
  return text;
}

TEST(TextSizes, Examples) {
  EXPECT_EQ(Text(bytes(1234567890)), "1.15 GB");
  EXPECT_EQ(Text(bytes(1234567890).unit(unit::kb)), "1,205,632.71 KB");
  EXPECT_EQ(Text(bytes(1234567890).decimals(1)), "1.1 GB");
  EXPECT_EQ(Text(bytes(1234567890).units(units::iec)), "1.15 GiB");
  EXPECT_EQ(Text(bytes(1234567890).units(units::si)), "1.23 GB");
  EXPECT_EQ(Text(bit_rate(2.5e9)), "2.50 Gbps");
  EXPECT_EQ(Text(bytes(-1536)), "-1536.00 B");  // negative: the plain unit
  EXPECT_EQ(Text(bytes(std::int64_t{-1536}).unit(unit::kb)), "-1.50 KB");
  EXPECT_EQ(Text(bytes(kMax)), "18446744073709551615.00 B");  // classic: as the members
  EXPECT_EQ(Text(bytes(kMax).units(units::iec)), "16.00 EiB");
  EXPECT_EQ(Text(bytes(kMax).units(units::si)), "18.45 EB");
  EXPECT_EQ(Text(bytes(2047).decimals(0)), "1 KB");  // cut
  EXPECT_EQ(Text(bits(1999).decimals(0)), "2 Kb");   // rounded
}

// Every label of every system, one value per step.
TEST(TextSizes, LabelsOfEachSystem) {
  struct Row {
    units system;
    const char* byte_labels[7];
    const char* bit_labels[7];
    const char* byte_rate_labels[7];
    const char* bit_rate_labels[7];
  };
  const Row rows[] = {
      {units::classic,
       {"B", "KB", "MB", "GB", "TB", "PB", "EB"},
       {"b", "Kb", "Mb", "Gb", "Tb", "Pb", "Eb"},
       {"Bps", "KBps", "MBps", "GBps", "TBps", "PBps", "EBps"},
       {"bps", "Kbps", "Mbps", "Gbps", "Tbps", "Pbps", "Ebps"}},
      {units::iec,
       {"B", "KiB", "MiB", "GiB", "TiB", "PiB", "EiB"},
       {"b", "Kib", "Mib", "Gib", "Tib", "Pib", "Eib"},
       {"B/s", "KiB/s", "MiB/s", "GiB/s", "TiB/s", "PiB/s", "EiB/s"},
       {"bps", "Kibps", "Mibps", "Gibps", "Tibps", "Pibps", "Eibps"}},
      {units::si,
       {"B", "kB", "MB", "GB", "TB", "PB", "EB"},
       {"b", "kb", "Mb", "Gb", "Tb", "Pb", "Eb"},
       {"B/s", "kB/s", "MB/s", "GB/s", "TB/s", "PB/s", "EB/s"},
       {"bps", "kbps", "Mbps", "Gbps", "Tbps", "Pbps", "Ebps"}},
  };
  for (const Row& row : rows) {
    for (int step = 0; step < 7; ++step) {
      const auto named = static_cast<unit>(step + 1);
      const auto suffix = [](const char* label) { return std::string(" ") + label; };
      EXPECT_EQ(Text(bytes(0).units(row.system).unit(named)),
                "0.00" + suffix(row.byte_labels[step]));
      EXPECT_EQ(Text(bits(0).units(row.system).unit(named)), "0.00" + suffix(row.bit_labels[step]));
      EXPECT_EQ(Text(byte_rate(0).units(row.system).unit(named)),
                "0.00" + suffix(row.byte_rate_labels[step]));
      EXPECT_EQ(Text(bit_rate(0.0).units(row.system).unit(named)),
                "0.00" + suffix(row.bit_rate_labels[step]));
    }
  }
}

// A chosen unit in iec and si goes on to E and follows the magnitude, for
// counts of 2^63 and more too; classic stops at TB, as the members do.
TEST(TextSizes, ChosenUnitsOfEachSystem) {
  EXPECT_EQ(Text(bytes(std::uint64_t{1} << 60).units(units::iec)), "1.00 EiB");
  EXPECT_EQ(Text(bytes((std::uint64_t{1} << 60) - 1).units(units::iec)), "1.00 EiB");
  EXPECT_EQ(Text(bytes(999).units(units::si)), "999.00 B");
  EXPECT_EQ(Text(bytes(1000).units(units::si)), "1.00 kB");
  EXPECT_EQ(Text(bytes(1015).units(units::si)), "1.02 kB");  // exact 1.015: ties to even
  EXPECT_EQ(Text(bits(1015).units(units::si)), "1.01 kb");   // bits: the double quotient
  EXPECT_EQ(Text(byte_rate(1e19).units(units::si)), "10.00 EB/s");
  EXPECT_EQ(Text(byte_rate(1e19)), "10000000000000000000.00 Bps");  // classic: plain
  EXPECT_EQ(Text(bit_rate(-1500.0).units(units::si)), "-1500.00 bps");
  EXPECT_EQ(Text(bytes(std::uint64_t{1} << 50)), "1024.00 TB");
  EXPECT_EQ(Text(byte_rate(std::nan("")).units(units::iec)), "nan B/s");
}

// In iec and si the unit is chosen after rounding: a number that rounds up
// to the base shows in the next unit, as numfmt does; the classic system
// keeps the members' texts.
TEST(TextSizes, IecAndSiChooseTheUnitAfterRounding) {
  EXPECT_EQ(Text(bytes(1048573).units(units::iec)), "1.00 MiB");  // was "1024.00 KiB"
  EXPECT_EQ(Text(bytes(999999).units(units::si)), "1.00 MB");     // was "1000.00 kB"
  EXPECT_EQ(Text(bytes(1048573)), "1024.00 KB");                  // classic: unchanged
  EXPECT_EQ(Text(bytes(1048570).units(units::iec)), "1023.99 KiB");
  EXPECT_EQ(Text(bytes(1048575).units(units::iec).decimals(0)), "1023 KiB");  // bytes are cut
  EXPECT_EQ(Text(bits(999500).units(units::si).decimals(0)), "1 Mb");         // 999.5 ties to even
  EXPECT_EQ(Text(bits(998500).units(units::si).decimals(0)), "998 kb");       // 998.5 ties to even
  EXPECT_EQ(Text(byte_rate(1023.996).units(units::iec)), "1.00 KiB/s");
  EXPECT_EQ(Text(bit_rate(999.995e3).units(units::si).decimals(1)), "1.0 Mbps");
  EXPECT_EQ(Text(bytes(999.9996).units(units::si).decimals(3)), "1.000 kB");
  EXPECT_EQ(Text(byte_rate(-1023.999).units(units::iec)), "-1024.00 B/s");  // negatives stay plain
}

// No iec or si text's number reaches the base unless its unit is the
// largest (E), and none skips a unit: one step down, named, the number
// reaches the base.
TEST(TextSizes, NoIecOrSiNumberReachesTheBase) {
  std::mt19937_64 rng(1024);
  const auto number_of = [](const std::string& text) {
    std::string digits;
    for (char c : text.substr(0, text.find(' ')))
      if (c != ',') digits += c;
    return std::stod(digits);
  };
  const auto step_of = [](const std::string& text) {
    switch (text[text.find(' ') + 1]) {
      case 'K':
      case 'k':
        return 1;
      case 'M':
        return 2;
      case 'G':
        return 3;
      case 'T':
        return 4;
      case 'P':
        return 5;
      case 'E':
        return 6;
      default:
        return 0;
    }
  };
  for (int i = 0; i < qxfmt::testing::Rounds(100000); ++i) {
    const bool iec = rng() % 2 == 0;
    const units system = iec ? units::iec : units::si;
    const double base = iec ? 1024 : 1000;
    const int decimals = static_cast<int>(rng() % 8);
    const std::uint64_t count = rng() >> (rng() % 64);
    // Near a step's top: a power of the base less a little.
    const double top =
        std::pow(base, static_cast<double>(1 + rng() % 6)) - static_cast<double>(rng() % 1000) / 64;
    const double value = i % 3 == 0 ? top : static_cast<double>(count) / 3;
    const auto write = [&](unit u) {
      switch (i % 4) {
        case 0:
          return Text(bytes(count).units(system).decimals(decimals).unit(u));
        case 1:
          return Text(bits(count).units(system).decimals(decimals).unit(u));
        case 2:
          return Text(byte_rate(value).units(system).decimals(decimals).unit(u));
        default:
          return Text(bit_rate(value).units(system).decimals(decimals).unit(u));
      }
    };
    const std::string text = write(unit::automatic);
    const int step = step_of(text);
    ASSERT_TRUE(step == 6 || number_of(text) < base) << '"' << text << '"';
    if (step > 0) {
      const std::string below = write(static_cast<unit>(step));  // unit::b + step - 1
      ASSERT_GE(number_of(below), base) << '"' << text << "\" one step down is \"" << below << '"';
    }
  }
}

TEST(TextSizes, LongestTextFitsMaxLength) {
  const double largest = std::numeric_limits<double>::max();
  const std::string text = Text(byte_rate(-largest).unit(unit::b).decimals(32).units(units::iec));
  EXPECT_EQ(text.size() + 2, qxfmt::max_length<byte_rate>);  // "B/s" is 2 shorter than "KiB/s"
  EXPECT_EQ(Text(bytes(kMax).unit(unit::b).decimals(40)),
            "18,446,744,073,709,551,615.00000000000000000000000000000000 B");
}

// The classic texts are the members' own, written by the same routine:
// a few values of each member guard the glue (under default settings).
TEST(TextSizes, ClassicEqualsTheMembers) {
  using qxfmt::testing::Unit;
  CQXDataFormat f;
  const std::uint64_t counts[] = {0, 1023, 1536, 1234567890, std::uint64_t{1} << 63, kMax};
  const double rates[] = {0.5, 1023.999, 2.5e9, -1500.0};
  for (int u = 0; u <= 5; ++u) {  // AUTO to TB
    const auto named = static_cast<unit>(u);
    for (const std::uint64_t count : counts) {
      const auto signed_count = static_cast<std::int64_t>(count);
      EXPECT_EQ(Text(bytes(count).unit(named).decimals(3)), Utf8(f.FormatByte(count, Unit(u), 3)));
      EXPECT_EQ(Text(bits(signed_count).unit(named)), Utf8(f.FormatBit(signed_count, Unit(u), 2)));
      EXPECT_EQ(Text(byte_rate(count).unit(named).decimals(0)),
                Utf8(f.FormatBytePerSecond(count, Unit(u), 0)));
      EXPECT_EQ(Text(bit_rate(signed_count).unit(named).decimals(1)),
                Utf8(f.FormatBitPerSecond(signed_count, Unit(u), 1)));
    }
    for (const double rate : rates) {
      EXPECT_EQ(Text(byte_rate(rate).unit(named)), Utf8(f.FormatBytePerSecond(rate, Unit(u), 2)));
      EXPECT_EQ(Text(bit_rate(rate).unit(named).decimals(4)),
                Utf8(f.FormatBitPerSecond(rate, Unit(u), 4)));
    }
    f.Reset();
  }
}

struct ParseCase {
  const char* text;
  std::uint64_t count;
  parse_error error;
};

void ExpectParsed(std::initializer_list<ParseCase> cases, const units* system) {
  for (const ParseCase& c : cases) {
    const std::string text = c.text;
    const std::u16string wide(text.begin(), text.end());
    const auto narrow_result = system ? parse_size(text, *system) : parse_size(text);
    const auto wide_result = system ? parse_size(wide, *system) : parse_size(wide);
    EXPECT_EQ(narrow_result.error(), c.error) << '"' << text << '"';
    EXPECT_EQ(wide_result.error(), c.error) << '"' << text << '"';
    if (c.error == parse_error::none) {
      EXPECT_EQ(*narrow_result, c.count) << '"' << text << '"';
      EXPECT_EQ(*wide_result, c.count) << '"' << text << '"';
    }
  }
}

constexpr parse_error kOk = parse_error::none;
constexpr parse_error kInvalid = parse_error::invalid;
constexpr parse_error kRange = parse_error::out_of_range;

TEST(ParseSize, AutomaticReading) {
  ExpectParsed(
      {
          {"1.5K", 1500, kOk},  // a bare letter: powers of 1000, as numfmt reads it
          {"1.5Ki", 1536, kOk},
          {"1.5ki", 1536, kOk},  // the letter in either case, as for "k"
          {"1.5 kiB", 1536, kOk},
          {"1.5 kib", 1536, kOk},
          {"1.5 KB", 1536, kOk},  // the members' byte labels: 1024
          {"1.5KB", 1536, kOk},
          {"1.5 kB", 1500, kOk},          // SI bytes
          {"1.50 Kb", 1500, kOk},         // bits are in steps of 1000
          {"1.15 GiB", 1234803098, kOk},  // 1234803097.6, rounded
          {"2500000000", 2500000000, kOk},
          {"1,205,632.71 KB", 1234567895, kOk},
          {"1.50 KBps", 1536, kOk},
          {"1.5 kB/s", 1500, kOk},
          {"2.50 Gbps", 2500000000, kOk},
          {"1023.00 B", 1023, kOk},
          {"0.5 B", 0, kOk},  // ties to even
          {"1.5 B", 2, kOk},
          {"2.5", 2, kOk},
          {"16 EiB", 0, kRange},  // 2^64
          {"18446744073709551615", kMax, kOk},
          {"18446744073709551616", 0, kRange},
          {"18,446,744,073,709,551,615.00 B", kMax, kOk},
          {"18446744073709551615.5", 0, kRange},  // rounds up past the top
          {"99999999999999999999999999 B", 0, kRange},
          {"15.99999999999999999999 EiB", 0, kRange},  // rounds to 2^64
          {"15.9999999999999999 EiB", 18446744073709551501u, kOk},
          {"-1 KB", 0, kRange},  // a count has no sign
          {"", 0, parse_error::empty},
      },
      nullptr);
}

TEST(ParseSize, RefusesWhatIsNotASizeText) {
  ExpectParsed(
      {
          {"1.5X", 0, kInvalid},     {"1.5 X", 0, kInvalid},   {"1.5 ", 0, kInvalid},
          {" 1.5", 0, kInvalid},     {"1.5  KB", 0, kInvalid}, {".5K", 0, kInvalid},
          {"5.", 0, kInvalid},       {"5.K", 0, kInvalid},     {"1,23", 0, kInvalid},
          {"1234,567", 0, kInvalid}, {"1,2345", 0, kInvalid},  {"1.5 KBx", 0, kInvalid},
          {"1.5 KBp", 0, kInvalid},  {"1.5 KB/", 0, kInvalid}, {"1.5 kIB", 0, kInvalid},
          {"1.5 iB", 0, kInvalid},   {"KB", 0, kInvalid},      {"1e9", 0, kInvalid},
          {"+5", 0, kInvalid},       {"1.5.0", 0, kInvalid},   {"1.5Kps", 0, kInvalid},
          {"0x10", 0, kInvalid},     {"-", 0, kInvalid},       {"1.5 m", 0, kInvalid},
      },
      nullptr);
}

TEST(ParseSize, EachSystemReadsItsPrefixes) {
  const units iec = units::iec, si = units::si, classic = units::classic;
  ExpectParsed({{"1.5K", 1536, kOk},
                {"1.5 kB", 1536, kOk},
                {"1 Kib", 1024, kOk},
                {"1.5kiB", 1536, kOk},
                {"1 EiB", std::uint64_t{1} << 60, kOk}},
               &iec);
  ExpectParsed({{"1.5K", 1500, kOk},
                {"1.5 KB", 1500, kOk},
                {"1.23 GB", 1230000000, kOk},
                {"1 EB", 1000000000000000000u, kOk},
                {"1 KiB", 0, kInvalid},
                {"1 kiB", 0, kInvalid}},
               &si);
  ExpectParsed({{"1.5K", 1536, kOk},
                {"1.5 KB", 1536, kOk},
                {"1.5 Kb", 1500, kOk},
                {"1 TB", std::uint64_t{1} << 40, kOk},
                {"1 PB", std::uint64_t{1} << 50, kOk},
                {"1 KiB", 0, kInvalid},
                {"1 kiB", 0, kInvalid},
                {"1 kB", 0, kInvalid}},
               &classic);
}

// The reader stops at the view's end: a text cut out of a longer one
// reads as itself.
TEST(ParseSize, NeverReadsPastTheView) {
  const std::string longer = "1.5 KBx";
  EXPECT_EQ(*parse_size(std::string_view(longer).substr(0, 6)), 1536u);
  EXPECT_EQ(parse_size(std::string_view(longer).substr(0, 4)).error(), kInvalid);  // "1.5 "
  const std::u16string wide = u"2 MB!";
  EXPECT_EQ(*parse_size(std::u16string_view(wide).substr(0, 4)), 2097152u);
}

// Every size text the library writes reads back to a count that writes
// the same text, in the system it was written in. A chosen unit is named
// on the way back where the number reached the next step (1048575 bytes
// show as "1024.00 KB", and 2^20 reads as 1.00 MB) or the count's top bit
// keeps the classic unit plain.
TEST(ParseSize, EveryTextReadsBackToTheSameText) {
  std::mt19937_64 rng(5150);
  CQXDataFormat f;
  const units systems[] = {units::classic, units::iec, units::si};
  for (int i = 0; i < qxfmt::testing::Rounds(30000); ++i) {
    std::uint64_t count = rng() >> (rng() % 64);
    if (i % 4 == 0) count |= std::uint64_t{1} << (53 + rng() % 11);
    const units system = systems[rng() % 3];
    const auto named = static_cast<unit>(rng() % 8);
    const int decimals = static_cast<int>(rng() % 12);
    const bool of_bits = rng() % 2 == 0;
    const auto write = [&](std::uint64_t c, unit u) {
      return of_bits ? qxfmt::to_string(bits(c).units(system).unit(u).decimals(decimals))
                     : qxfmt::to_string(bytes(c).units(system).unit(u).decimals(decimals));
    };
    const std::string text = write(count, named);
    const auto read = parse_size(text, system);
    ASSERT_TRUE(read) << '"' << text << "\" " << qxfmt::message(read.error());
    const std::string again = write(*read, named);
    if (again == text) continue;
    // Bits in steps of 1000 are divided as doubles: past 2^53 the text
    // shows the double quotient's digits, and a count within the double's
    // precision is all a reader can give back.
    const bool double_quotient = of_bits && system != units::iec && !text.ends_with(" b");
    if (double_quotient && count >> 53 != 0) {
      const double error = std::abs(static_cast<double>(*read) - static_cast<double>(count));
      EXPECT_LE(error, static_cast<double>(count) * 0x1p-50) << '"' << text << '"';
      continue;
    }
    // Only a chosen unit may differ, and only at a step's top or with the
    // top bit set; in the unit the text shows, named, the count writes the
    // same number.
    EXPECT_EQ(named, unit::automatic) << '"' << text << "\" read as " << *read;
    EXPECT_TRUE(text.find("1024.") == 0 || text.find("1000.") == 0 || count >> 63 != 0)
        << '"' << text << "\" read as " << *read << ", written again as \"" << again << '"';
    bool same_in_its_unit = false;
    for (int u = 1; u <= 7; ++u) {
      if (Ungrouped(write(count, static_cast<unit>(u))) == text) {
        same_in_its_unit = Ungrouped(write(*read, static_cast<unit>(u))) == text;
      }
    }
    EXPECT_TRUE(same_in_its_unit) << '"' << text << "\" read as " << *read;
  }
  // The members' texts read back in the automatic reading.
  for (int i = 0; i < qxfmt::testing::Rounds(20000); ++i) {
    const std::uint64_t count = rng() >> (rng() % 64);
    const int unit_value = static_cast<int>(rng() % 6);
    const int decimals = static_cast<int>(rng() % 10);
    const bool of_bits = rng() % 2 == 0;
    const auto write = [&](std::uint64_t c) {
      return Utf8(of_bits ? f.FormatBit(c, qxfmt::testing::Unit(unit_value), decimals)
                          : f.FormatByte(c, qxfmt::testing::Unit(unit_value), decimals));
    };
    const std::string text = write(count);
    const auto read = parse_size(text);
    ASSERT_TRUE(read) << '"' << text << '"';
    const std::string again = write(*read);
    if (of_bits && unit_value != 1 && count >> 53 != 0) continue;  // as above
    if (again != text) {
      // Only at a step's top ("1024.00 KB") or with the top bit set.
      EXPECT_TRUE(text.find("1024.") == 0 || text.find("1000.") == 0 || count >> 63 != 0)
          << '"' << text << "\" read as " << *read << ", written again as \"" << again << '"';
    }
    f.Reset();
  }
}

}  // namespace
