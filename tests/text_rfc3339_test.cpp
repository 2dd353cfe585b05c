// Reading RFC 3339 texts: RFC 3339's own examples, the grammar's edges, the
// bounds of the view, the round trip of every text utc_time and zoned
// write, and agreement with Python's datetime.fromisoformat.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "python_oracle.h"
#include "qxfmt/text/rfc3339.h"
#include "qxfmt/text/time.h"
#include "test_support.h"
#include "time_zone.h"

namespace {

using namespace std::chrono;
using qxfmt::parse_error;
using qxfmt::parse_rfc3339;
using qxfmt::parse_rfc3339_time;
using qxfmt::rfc3339_time;

struct Row {
  const char* text;
  std::int64_t seconds;
  std::int64_t nanoseconds;
  std::int64_t offset;
};

// The examples of RFC 3339 section 5.8, then the grammar's other forms.
TEST(ParseRfc3339, ReadsTheRfcExamplesAndEveryForm) {
  const Row rows[] = {
      {"1985-04-12T23:20:50.52Z", 482196050, 520000000, 0},
      {"1996-12-19T16:39:57-08:00", 851042397, 0, -28800},
      {"1937-01-01T12:00:27.87+00:20", -1041337173, 870000000, 1200},
      // Separators and marks: "t", "z" and the space of section 5.6's note.
      {"1985-04-12t23:20:50.52z", 482196050, 520000000, 0},
      {"1985-04-12 23:20:50.52Z", 482196050, 520000000, 0},
      // One to nine fraction digits, scaled; zeros kept as written.
      {"2020-06-01T12:04:05.1Z", 1591013045, 100000000, 0},
      {"2020-06-01T12:04:05.000042Z", 1591013045, 42000, 0},
      {"2020-06-01T12:04:05.123456789Z", 1591013045, 123456789, 0},
      {"2020-06-01T12:04:05.000000000Z", 1591013045, 0, 0},
      // The offsets' edges, and a date that moves with its offset.
      {"2020-06-01T00:00:00+23:59", 1590883260, 0, 86340},
      {"2020-06-01T23:59:59-23:59", 1591142339, 0, -86340},
      {"2020-06-01T14:04:05+02:00", 1591013045, 0, 7200},
      // The calendar's edges: leap days, year 0000 and 9999.
      {"2000-02-29T00:00:00Z", 951782400, 0, 0},
      {"2024-02-29T12:00:00Z", 1709208000, 0, 0},
      {"0000-01-01T00:00:00Z", -62167219200, 0, 0},
      {"0001-01-01T00:00:00Z", -62135596800, 0, 0},
      {"9999-12-31T23:59:59.999999999Z", 253402300799, 999999999, 0},
      {"1969-12-31T23:59:59.5Z", -1, 500000000, 0},
  };
  for (const Row& row : rows) {
    const auto r = parse_rfc3339_time(row.text);
    ASSERT_TRUE(r) << row.text << ": " << r.error();
    EXPECT_EQ(r->seconds.time_since_epoch().count(), row.seconds) << row.text;
    EXPECT_EQ(r->subseconds.count(), row.nanoseconds) << row.text;
    EXPECT_EQ(r->utc_offset.count(), row.offset) << row.text;
    EXPECT_FALSE(r->unknown_local_offset) << row.text;
    EXPECT_EQ(parse_rfc3339_time(qxfmt::testing::Utf16(row.text)).value(), *r) << row.text;
  }
  EXPECT_EQ(parse_rfc3339_time("2020-06-01T12:04:05.000042Z")->fraction_digits, 6);
  EXPECT_EQ(parse_rfc3339_time("2020-06-01T12:04:05Z")->fraction_digits, 0);
}

// RFC 3339 section 4.3: "-00:00" names the instant in UTC but no local
// offset; "+00:00" and "Z" name UTC as the local time.
TEST(ParseRfc3339, MinusZeroSaysTheLocalOffsetIsUnknown) {
  const auto unknown = parse_rfc3339_time("2020-06-01T12:04:05-00:00");
  ASSERT_TRUE(unknown);
  EXPECT_TRUE(unknown->unknown_local_offset);
  EXPECT_EQ(unknown->seconds, parse_rfc3339_time("2020-06-01T12:04:05Z")->seconds);
  EXPECT_FALSE(parse_rfc3339_time("2020-06-01T12:04:05+00:00")->unknown_local_offset);
  EXPECT_FALSE(parse_rfc3339_time("2020-06-01T12:04:05Z")->unknown_local_offset);
}

TEST(ParseRfc3339, NanosecondInstants) {
  EXPECT_EQ(parse_rfc3339("1985-04-12T23:20:50.52Z")->time_since_epoch().count(),
            482196050520000000);
  EXPECT_EQ(parse_rfc3339(u"2020-06-01T14:04:05.000042+02:00").value(),
            sys_time<nanoseconds>(nanoseconds(1591013045000042000)));
  // The ends of a 64-bit count of nanoseconds, and one step past each.
  EXPECT_EQ(parse_rfc3339("2262-04-11T23:47:16.854775807Z")->time_since_epoch().count(), INT64_MAX);
  EXPECT_EQ(parse_rfc3339("1677-09-21T00:12:43.145224192Z")->time_since_epoch().count(), INT64_MIN);
  EXPECT_EQ(parse_rfc3339("2262-04-11T23:47:16.854775808Z").error(), parse_error::out_of_range);
  EXPECT_EQ(parse_rfc3339("1677-09-21T00:12:43.145224191Z").error(), parse_error::out_of_range);
  EXPECT_EQ(parse_rfc3339("9999-12-31T23:59:59Z").error(), parse_error::out_of_range);
  EXPECT_TRUE(parse_rfc3339_time("9999-12-31T23:59:59Z"));
}

TEST(ParseRfc3339, RefusesWhatTheGrammarRefuses) {
  const struct {
    const char* text;
    parse_error error;
  } rows[] = {
      {"", parse_error::empty},
      // Missing or extra parts.
      {"2020-06-01", parse_error::invalid},
      {"2020-06-01T14:04:05", parse_error::invalid},  // no offset
      {"2020-06-01T14:04Z", parse_error::invalid},
      {"2020-06-01T14:04:05ZZ", parse_error::invalid},
      {"2020-06-01T14:04:05Z ", parse_error::invalid},
      {" 2020-06-01T14:04:05Z", parse_error::invalid},
      {"2020-06-01T14:04:05.Z", parse_error::invalid},  // a point needs a digit
      {"2020-06-01T14:04:05.5", parse_error::invalid},
      {"2020-06-01T14:04:05,5Z", parse_error::invalid},  // ISO 8601's comma
      // Field widths and separators.
      {"2020-6-01T14:04:05Z", parse_error::invalid},
      {"20200-06-01T14:04:05Z", parse_error::invalid},
      {"2020/06/01T14:04:05Z", parse_error::invalid},
      {"2020-06-01_14:04:05Z", parse_error::invalid},
      {"2020-06-01  14:04:05Z", parse_error::invalid},
      {"2020-06-01T14.04.05Z", parse_error::invalid},
      {"20200601T140405Z", parse_error::invalid},
      {"+2020-06-01T14:04:05Z", parse_error::invalid},
      {"2020-06-01T14:04:05UTC", parse_error::invalid},
      // Offsets: "+hh:mm" only.
      {"2020-06-01T14:04:05+0200", parse_error::invalid},
      {"2020-06-01T14:04:05+02", parse_error::invalid},
      {"2020-06-01T14:04:05+2:00", parse_error::invalid},
      {"2020-06-01T14:04:05+00:53:28", parse_error::invalid},  // local mean time
      {"2020-06-01T14:04:05 +02:00", parse_error::invalid},
      {"2020-06-01T14:04:05+-2:00", parse_error::invalid},
      // Signs and blanks inside numbers.
      {"2020-06-01T14:04:+5Z", parse_error::invalid},
      {"2020-06-01T14:04: 5Z", parse_error::invalid},
      {"2020-06-01T14:04:05.-5Z", parse_error::invalid},
      // Ranges, once the form is whole.
      {"2020-00-01T14:04:05Z", parse_error::out_of_range},
      {"2020-13-01T14:04:05Z", parse_error::out_of_range},
      {"2020-06-00T14:04:05Z", parse_error::out_of_range},
      {"2020-06-31T14:04:05Z", parse_error::out_of_range},
      {"2021-02-29T14:04:05Z", parse_error::out_of_range},
      {"1900-02-29T14:04:05Z", parse_error::out_of_range},
      {"2020-06-01T24:00:00Z", parse_error::out_of_range},
      {"2020-06-01T14:60:05Z", parse_error::out_of_range},
      {"2020-06-01T14:04:61Z", parse_error::out_of_range},
      {"2020-06-01T14:04:05+24:00", parse_error::out_of_range},
      {"2020-06-01T14:04:05+02:60", parse_error::out_of_range},
      {"2020-06-01T14:04:05.1234567890Z", parse_error::out_of_range},  // ten digits
      // The leap second of RFC 3339's examples, refused (see rfc3339.h).
      {"1990-12-31T23:59:60Z", parse_error::out_of_range},
      {"1990-12-31T15:59:60-08:00", parse_error::out_of_range},
      // The form is checked whole before any range.
      {"2020-13-01T14:04:05", parse_error::invalid},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(parse_rfc3339_time(row.text).error(), row.error) << '"' << row.text << '"';
    EXPECT_EQ(parse_rfc3339_time(qxfmt::testing::Utf16(row.text)).error(), row.error) << row.text;
    EXPECT_EQ(parse_rfc3339(row.text).error(), row.error) << row.text;
  }
}

// UTF-16 units are never narrowed: a unit whose low byte is a digit or a
// separator is not one.
TEST(ParseRfc3339, WideUnitsAreNotNarrowed) {
  std::u16string text = u"2020-06-01T14:04:05Z";
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::u16string changed = text;
    changed[i] = static_cast<char16_t>(changed[i] + 0x100);
    EXPECT_EQ(parse_rfc3339_time(changed).error(), parse_error::invalid) << i;
  }
  EXPECT_EQ(parse_rfc3339_time(u"２０２０-06-01T14:04:05Z").error(), parse_error::invalid);
}

// Every proper prefix of a valid text is refused, read from heap memory of
// exactly its length (so that AddressSanitizer sees any read past the
// view), and a view ending early never sees the units after it.
TEST(ParseRfc3339, NeverReadsPastTheView) {
  for (const std::string text : {"2020-06-01T14:04:05.123456789+02:00", "2020-06-01T14:04:05Z"}) {
    for (std::size_t n = 0; n < text.size(); ++n) {
      std::unique_ptr<char[]> exact(new char[n > 0 ? n : 1]);
      text.copy(exact.get(), n);
      EXPECT_FALSE(parse_rfc3339_time(std::string_view(exact.get(), n))) << text.substr(0, n);
      std::unique_ptr<char16_t[]> wide(new char16_t[n > 0 ? n : 1]);
      for (std::size_t i = 0; i < n; ++i) wide[i] = static_cast<char16_t>(text[i]);
      EXPECT_FALSE(parse_rfc3339_time(std::u16string_view(wide.get(), n))) << text.substr(0, n);
    }
    EXPECT_TRUE(parse_rfc3339_time(text));
  }
}

// The count of `count` units of `per_second` as whole seconds and
// nanoseconds, floored.
void Split(std::int64_t count, std::int64_t per_second, std::int64_t& s, std::int64_t& ns) {
  s = count / per_second;
  std::int64_t rest = count % per_second;
  if (rest < 0) {
    --s;
    rest += per_second;
  }
  ns = rest * (1000000000 / per_second);
}

template <class Duration>
std::pair<std::string, std::string> Texts(std::int64_t count, const qxfmt::zone& z) {
  const sys_time<Duration> t{Duration(count)};
  return {qxfmt::to_string(qxfmt::utc_time(t)), qxfmt::to_string(qxfmt::zoned(t, z))};
}

// Every RFC 3339 text utc_time and zoned write reads back to the instant
// at its resolution, over the whole range of years 1 to 9999, in zones
// with historical offsets. Offsets with seconds (local mean time) are not
// RFC 3339 and are refused; texts out of range are not timestamps.
TEST(ParseRfc3339, ReadsBackEveryTextTheWritersWrite) {
  std::vector<qxfmt::zone> zones = {qxfmt::zone::utc()};
  for (const char* name : {"Europe/Berlin", "America/New_York", "Asia/Kathmandu",
                           "Pacific/Kiritimati", "America/St_Johns", "Europe/Amsterdam"}) {
    if (qxfmt::testing::HasZoneFile(name)) zones.push_back(qxfmt::zone::locate(name));
  }
  QXFMT_NEEDS(zones.size() > 1, "tzdata's zone files");
  std::mt19937_64 random(3339);
  std::uniform_int_distribution<std::int64_t> seconds(-62135596800 - 86400, 253402300799 + 86400);
  std::uniform_int_distribution<std::int64_t> any_count(INT64_MIN, INT64_MAX);
  int refused_offsets = 0;
  for (int i = 0; i < qxfmt::testing::Rounds(200000); ++i) {
    const qxfmt::zone& z = zones[static_cast<std::size_t>(i) % zones.size()];
    const int resolution = static_cast<int>(random() % 4);
    const std::int64_t per_second = resolution == 0   ? 1
                                    : resolution == 1 ? 1000
                                    : resolution == 2 ? 1000000
                                                      : 1000000000;
    // Seconds anywhere in the years; at nanoseconds, any 64-bit count.
    std::int64_t count = resolution == 3 ? any_count(random) : seconds(random);
    if (resolution == 1 || resolution == 2) {
      count = count * per_second + static_cast<std::int64_t>(random() % 1000000) % per_second;
    }
    std::int64_t want_s = 0;
    std::int64_t want_ns = 0;
    Split(count, per_second, want_s, want_ns);
    const auto [utc, local] = resolution == 0   ? Texts<std::chrono::seconds>(count, z)
                              : resolution == 1 ? Texts<milliseconds>(count, z)
                              : resolution == 2 ? Texts<microseconds>(count, z)
                                                : Texts<nanoseconds>(count, z);
    for (const std::string& text : {utc, local}) {
      if (text == "[TIME_OUT_RANGE]") continue;
      const auto r = parse_rfc3339_time(text);
      const auto colons = std::count(text.begin() + 11, text.end(), ':');
      if (colons == 4) {  // "+00:53:28"
        EXPECT_EQ(r.error(), parse_error::invalid) << text;
        ++refused_offsets;
        continue;
      }
      ASSERT_TRUE(r) << text << ": " << r.error();
      ASSERT_EQ(r->seconds.time_since_epoch().count(), want_s) << text;
      ASSERT_EQ(r->subseconds.count(), want_ns) << text;
      ASSERT_EQ(r->fraction_digits, resolution * 3) << text;
      if (resolution == 3) {
        ASSERT_EQ(parse_rfc3339(text)->time_since_epoch().count(), count) << text;
      }
    }
  }
  EXPECT_GT(refused_offsets, 0) << "no local mean time drawn";
}

// A valid RFC 3339 text from the generator: any date of years 1 to 9999,
// any time, 0 to 9 fraction digits, either separator, any offset.
std::string RandomText(std::mt19937_64& random) {
  const int year = static_cast<int>(random() % 9999) + 1;
  const int month = static_cast<int>(random() % 12) + 1;
  const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  const int day = static_cast<int>(random() % static_cast<unsigned>(days[month - 1] +
                                                                    (month == 2 && leap ? 1 : 0))) +
                  1;
  char text[64];
  int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d%c%02d:%02d:%02d", year, month, day,
                        random() % 2 ? 'T' : ' ', static_cast<int>(random() % 24),
                        static_cast<int>(random() % 60), static_cast<int>(random() % 60));
  const int digits = static_cast<int>(random() % 10);
  if (digits > 0) {
    text[n++] = '.';
    for (int i = 0; i < digits; ++i) text[n++] = static_cast<char>('0' + random() % 10);
  }
  switch (random() % 3) {
    case 0:
      text[n++] = 'Z';
      break;
    default:
      n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "%c%02d:%02d",
                         random() % 2 ? '+' : '-', static_cast<int>(random() % 24),
                         static_cast<int>(random() % 60));
      break;
  }
  return std::string(text, static_cast<std::size_t>(n));
}

// One or two edits of a valid text: a unit replaced, dropped or added.
std::string Mutate(std::string text, std::mt19937_64& random) {
  static constexpr char kUnits[] = "0123456789-:T tZz+.,x";
  const int edits = static_cast<int>(random() % 2) + 1;
  for (int e = 0; e < edits && !text.empty(); ++e) {
    const std::size_t at = random() % text.size();
    const char unit = kUnits[random() % (sizeof kUnits - 1)];
    switch (random() % 3) {
      case 0:
        text[at] = unit;
        break;
      case 1:
        text.erase(at, 1);
        break;
      default:
        text.insert(at, 1, unit);
        break;
    }
  }
  return text;
}

// Python's reading of each text, one line per text: "ERR" or the days,
// seconds and microseconds since 1970 of the aware datetime.
std::vector<std::string> PythonReadings(const std::vector<std::string>& texts) {
  std::string input;
  for (const std::string& t : texts) input += t + '\n';
  return qxfmt::testing::RunPython(
      "import sys\n"
      "from datetime import datetime, timezone\n"
      "epoch = datetime(1970, 1, 1, tzinfo=timezone.utc)\n"
      "for line in open(sys.argv[1]):\n"
      "    try:\n"
      "        d = datetime.fromisoformat(line[:-1])\n"
      "        if d.tzinfo is None: raise ValueError\n"
      "        d = d - epoch\n"
      "        print(d.days, d.seconds, d.microseconds)\n"
      "    except (ValueError, OverflowError):\n"
      "        print(\"ERR\")\n",
      input);
}

// Ours in Python's terms: days, seconds of the day and microseconds
// (Python keeps six digits and drops the rest, which floors a fraction).
std::string OursInPythonTerms(const rfc3339_time& t) {
  const std::int64_t s = t.seconds.time_since_epoch().count();
  std::int64_t days = s / 86400;
  std::int64_t rest = s % 86400;
  if (rest < 0) {
    --days;
    rest += 86400;
  }
  return std::to_string(days) + " " + std::to_string(rest) + " " +
         std::to_string(t.subseconds.count() / 1000);
}

// Agreement with datetime.fromisoformat, an independent reader of a wider
// grammar: on valid texts both read the same instant; on texts one or two
// edits away, every text we read Python reads to the same instant (but
// for the lower-case "z" and year 0000, which Python refuses), and every
// text Python refuses we refuse.
TEST(ParseRfc3339, AgreesWithPythonFromisoformat) {
  QXFMT_NEEDS(qxfmt::testing::HasPython(), "/usr/bin/python3");
  std::mt19937_64 random(8601);
  std::vector<std::string> texts;
  const int count = qxfmt::testing::Rounds(20000);
  for (int i = 0; i < count; ++i) texts.push_back(RandomText(random));
  for (int i = 0; i < count; ++i)
    texts.push_back(Mutate(texts[static_cast<std::size_t>(i)], random));
  const std::vector<std::string> python = PythonReadings(texts);
  QXFMT_NEEDS(python.size() == texts.size(), "Python's datetime at /usr/bin/python3");
  int read_both = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string& text = texts[i];
    const auto ours = parse_rfc3339_time(text);
    if (i < static_cast<std::size_t>(count)) {
      ASSERT_TRUE(ours) << text;
      ASSERT_EQ(OursInPythonTerms(*ours), python[i]) << text;
      continue;
    }
    if (python[i] == "ERR") {
      const bool python_refuses_only =
          text.find('z') != std::string::npos || text.compare(0, 4, "0000") == 0;
      if (!python_refuses_only) {
        EXPECT_FALSE(ours) << text << " read, Python refuses it";
      }
    } else if (ours) {
      ++read_both;
      EXPECT_EQ(OursInPythonTerms(*ours), python[i]) << text;
    }
  }
  EXPECT_GT(read_both, count / 20);
}

}  // namespace
