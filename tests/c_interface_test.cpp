// The C interface against the C++ face it wraps: on random values every C
// writer gives the face's text in UTF-8 and UTF-16, cut as snprintf cuts
// at random sizes; columns give the scalar texts and run on across short
// buffers; readers agree with the face's readers on random texts; and many
// threads may call at once.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "qxfmt/qxfmt_c.h"
#include "qxfmt/text.h"
#include "random_addresses.h"
#include "test_support.h"

namespace {

using qxfmt::testing::Rounds;

// Calls `write(buf, size)` at every size 0..length+1 (some of them, for
// long texts) and checks the snprintf contract against the face's text.
template <class Unit, class Write>
void ExpectCutsLike(const std::string& want, Write write, std::mt19937_64& random) {
  // Eight spare units beyond the text leave room for its terminator and for the check of one unit
  // past it: the largest size tried is the length plus one, so the highest index read below is the
  // length plus one.
  std::vector<Unit> buf(want.size() + 8);
  // These are the edges of the contract: no room, room for the terminator alone, one unit too few,
  // an exact fit, and a random cut. For "1.00 KB", 7 units long, size 7 keeps 6 units and the
  // terminator, while size 8 keeps the whole text. An empty text just tries 0 and 1 more than
  // once.
  const std::size_t sizes[] = {0, 1, want.size(), want.size() + 1,
                               std::uniform_int_distribution<std::size_t>(0, want.size())(random)};
  for (const std::size_t size : sizes) {
    // The fill is renewed for each size, as units left over from the size before could pass for
    // text just written, or hide a write past the end.
    std::fill(buf.begin(), buf.end(), Unit('#'));
    // The result is the length of the uncut text whatever the size, so a caller can measure with
    // size 0 and then allocate. A failed ASSERT here returns from this helper alone; the calling
    // test goes on with its next check.
    ASSERT_EQ(write(buf.data(), size), static_cast<int>(want.size())) << want << " size " << size;
    // With no room not even the terminator may be written. Leaving the pass here also keeps size -
    // 1 below from wrapping round to the largest std::size_t.
    if (size == 0) {
      EXPECT_EQ(buf[0], Unit('#'));
      continue;
    }
    // One unit of the size belongs to the terminator. No size exceeds the length plus one, so kept
    // comes to size - 1 here.
    const std::size_t kept = std::min(want.size(), size - 1);
    // The comparison goes unit by unit with the bytes of the UTF-8 text, so for UTF-16 it holds
    // for ASCII texts; a text with a longer character needs a check of its own, as the durations
    // have.
    for (std::size_t i = 0; i < kept; ++i) ASSERT_EQ(buf[i], Unit(want[i])) << want;
    EXPECT_EQ(buf[kept], Unit(0)) << want;
    // As kept + 1 equals size, this is the first unit outside the room the writer was told of; it
    // must still hold the fill.
    EXPECT_EQ(buf[kept + 1], Unit('#')) << want << " size " << size;
  }
}

// One C writer pair (UTF-8 and UTF-16) against the face's value.
template <class Value, class Narrow, class Wide>
void ExpectFaceText(const Value& value, Narrow narrow, Wide wide, std::mt19937_64& random) {
  // One UTF-8 text is the standard for both widths, so the value's text must be ASCII: its byte
  // count is then also its count of UTF-16 units.
  const std::string want = qxfmt::to_string(value);
  ExpectCutsLike<char>(want, narrow, random);
  ExpectCutsLike<std::uint16_t>(want, wide, random);
}

// Values that reach every branch: small and large counts, powers of the
// steps and their neighbours, negatives, and doubles of every magnitude.
std::uint64_t RandomCount(std::mt19937_64& random) {
  // The width in bits is drawn first, so small numbers come up as often as huge ones; a plain
  // 64-bit draw would almost never fall below a million.
  const int bits = std::uniform_int_distribution<int>(0, 64)(random);
  const std::uint64_t raw = random();
  // The mask keeps the low bits: for 10 bits it is 1023, for 0 bits it is 0 and the count is 0. A
  // width of 64 is handled apart because shifting a 64-bit one by 64 is undefined.
  return bits == 64 ? raw : raw & ((std::uint64_t{1} << bits) - 1);
}

double RandomDouble(std::mt19937_64& random) {
  // One draw in eight is a raw bit pattern, one is a count in thousandths, and the other six are
  // ordinary numbers of either sign over a wide span of magnitudes.
  switch (random() % 8) {
    case 0:
      return std::bit_cast<double>(random());  // any bits: NaN, infinities, subnormals
    case 1:
      // Thousandths give short decimal fractions, the sort of number that lies at or near a
      // rounding boundary: a count of 1005 becomes about 1.005.
      return static_cast<double>(RandomCount(random)) / 1000.0;
    default:
      // ldexp scales by a power of two, so 0.75 with exponent 10 gives 768, and exponent -20 gives
      // less than a millionth.
      return std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                        std::uniform_int_distribution<int>(-20, 70)(random));
  }
}

qxfmt_size_options RandomSizeOptions(std::mt19937_64& random) {
  // The fields not set below keep what the initializer gives them.
  qxfmt_size_options opt = QXFMT_SIZE_OPTIONS_INIT;
  opt.unit = static_cast<std::int32_t>(random() % 8);
  // Four draws in five stay within 0 to 3 decimals, and the fifth goes over 0 to 32, so that long
  // fractions are tried too without filling the run.
  opt.decimals = static_cast<std::int32_t>(random() % 5 == 0 ? random() % 33 : random() % 4);
  opt.units = static_cast<std::int32_t>(random() % 3);
  return opt;
}

// Puts the C options onto a face value. The numbers are cast straight to the face's enums, so the
// tests rest on both interfaces numbering their units in the same order; renumbering one side
// alone makes the texts differ.
template <class Size>
Size Configured(Size value, const qxfmt_size_options& opt) {
  return value.unit(static_cast<qxfmt::unit>(opt.unit))
      .decimals(opt.decimals)
      .units(static_cast<qxfmt::units>(opt.units));
}

TEST(CInterfaceProperty, SizesAndRatesEqualTheFace) {
  // The seed is fixed, so a failing round comes back when the test is run again with the same
  // build.
  std::mt19937_64 random(24);
  for (int round = 0; round < Rounds(4000); ++round) {
    const qxfmt_size_options opt = RandomSizeOptions(random);
    const std::uint64_t count = RandomCount(random);
    // The same 64 bits read as signed: a count with its top bit set turns negative, as 2^64 - 1
    // becomes -1, and smaller counts stay as they are.
    const auto negative = static_cast<std::int64_t>(count);
    const double value = RandomDouble(random);
    // The four quantities share out the number types: bytes and bit rates get the unsigned count,
    // bits the signed one, byte rates the double. Each pair of lambdas fixes the value and options
    // and leaves buffer and size open, as the helper calls them once per size.
    ExpectFaceText(
        Configured(qxfmt::bytes(count), opt),
        [&](char* b, std::size_t n) { return qxfmt_bytes(b, n, count, &opt); },
        [&](std::uint16_t* b, std::size_t n) { return qxfmt_bytes_utf16(b, n, count, &opt); },
        random);
    ExpectFaceText(
        Configured(qxfmt::bits(negative), opt),
        [&](char* b, std::size_t n) { return qxfmt_bits_i64(b, n, negative, &opt); },
        [&](std::uint16_t* b, std::size_t n) { return qxfmt_bits_i64_utf16(b, n, negative, &opt); },
        random);
    ExpectFaceText(
        Configured(qxfmt::byte_rate(value), opt),
        [&](char* b, std::size_t n) { return qxfmt_byte_rate_f64(b, n, value, &opt); },
        [&](std::uint16_t* b, std::size_t n) {
          return qxfmt_byte_rate_f64_utf16(b, n, value, &opt);
        },
        random);
    ExpectFaceText(
        Configured(qxfmt::bit_rate(count), opt),
        [&](char* b, std::size_t n) { return qxfmt_bit_rate(b, n, count, &opt); },
        [&](std::uint16_t* b, std::size_t n) { return qxfmt_bit_rate_utf16(b, n, count, &opt); },
        random);
  }
}

TEST(CInterfaceProperty, NumbersEqualTheFace) {
  std::mt19937_64 random(25);
  for (int round = 0; round < Rounds(4000); ++round) {
    qxfmt_number_options opt = QXFMT_NUMBER_OPTIONS_INIT;
    // A third of the rounds ask for -1, the value for "not set". The other branch makes the
    // conditional unsigned, so -1 passes through as 2^64 - 1 and the cast to int32_t brings it
    // back to -1.
    opt.decimals = static_cast<std::int32_t>(random() % 3 == 0 ? -1 : random() % 33);
    opt.grouped = static_cast<std::int32_t>(random() % 2);
    // For -1 the face's setter is not called at all, so the C writer's reading of -1 is held
    // against the face's own default.
    const auto configured = [&](qxfmt::number v) {
      if (opt.decimals >= 0) v.decimals(opt.decimals);
      return v.grouped(opt.grouped != 0);
    };
    const std::uint64_t count = RandomCount(random);
    // All 64 random bits are kept, so about half of these integers are negative.
    const auto integer = static_cast<std::int64_t>(random());
    const double value = RandomDouble(random);
    ExpectFaceText(
        configured(qxfmt::number(integer)),
        [&](char* b, std::size_t n) { return qxfmt_number_i64(b, n, integer, &opt); },
        [&](std::uint16_t* b, std::size_t n) {
          return qxfmt_number_i64_utf16(b, n, integer, &opt);
        },
        random);
    ExpectFaceText(
        configured(qxfmt::number(count)),
        [&](char* b, std::size_t n) { return qxfmt_number_u64(b, n, count, &opt); },
        [&](std::uint16_t* b, std::size_t n) { return qxfmt_number_u64_utf16(b, n, count, &opt); },
        random);
    ExpectFaceText(
        configured(qxfmt::number(value)),
        [&](char* b, std::size_t n) { return qxfmt_number_f64(b, n, value, &opt); },
        [&](std::uint16_t* b, std::size_t n) { return qxfmt_number_f64_utf16(b, n, value, &opt); },
        random);
    // The face is grouped here whatever opt.grouped holds, so qxfmt_grouped_f64 must group even
    // when the options passed to it say 0.
    ExpectFaceText(
        configured(qxfmt::number(value)).grouped(),
        [&](char* b, std::size_t n) { return qxfmt_grouped_f64(b, n, value, &opt); },
        [&](std::uint16_t* b, std::size_t n) { return qxfmt_grouped_f64_utf16(b, n, value, &opt); },
        random);

    qxfmt_percent_options percent = QXFMT_PERCENT_OPTIONS_INIT;
    percent.decimals = opt.decimals;
    percent.grouped = opt.grouped;
    // Narrowed once, before either side sees it, so both format the same float and the loss of
    // digits plays no part in the comparison.
    const auto ratio = static_cast<float>(value);
    // For -1 the face is given 2 explicitly rather than left alone, which pins the C default for
    // percentages to two decimals.
    ExpectFaceText(
        qxfmt::percent(ratio).decimals(opt.decimals < 0 ? 2 : opt.decimals).grouped(opt.grouped),
        [&](char* b, std::size_t n) { return qxfmt_percent_f32(b, n, ratio, &percent); },
        [&](std::uint16_t* b, std::size_t n) {
          return qxfmt_percent_f32_utf16(b, n, ratio, &percent);
        },
        random);
    // The binary writer takes no options, so the plain face value is its whole counterpart.
    ExpectFaceText(
        qxfmt::binary(count), [&](char* b, std::size_t n) { return qxfmt_binary_u64(b, n, count); },
        [&](std::uint16_t* b, std::size_t n) { return qxfmt_binary_u64_utf16(b, n, count); },
        random);
    qxfmt_compact_options compact = QXFMT_COMPACT_OPTIONS_INIT;
    // Gives -1 to 3, where -1 again means that the face's setter is left uncalled.
    compact.decimals = static_cast<std::int32_t>(random() % 5) - 1;
    compact.long_form = static_cast<std::int32_t>(random() % 2);
    compact.per_second = static_cast<std::int32_t>(random() % 2);
    qxfmt::compact face_compact(value);
    if (compact.decimals >= 0) face_compact.decimals(compact.decimals);
    ExpectFaceText(
        face_compact.long_form(compact.long_form != 0).per_second(compact.per_second != 0),
        [&](char* b, std::size_t n) { return qxfmt_compact_f64(b, n, value, &compact); },
        [&](std::uint16_t* b, std::size_t n) {
          return qxfmt_compact_f64_utf16(b, n, value, &compact);
        },
        random);

    qxfmt_hex_options hex = QXFMT_HEX_OPTIONS_INIT;
    // Gives 0 to 16 digits; 16 is the full width of a 64-bit number in hexadecimal.
    hex.digits = static_cast<std::int32_t>(random() % 17);
    hex.upper = static_cast<std::int32_t>(random() % 2);
    hex.prefix = static_cast<std::int32_t>(random() % 2);
    ExpectFaceText(
        qxfmt::hex(count).digits(hex.digits).upper(hex.upper != 0).prefix(hex.prefix != 0),
        [&](char* b, std::size_t n) { return qxfmt_hex(b, n, count, &hex); },
        [&](std::uint16_t* b, std::size_t n) { return qxfmt_hex_utf16(b, n, count, &hex); },
        random);
  }
}

TEST(CInterfaceProperty, AddressesEqualTheFace) {
  std::mt19937_64 random(26);
  for (int round = 0; round < Rounds(4000); ++round) {
    in_addr v4;
    // in_addr holds network byte order and the random address is a host-order number: 0x7F000001
    // has to lie in memory as 7F 00 00 01 to be written as 127.0.0.1.
    v4.s_addr = htonl(qxfmt::testing::RandomIpv4(random));
    ExpectFaceText(
        qxfmt::ipv4(v4), [&](char* b, std::size_t n) { return qxfmt_ipv4(b, n, &v4); },
        [&](std::uint16_t* b, std::size_t n) { return qxfmt_ipv4_utf16(b, n, &v4); }, random);
    in6_addr v6;
    const auto v6_bytes = qxfmt::testing::RandomIpv6Bytes(random);
    // The bytes are already in the order of the address, so they are copied without any swapping.
    std::memcpy(v6.s6_addr, v6_bytes.data(), sizeof v6.s6_addr);
    qxfmt_ipv6_options opt = QXFMT_IPV6_OPTIONS_INIT;
    opt.style = static_cast<std::int32_t>(random() % 4);
    opt.numeric_zone = static_cast<std::int32_t>(random() % 2);
    const auto style = static_cast<qxfmt::ipv6_style>(opt.style);
    // The face gets no numeric_zone here: an in6_addr carries no scope id, so the option passed to
    // the C writer must make no difference to the text.
    ExpectFaceText(
        qxfmt::ipv6(v6).style(style),
        [&](char* b, std::size_t n) { return qxfmt_ipv6(b, n, &v6, &opt); },
        [&](std::uint16_t* b, std::size_t n) { return qxfmt_ipv6_utf16(b, n, &v6, &opt); }, random);
    sockaddr_in6 sa6{};
    sa6.sin6_family = AF_INET6;
    // Any 16-bit pattern will do as a port, so no htons is needed; both sides read the same stored
    // bytes.
    sa6.sin6_port = static_cast<in_port_t>(random());
    sa6.sin6_addr = v6;
    // The scope id is 1 or 2 in about one round in six and 0 in the rest, so endpoints with and
    // without a zone are both tried.
    sa6.sin6_scope_id = random() % 4 == 0 ? static_cast<std::uint32_t>(random() % 3) : 0;
    const auto* sa = reinterpret_cast<const sockaddr*>(&sa6);
    // A length short of the family's, now and then.
    const auto length =
        static_cast<socklen_t>(random() % 8 == 0 ? random() % sizeof sa6 : sizeof sa6);
    // Where the length is short, the test fixes no particular text; it asks that both sides make
    // the same thing of the same length.
    ExpectFaceText(
        qxfmt::endpoint(sa, length).style(style).numeric_zone(opt.numeric_zone != 0),
        [&](char* b, std::size_t n) { return qxfmt_endpoint(b, n, sa, length, &opt); },
        [&](std::uint16_t* b, std::size_t n) {
          return qxfmt_endpoint_utf16(b, n, sa, length, &opt);
        },
        random);
    const auto mac6 = qxfmt::testing::RandomMac(random);
    // The pointer looks into mac6, which lives to the end of the round, beyond the last call of
    // the lambdas.
    const std::uint8_t* const bytes6 = mac6.data();
    ExpectFaceText(
        qxfmt::mac(mac6), [&](char* b, std::size_t n) { return qxfmt_mac(b, n, bytes6); },
        [&](std::uint16_t* b, std::size_t n) { return qxfmt_mac_utf16(b, n, bytes6); }, random);
  }
}

// Europe/Berlin, for its offsets and history; UTC outside CI where the
// zone files are missing (in CI they must be there).
qxfmt::zone BerlinOrUtc() {
  try {
    return qxfmt::zone::locate("Europe/Berlin");
  } catch (const qxfmt::zone_error&) {
    // ADD_FAILURE marks the test as failed but does not return, which a function with a result
    // needs: the fatal ASSERT macros work only in void functions. The UTC zone is still handed
    // back, so the caller can go on.
    if (qxfmt::testing::InCi()) ADD_FAILURE() << "the zone files (tzdata) are missing in CI";
    return qxfmt::zone::utc();
  }
}

TEST(CInterfaceProperty, DurationsAndTimesEqualTheFace) {
  using namespace std::chrono;
  std::mt19937_64 random(27);
  const qxfmt::zone berlin = BerlinOrUtc();
  // The handle is found by the name of the face's zone, not by a literal, so both sides stay on
  // one zone even when the fallback to UTC was taken. The temporary string supplies the
  // terminating null and lives until the call is over.
  qxfmt_zone* handle = qxfmt_zone_locate(std::string(berlin.name()).c_str(), nullptr);
  ASSERT_NE(handle, nullptr);
  for (int round = 0; round < Rounds(4000); ++round) {
    // Half the values are any 64 bits; the others lie below 10^11 ns, which is 100 seconds, so
    // that short clocks with small fields turn up often.
    const auto ns = static_cast<std::int64_t>(random() % 2 ? random() : random() % 100000000000);
    const nanoseconds d(random() % 2 ? ns : -ns);
    qxfmt_clock_options clock = QXFMT_CLOCK_OPTIONS_INIT;
    clock.resolution = static_cast<std::int32_t>(random() % 4);
    clock.short_form = static_cast<std::int32_t>(random() % 2);
    // The C writer gets nanoseconds and a resolution, while the face gets a value already cut to
    // that resolution. duration_cast cuts toward zero, so -1.5 s becomes -1 s, and the C writer
    // has to cut the same way.
    const qxfmt::clock face_clock =
        (clock.resolution == 0   ? qxfmt::clock(duration_cast<seconds>(d))
         : clock.resolution == 1 ? qxfmt::clock(duration_cast<milliseconds>(d))
         : clock.resolution == 2 ? qxfmt::clock(duration_cast<microseconds>(d))
                                 : qxfmt::clock(d))
            .short_form(clock.short_form != 0);
    ExpectFaceText(
        face_clock, [&](char* b, std::size_t n) { return qxfmt_clock(b, n, d.count(), &clock); },
        [&](std::uint16_t* b, std::size_t n) { return qxfmt_clock_utf16(b, n, d.count(), &clock); },
        random);

    qxfmt_time_options opt = QXFMT_TIME_OPTIONS_INIT;
    opt.style = static_cast<std::int32_t>(random() % 6);
    opt.part = static_cast<std::int32_t>(random() % 3);
    // A value of 0 leaves the face's own choice for a zero offset in place; 1 and 2 ask for one of
    // the two marks.
    opt.zero_offset = static_cast<std::int32_t>(random() % 3);
    opt.resolution = static_cast<std::int32_t>(random() % 4);
    const sys_time<nanoseconds> t{d};
    // Generic because it serves both utc_time and zoned. It changes its own copy and returns it,
    // so the value passed in is not touched.
    const auto configured = [&](auto value) {
      value.style(static_cast<qxfmt::date_style>(opt.style))
          .part(static_cast<qxfmt::time_part>(opt.part));
      if (opt.zero_offset == 1) value.zero_offset(qxfmt::utc_mark::z);
      if (opt.zero_offset == 2) value.zero_offset(qxfmt::utc_mark::numeric);
      return value;
    };
    // Moments are cut with floor, unlike the clocks above: -1.5 s goes to -2 s, the second in
    // which the moment lies, where a cut toward zero would give -1 s and a later moment. All four
    // branches have to convert to one type, as this is a single conditional expression.
    const auto at_resolution = [&](auto make) {
      return opt.resolution == 0   ? make(floor<seconds>(t))
             : opt.resolution == 1 ? make(floor<milliseconds>(t))
             : opt.resolution == 2 ? make(floor<microseconds>(t))
                                   : make(t);
    };
    ExpectFaceText(
        configured(at_resolution([](auto p) { return qxfmt::utc_time(p); })),
        [&](char* b, std::size_t n) { return qxfmt_utc_time(b, n, d.count(), &opt); },
        [&](std::uint16_t* b, std::size_t n) {
          return qxfmt_utc_time_utf16(b, n, d.count(), &opt);
        },
        random);
    // The face reads its own zone object and the C writer the handle; the texts agree if both give
    // the same offset for the moment, in whatever period of the zone's history it falls.
    ExpectFaceText(
        configured(at_resolution([&](auto p) { return qxfmt::zoned(p, berlin); })),
        [&](char* b, std::size_t n) { return qxfmt_zoned(b, n, d.count(), handle, &opt); },
        [&](std::uint16_t* b, std::size_t n) {
          return qxfmt_zoned_utf16(b, n, d.count(), handle, &opt);
        },
        random);
  }
  // Checks that fail inside ExpectFaceText return from that helper, not from the test, so the loop
  // still runs to its end and the handle is freed here.
  qxfmt_zone_free(handle);
}

TEST(CInterfaceProperty, PrefixesAndDurationsEqualTheFace) {
  std::mt19937_64 random(31);
  for (int round = 0; round < Rounds(4000); ++round) {
    qxfmt_prefix_options opt = QXFMT_PREFIX_OPTIONS_INIT;
    opt.masked = static_cast<std::int32_t>(random() % 2);
    opt.netmask = static_cast<std::int32_t>(random() % 2);
    opt.style = static_cast<std::int32_t>(random() % 4);
    in_addr v4;
    v4.s_addr = htonl(qxfmt::testing::RandomIpv4(random));
    in6_addr v6;
    const auto v6_bytes = qxfmt::testing::RandomIpv6Bytes(random);
    std::memcpy(v6.s6_addr, v6_bytes.data(), sizeof v6.s6_addr);
    // Runs from -5 to 134. An IPv4 length is in range for 33 of these 140 values and an IPv6
    // length for 129, so both the bounds and the lengths beyond them are met.
    const auto bits = static_cast<std::int32_t>(random() % 140) - 5;  // some out of range
    qxfmt::ipv4_prefix p4(v4, bits);
    // masked() takes no flag, so it is called only when the option is set.
    if (opt.masked) p4.masked();
    // The style is not passed to the face, though the C options carry a random one: it must have
    // no effect on an IPv4 prefix.
    ExpectFaceText(
        p4.netmask(opt.netmask != 0),
        [&](char* b, std::size_t n) { return qxfmt_ipv4_prefix(b, n, &v4, bits, &opt); },
        [&](std::uint16_t* b, std::size_t n) {
          return qxfmt_ipv4_prefix_utf16(b, n, &v4, bits, &opt);
        },
        random);
    qxfmt::ipv6_prefix p6(v6, bits);
    if (opt.masked) p6.masked();
    // Here it is the netmask option that the face is not given, so on an IPv6 prefix the C writer
    // must pay no heed to it.
    ExpectFaceText(
        p6.style(static_cast<qxfmt::ipv6_style>(opt.style)),
        [&](char* b, std::size_t n) { return qxfmt_ipv6_prefix(b, n, &v6, bits, &opt); },
        [&](std::uint16_t* b, std::size_t n) {
          return qxfmt_ipv6_prefix_utf16(b, n, &v6, bits, &opt);
        },
        random);

    qxfmt_duration_options d = QXFMT_DURATION_OPTIONS_INIT;
    d.style = static_cast<std::int32_t>(random() % 4);
    d.ascii = static_cast<std::int32_t>(random() % 2);
    d.largest = static_cast<std::int32_t>(random() % 8);
    d.rounding = static_cast<std::int32_t>(random() % 2);
    // Two thirds of the values are shifted right by 0 to 63 bits, to reach all magnitudes. A shift
    // of one or more clears the sign bit, so the negative durations come nearly all from the
    // unshifted third.
    const auto ns =
        static_cast<std::int64_t>(random() % 3 ? random() >> (random() % 64) : random());
    const qxfmt::duration face =
        qxfmt::duration(std::chrono::nanoseconds(ns))
            .style(static_cast<qxfmt::duration_style>(d.style))
            .ascii(d.ascii != 0)
            .largest(d.largest, d.rounding ? qxfmt::duration_rounding::nearest
                                           : qxfmt::duration_rounding::toward_zero);
    // Go's form may hold U+00B5: two UTF-8 bytes, one UTF-16 unit.
    ExpectCutsLike<char>(
        qxfmt::to_string(face),
        [&](char* b, std::size_t n) { return qxfmt_duration(b, n, ns, &d); }, random);
    // The wide text is held against the face's own UTF-16 text, since the two lengths can differ:
    // "1.5µs" is 6 bytes in UTF-8 but 5 units in UTF-16. The helper for both widths would ask for
    // 6 of each.
    const std::u16string wide = qxfmt::to_u16string(face);
    std::uint16_t units[qxfmt::max_length<qxfmt::duration>];
    ASSERT_EQ(qxfmt_duration_utf16(units, std::size(units), ns, &d), static_cast<int>(wide.size()));
    // memcmp counts bytes, hence twice the number of units. It compares uint16_t with char16_t by
    // their bytes, without a cast between the two.
    EXPECT_EQ(std::memcmp(units, wide.data(), 2 * wide.size()), 0);
    // What is written reads back.
    std::int64_t back = 0;
    const std::string text = qxfmt::to_string(face);
    // Reading back exactly is asked only when largest is 0; with any other setting the text may
    // have been rounded and need not hold the whole value.
    if (d.largest == 0) {
      ASSERT_EQ(qxfmt_parse_duration(text.data(), text.size(), QXFMT_DURATION_SYNTAX_ANY, &back),
                QXFMT_OK)
          << text;
      EXPECT_EQ(back, ns) << text;
    }
  }
}

// The system's services database and IEEE registries (netbase, ieee-data)
// through the C handles give the face's texts.
TEST(CInterfaceProperty, ServiceNamesAndVendorsEqualTheFace) {
  qxfmt_error err = QXFMT_OK;
  // The null path has to lead to the same database as the face's load() without arguments below,
  // or the names would differ.
  qxfmt_services* services = qxfmt_services_load(nullptr, &err);
  QXFMT_NEEDS(services != nullptr, "/etc/services (netbase)");
  qxfmt_mac_vendors* vendors = qxfmt_mac_vendors_load(nullptr, &err);
  // The services are freed ahead of the check that follows, so that check must leave the test when
  // the vendors are null; otherwise the freed handle would be used in the loop and freed a second
  // time at the end.
  if (vendors == nullptr) qxfmt_services_free(services);
  QXFMT_NEEDS(vendors != nullptr, "/usr/share/ieee-data (ieee-data)");
  const qxfmt::services face_services = qxfmt::services::load();
  const qxfmt::mac_vendors face_vendors = qxfmt::mac_vendors::load();
  std::mt19937_64 random(32);
  for (int round = 0; round < Rounds(3000); ++round) {
    // Half the ports lie below 1024, where named services are dense; the others range over all 16
    // bits and are mostly without a name.
    const auto number = static_cast<std::uint16_t>(random() % 2 ? random() % 1024 : random());
    const auto protocol = static_cast<std::int32_t>(random() % 2);
    ExpectFaceText(
        qxfmt::port(number).service(face_services, static_cast<qxfmt::transport>(protocol)),
        [&](char* b, std::size_t n) { return qxfmt_port(b, n, number, services, protocol); },
        [&](std::uint16_t* b, std::size_t n) {
          return qxfmt_port_utf16(b, n, number, services, protocol);
        },
        random);
    sockaddr_in sa4{};
    sa4.sin_family = AF_INET;
    // The port writer above takes the number in host order, while a sockaddr keeps it in network
    // order: 443 is 0x01BB and is stored as the bytes 01 BB.
    sa4.sin_port = htons(number);
    sa4.sin_addr.s_addr = static_cast<in_addr_t>(random());
    const auto* sa = reinterpret_cast<const sockaddr*>(&sa4);
    // The C call passes null for its options, which stands for the defaults, so the face's
    // endpoint is left without a style as well.
    ExpectFaceText(
        qxfmt::endpoint(sa4).service(face_services, static_cast<qxfmt::transport>(protocol)),
        [&](char* b, std::size_t n) {
          return qxfmt_endpoint_service(b, n, sa, sizeof sa4, services, protocol, nullptr);
        },
        [&](std::uint16_t* b, std::size_t n) {
          return qxfmt_endpoint_service_utf16(b, n, sa, sizeof sa4, services, protocol, nullptr);
        },
        random);
    std::uint8_t bytes6[6];
    for (auto& byte : bytes6) byte = static_cast<std::uint8_t>(random());
    // Clearing the two low bits of the first byte, as from 0x3F to 0x3C, removes the group and the
    // locally administered flag. The rounds without it also try addresses that no registry
    // assigns.
    if (random() % 2)
      bytes6[0] &= 0xFC;  // a universal unicast address, most of which are registered
    const qxfmt::mac address(bytes6);
    // The lambda is run on the spot to turn the C result into a string. A negative result, an
    // error, becomes an empty string and so shows up as a plain mismatch instead of a huge length.
    EXPECT_EQ(qxfmt::to_string(address.with_vendor(face_vendors)), [&] {
      char text[qxfmt::max_length<qxfmt::mac_with_vendor>];
      const int n = qxfmt_mac_with_vendor(text, sizeof text, bytes6, vendors);
      return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    }());
    // The vendor alone is checked in UTF-16 against the face's UTF-16 text, not through the helper
    // for both widths: a registry name may hold letters outside ASCII, whose UTF-8 and UTF-16
    // lengths differ.
    const std::u16string wide = qxfmt::to_u16string(address.vendor(face_vendors));
    std::uint16_t units[qxfmt::max_length<qxfmt::mac_vendor>];
    ASSERT_EQ(qxfmt_mac_vendor_utf16(units, std::size(units), bytes6, vendors),
              static_cast<int>(wide.size()));
    EXPECT_EQ(std::memcmp(units, wide.data(), 2 * wide.size()), 0);
  }
  qxfmt_services_free(services);
  qxfmt_mac_vendors_free(vendors);
}

// Columns give the scalar texts, and a buffer grown a little at a time
// ends with the same bytes and offsets as one large enough at once.
TEST(CInterfaceProperty, ColumnsEqualScalarsAcrossShortBuffers) {
  std::mt19937_64 random(28);
  for (int round = 0; round < Rounds(200); ++round) {
    // The column may be empty: the filling loop is then skipped, and the single offset 0 and the
    // empty text must still match.
    const std::size_t n = random() % 300;
    std::vector<double> values(n);
    for (auto& v : values) v = RandomDouble(random);
    const qxfmt_size_options opt = RandomSizeOptions(random);
    std::string want;
    // Offsets have one entry more than there are values: text i runs from offset i to offset i +
    // 1, and the first offset is 0.
    std::vector<std::uint32_t> want_offsets{0};
    for (const double v : values) {
      char text[qxfmt::max_length<qxfmt::byte_rate>];
      const int length = qxfmt_byte_rate_f64(text, sizeof text, v, &opt);
      // The length must be positive, so neither an error nor an empty text is accepted for any
      // double, NaN and the infinities among them.
      ASSERT_GT(length, 0);
      want.append(text, static_cast<std::size_t>(length));
      want_offsets.push_back(static_cast<std::uint32_t>(want.size()));
    }
    // Starts with 0 to 63 bytes, often too few for more than a few texts, and sometimes none at
    // all.
    std::vector<char> buf(random() % 64);
    std::vector<std::uint32_t> offsets(n + 1, 0);
    std::size_t done = 0;
    while (done < n) {
      // The buffer's start is passed unchanged, while values and offsets move on by done. The
      // entry offsets[done] holds the end of the text so far, and the column continues from there:
      // with 3 values done and offsets[3] at 30, the fourth text begins at byte 30.
      const std::int64_t k = qxfmt_byte_rate_column_f64(
          values.data() + done, n - done, &opt, buf.data(), buf.size(), offsets.data() + done);
      ASSERT_GE(k, 0);
      // The result is the number of values written whole in this call. It may be 0, which means
      // that the next text did not fit; that is no error.
      done += static_cast<std::size_t>(k);
      // Growth is by at least one byte, so the loop comes to an end once the next text fits.
      // resize keeps the bytes already written but may move them, which is why buf.data() is taken
      // afresh for each call.
      if (done < n) buf.resize(buf.size() + 1 + random() % 200);
    }
    // The offsets are absolute over all the calls, so they must equal those of the scalar texts
    // laid end to end.
    EXPECT_EQ(offsets, want_offsets);
    EXPECT_EQ(std::string(buf.data(), offsets[n]), want);
  }
}

TEST(CInterfaceProperty, AddressColumnsEqualScalars) {
  std::mt19937_64 random(29);
  const std::size_t n = static_cast<std::size_t>(Rounds(2000));
  std::vector<std::uint8_t> packed(16 * n);
  // A third of the bytes are forced to zero, which makes about one 16-bit group in nine zero; with
  // even random bytes, runs of zero groups to shorten would hardly occur.
  for (auto& byte : packed) byte = random() % 3 == 0 ? 0 : static_cast<std::uint8_t>(random());
  // The buffer serves the IPv4 column further down too, so it must also hold four times as many
  // IPv4 texts. Were it too small, that column would stop early and its count would not match.
  std::vector<char> buf(n * qxfmt::max_length<qxfmt::ipv6>);
  std::vector<std::uint32_t> offsets(n + 1, 0);
  // The offsets are reused from style to style. The first stays 0, so each column starts again at
  // the front of the buffer and writes over the one before.
  for (const int style : {0, 1, 2, 3}) {
    qxfmt_ipv6_options opt = QXFMT_IPV6_OPTIONS_INIT;
    opt.style = style;
    ASSERT_EQ(qxfmt_ipv6_column(packed.data(), n, &opt, buf.data(), buf.size(), offsets.data()),
              static_cast<std::int64_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
      in6_addr address;
      // Copied rather than cast, as a byte vector is no array of in6_addr objects. The 16 bytes
      // are already in network order.
      std::memcpy(&address, &packed[16 * i], 16);
      ASSERT_EQ(
          std::string(buf.data() + offsets[i], offsets[i + 1] - offsets[i]),
          qxfmt::to_string(qxfmt::ipv6(address).style(static_cast<qxfmt::ipv6_style>(style))));
    }
  }
  // The same bytes as four times as many IPv4 addresses.
  offsets.assign(4 * n + 1, 0);
  // The offsets were just set to zero again and lengthened to 4n + 1, so this column too starts at
  // the front of the buffer.
  ASSERT_EQ(qxfmt_ipv4_column(packed.data(), 4 * n, buf.data(), buf.size(), offsets.data()),
            static_cast<std::int64_t>(4 * n));
  // Steps of 97 check a sample. As 97 leaves a remainder of 1 when divided by 4, the sample moves
  // through all four places within the 16-byte groups instead of staying at one.
  for (std::size_t i = 0; i < 4 * n; i += 97) {
    in_addr address;
    std::memcpy(&address, &packed[4 * i], 4);
    ASSERT_EQ(std::string(buf.data() + offsets[i], offsets[i + 1] - offsets[i]),
              qxfmt::to_string(qxfmt::ipv4(address)));
  }
}

// A C reader's code for a text the face reads (`read`) or refuses: 0, or
// a negative code whose message is the face's message for its refusal.
template <class Result>
::testing::AssertionResult SameOutcome(int code, const Result& read) {
  // When the face reads the text, QXFMT_OK is the one acceptable code.
  if (read.has_value()) {
    if (code == QXFMT_OK) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the face reads it, C says " << code;
  }
  // Codes are matched by message, as the face's errors and the C codes are different types. Two
  // codes with the same message would therefore not be told apart, and a positive code counts as a
  // mismatch even if its message fits.
  if (code < 0 && std::string_view(qxfmt_error_message(code)) == qxfmt::message(read.error())) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "C says " << code << " (" << qxfmt_error_message(code)
                                       << "), the face " << qxfmt::message(read.error());
}

// Random texts near the forms: the C readers refuse what the face
// refuses, with the matching code, and read what it reads.
std::string RandomAddressText(std::mt19937_64& random) {
  // The dot and the colon are listed twice to come up twice as often, since addresses need many of
  // them. The pairs 255 and 256, and 65535 and 65536, lie on both sides of the largest octet and
  // the largest port.
  static constexpr std::string_view kPieces[] = {"1",       "0",     "255", "256",  "192", ".",
                                                 ".",       ":",     ":",   "::",   "[",   "]",
                                                 "%",       "eth0",  "lo",  "ffff", "db8", "2001",
                                                 "65535",   "65536", "a",   "F",    "/",   " ",
                                                 "1.2.3.4", "fe80",  "/24", "/64"};
  std::string text;
  // From 0 to 11 pieces, so about one text in twelve is empty. The pieces "[", "::", "]", ":" and
  // "255" make "[::]:255", while most draws give texts to be refused.
  const std::size_t pieces = random() % 12;
  for (std::size_t i = 0; i < pieces; ++i) text += kPieces[random() % std::size(kPieces)];
  return text;
}

TEST(CInterfaceProperty, ReadersAgreeWithTheFace) {
  std::mt19937_64 random(30);
  for (int round = 0; round < Rounds(20000); ++round) {
    const std::string text = RandomAddressText(random);
    // Widening char by char is a correct conversion because all the pieces are ASCII. The string
    // must outlive the pointer taken from it on the next line.
    const std::u16string wide(text.begin(), text.end());
    const auto* units = reinterpret_cast<const std::uint16_t*>(wide.data());

    const auto v4 = qxfmt::parse_ipv4(text);
    in_addr a4{};
    // The address is compared before the UTF-16 reader runs, since that call is given the same a4.
    ASSERT_TRUE(SameOutcome(qxfmt_parse_ipv4(text.data(), text.size(), &a4), v4)) << text;
    if (v4) {
      EXPECT_EQ(a4.s_addr, v4->to_in_addr().s_addr) << text;
    }
    EXPECT_TRUE(SameOutcome(qxfmt_parse_ipv4_utf16(units, wide.size(), &a4), v4)) << text;

    const auto v6 = qxfmt::parse_ipv6(text);
    in6_addr a6{};
    char zone[16];
    // The buffer takes a zone name of up to 15 characters and its null.
    const int zone_code = qxfmt_parse_ipv6_zone(text.data(), text.size(), &a6, zone, sizeof zone);
    ASSERT_TRUE(SameOutcome(zone_code, v6)) << text;
    if (v6) {
      EXPECT_EQ(std::memcmp(&a6, v6->bytes().data(), 16), 0) << text;
      // The view is built up to the first null, so for an address without a zone the reader must
      // still have left a terminated empty string.
      EXPECT_EQ(std::string_view(zone), v6->zone()) << text;
      // The reader without a zone buffer has nowhere to put a name: it must refuse "fe80::1%eth0"
      // with its own code, though the address itself is well formed, and accept the same address
      // without the zone.
      EXPECT_EQ(qxfmt_parse_ipv6(text.data(), text.size(), &a6),
                v6->zone().empty() ? QXFMT_OK : QXFMT_E_ZONE_NOT_ALLOWED);
    }

    in_addr p4{};
    std::int32_t bits = 0;
    // The strict reading is tried on IPv4 in UTF-8 and the one that keeps host bits on IPv6 in
    // UTF-16, so these two checks cover both readings, families and widths between them.
    const auto strict4 = qxfmt::parse_ipv4_prefix(text, qxfmt::prefix_reading::strict);
    ASSERT_TRUE(SameOutcome(
        qxfmt_parse_ipv4_prefix(text.data(), text.size(), QXFMT_PREFIX_STRICT, &p4, &bits),
        strict4))
        << text;
    if (strict4) {
      EXPECT_EQ(bits, strict4->bits()) << text;
    }
    // No reading is named here, so the face's default has to be the one that C calls
    // QXFMT_PREFIX_KEEP_HOST_BITS.
    const auto loose6 = qxfmt::parse_ipv6_prefix(wide);
    in6_addr p6{};
    ASSERT_TRUE(SameOutcome(
        qxfmt_parse_ipv6_prefix_utf16(units, wide.size(), QXFMT_PREFIX_KEEP_HOST_BITS, &p6, &bits),
        loose6))
        << text;
    if (loose6) {
      EXPECT_EQ(std::memcmp(&p6, loose6->bytes().data(), 16), 0) << text;
    }

    // Both readings go through the reader for either family, in both widths, and all four calls
    // must end as the face's call does.
    for (const std::int32_t reading : {QXFMT_PREFIX_KEEP_HOST_BITS, QXFMT_PREFIX_STRICT}) {
      const auto either = qxfmt::parse_prefix(text, static_cast<qxfmt::prefix_reading>(reading));
      qxfmt_prefix_value value{};
      ASSERT_TRUE(
          SameOutcome(qxfmt_parse_prefix(text.data(), text.size(), reading, &value), either))
          << text;
      ASSERT_TRUE(
          SameOutcome(qxfmt_parse_prefix_utf16(units, wide.size(), reading, &value), either))
          << text;
      // Both readers filled the same value, the UTF-16 one last, so the text written back shows
      // what that one read. Comparing texts checks family, address and length together.
      if (either) {
        char back[qxfmt::max_length<qxfmt::prefix>];
        const int n = qxfmt_prefix(back, sizeof back, &value, nullptr);
        EXPECT_EQ(std::string(back, static_cast<std::size_t>(n)), qxfmt::to_string(*either))
            << text;
      }
    }

    const auto ep = qxfmt::parse_endpoint(text);
    // sockaddr_storage is large enough and suitably aligned for either family, which is not known
    // before the text is read.
    sockaddr_storage storage{};
    // The length goes in as the room available and comes back as the size of the address read; the
    // writer below is given that size.
    socklen_t length = sizeof storage;
    const int ep_code = qxfmt_parse_endpoint(text.data(), text.size(),
                                             reinterpret_cast<sockaddr*>(&storage), &length);
    // There are three outcomes: the face refuses, and C must refuse alike; both read the text; or
    // the face reads it but C cannot turn its zone name into the number a sockaddr needs, as with
    // "%eth0" on a machine without that interface.
    if (!ep) {
      EXPECT_TRUE(SameOutcome(ep_code, ep)) << text;
    } else if (ep_code == QXFMT_OK) {
      // What was read writes back as the face writes the value read.
      char back[qxfmt::max_length<qxfmt::endpoint>];
      qxfmt_ipv6_options numeric = QXFMT_IPV6_OPTIONS_INIT;
      // Zones are written as numbers on both sides, so the comparison does not hang on how an
      // interface number is turned back into a name.
      numeric.numeric_zone = 1;
      const int n = qxfmt_endpoint(back, sizeof back, reinterpret_cast<sockaddr*>(&storage), length,
                                   &numeric);
      EXPECT_EQ(std::string(back, static_cast<std::size_t>(n)),
                qxfmt::to_string(qxfmt::endpoint(*ep).numeric_zone()))
          << text;
    } else {
      EXPECT_EQ(ep_code, QXFMT_E_NO_SUCH_INTERFACE) << text;  // a zone name no interface has
    }
  }
}

// Ages, patterned times and either-family prefixes give the face's texts;
// the readings of the time texts read back what the face writes.
TEST(CInterfaceProperty, AgesPatternsAndPrefixesEqualTheFace) {
  using namespace std::chrono;
  std::mt19937_64 random(33);
  const qxfmt::zone berlin = BerlinOrUtc();
  qxfmt_zone* handle = qxfmt_zone_locate(std::string(berlin.name()).c_str(), nullptr);
  ASSERT_NE(handle, nullptr);
  // The patterns are compiled once, before the rounds, and shared by all of them.
  static constexpr std::string_view kPatterns[] = {
      "%Y-%m-%d %H:%M:%S%f %Z", "%c", "%s%f %:z", "%a %e %b %I:%M %p", "%G-W%V-%u %j", ""};
  std::vector<qxfmt_time_pattern*> patterns;
  for (const std::string_view p : kPatterns) {
    // Pointer and length are passed, so the pattern needs no terminating null. The last argument
    // is null because a null handle is sign enough of a failure here.
    patterns.push_back(qxfmt_time_pattern_new(p.data(), p.size(), nullptr));
    ASSERT_NE(patterns.back(), nullptr) << p;
  }
  for (int round = 0; round < Rounds(3000); ++round) {
    // Both instants within int64_t: now within +-2^62, then at most 2^62 away.
    const auto now = static_cast<std::int64_t>(random() >> 1) - (std::int64_t{1} << 62);
    // The shifts spread the span from nanoseconds to centuries. It is at most 2^63 - 1 and is
    // halved before use, so then stays between -2^63 + 1 and 2^63 - 2 and neither sum can
    // overflow.
    const auto span = static_cast<std::int64_t>((random() >> 1) >> (random() % 63));
    const std::int64_t then = random() % 2 ? now - span / 2 : now + span / 2;
    qxfmt_age_options age_options = QXFMT_AGE_OPTIONS_INIT;
    age_options.short_form = static_cast<std::int32_t>(random() % 2);
    const bool in_zone = random() % 2 == 0;
    qxfmt::age face_age{sys_time<nanoseconds>(nanoseconds(then)),
                        sys_time<nanoseconds>(nanoseconds(now))};
    // The zone is optional: the face's in() is skipped in the same rounds in which the C writer
    // gets a null zone, so the two forms without a zone are compared as well.
    if (in_zone) face_age.in(berlin);
    face_age.short_form(age_options.short_form != 0);
    const qxfmt_zone* zone = in_zone ? handle : nullptr;
    ExpectFaceText(
        face_age,
        [&](char* b, std::size_t n) { return qxfmt_age(b, n, then, now, zone, &age_options); },
        [&](std::uint16_t* b, std::size_t n) {
          return qxfmt_age_utf16(b, n, then, now, zone, &age_options);
        },
        random);

    // One index serves both lists, as the handles were made in the order of kPatterns.
    const std::size_t which = random() % std::size(kPatterns);
    const qxfmt::time_pattern face_pattern(kPatterns[which]);
    qxfmt_time_options opt = QXFMT_TIME_OPTIONS_INIT;
    opt.resolution = static_cast<std::int32_t>(random() % 4);
    const sys_time<nanoseconds> t{nanoseconds(now)};
    // Without a zone the face formats a utc_time, so a null zone must mean UTC to the C writer.
    // The two branches have different sources, but pattern() brings both to one result type.
    const auto through = [&](auto p) {
      return in_zone ? qxfmt::zoned(p, berlin).pattern(face_pattern)
                     : qxfmt::utc_time(p).pattern(face_pattern);
    };
    const qxfmt::patterned_time face_time = opt.resolution == 0   ? through(floor<seconds>(t))
                                            : opt.resolution == 1 ? through(floor<milliseconds>(t))
                                            : opt.resolution == 2 ? through(floor<microseconds>(t))
                                                                  : through(t);
    ExpectFaceText(
        face_time,
        [&](char* b, std::size_t n) {
          return qxfmt_patterned_time(b, n, now, zone, patterns[which], &opt);
        },
        [&](std::uint16_t* b, std::size_t n) {
          return qxfmt_patterned_time_utf16(b, n, now, zone, patterns[which], &opt);
        },
        random);

    // What the face writes, the readings read back.
    opt.style = static_cast<std::int32_t>(random() % 6);
    const qxfmt::zoned written =
        qxfmt::zoned(t, berlin).style(static_cast<qxfmt::date_style>(opt.style));
    const std::string text = qxfmt::to_string(written);
    const auto local =
        qxfmt::parse_local_date_time(text, static_cast<qxfmt::date_style>(opt.style));
    qxfmt_local_date_time c_local{};
    ASSERT_TRUE(SameOutcome(
        qxfmt_parse_local_date_time(text.data(), text.size(), opt.style, &c_local), local))
        << text;
    // The readers may both refuse a text; the values are compared only when it was read.
    if (local) {
      EXPECT_EQ(c_local.seconds, local->seconds.time_since_epoch().count()) << text;
      EXPECT_EQ(c_local.nanoseconds, local->subseconds.count()) << text;
      // The moment was written in nanoseconds, so nine fraction digits are expected even when they
      // end in zeros.
      EXPECT_EQ(c_local.fraction_digits, 9) << text;
    }
    // An offset with seconds (local mean time, "+00:53:28") is no RFC 3339
    // offset: both refuse it alike.
    const std::string rfc = qxfmt::to_string(qxfmt::zoned(t, berlin));
    qxfmt_rfc3339_time reading{};
    const auto face_reading = qxfmt::parse_rfc3339_time(rfc);
    ASSERT_TRUE(
        SameOutcome(qxfmt_parse_rfc3339_time(rfc.data(), rfc.size(), &reading), face_reading))
        << rfc;
    if (face_reading) {
      EXPECT_EQ(reading.seconds, face_reading->seconds.time_since_epoch().count()) << rfc;
      // This goes beyond agreement: the second read must be that of the original moment, rounded
      // down. For -1.5 s that is -2, with 500000000 ns counted forward from it.
      EXPECT_EQ(reading.seconds, floor<seconds>(t).time_since_epoch().count()) << rfc;
      EXPECT_EQ(reading.nanoseconds, face_reading->subseconds.count()) << rfc;
      EXPECT_EQ(reading.utc_offset, face_reading->utc_offset.count()) << rfc;
      EXPECT_EQ(reading.fraction_digits, 9) << rfc;
    }

    qxfmt_prefix_options prefix_options = QXFMT_PREFIX_OPTIONS_INIT;
    prefix_options.masked = static_cast<std::int32_t>(random() % 2);
    prefix_options.netmask = static_cast<std::int32_t>(random() % 2);
    prefix_options.style = static_cast<std::int32_t>(random() % 4);
    qxfmt_prefix_value value{};
    value.bits = static_cast<std::int32_t>(random() % 140) - 5;
    // Starts out empty and takes on either family by assignment below, as value does through its
    // family field.
    qxfmt::prefix face_prefix;
    if (random() % 2) {
      // The family says which member of the address is meant, so it is set together with that
      // member and must match it.
      value.family = AF_INET;
      value.address.v4.s_addr = static_cast<in_addr_t>(random());
      face_prefix = qxfmt::ipv4_prefix(value.address.v4, value.bits);
    } else {
      value.family = AF_INET6;
      const auto v6_bytes = qxfmt::testing::RandomIpv6Bytes(random);
      std::memcpy(value.address.v6.s6_addr, v6_bytes.data(), sizeof value.address.v6.s6_addr);
      face_prefix = qxfmt::ipv6_prefix(value.address.v6, value.bits);
    }
    if (prefix_options.masked) face_prefix.masked();
    // Netmask and style are both set whichever family is held, just as the C options carry both,
    // so each side has to settle alike which of them applies.
    face_prefix.netmask(prefix_options.netmask != 0)
        .style(static_cast<qxfmt::ipv6_style>(prefix_options.style));
    ExpectFaceText(
        face_prefix,
        [&](char* b, std::size_t n) { return qxfmt_prefix(b, n, &value, &prefix_options); },
        [&](std::uint16_t* b, std::size_t n) {
          return qxfmt_prefix_utf16(b, n, &value, &prefix_options);
        },
        random);
  }
  for (qxfmt_time_pattern* p : patterns) qxfmt_time_pattern_free(p);
  qxfmt_zone_free(handle);
}

// UTF-16 columns hold the UTF-8 columns' texts, and the UTF-32 cells of a
// UTF-8 column decode to them; both run on across short buffers.
TEST(CInterfaceProperty, WideColumnsAndCellsEqualTheUtf8Column) {
  std::mt19937_64 random(34);
  for (int round = 0; round < Rounds(200); ++round) {
    const std::size_t n = random() % 200;
    std::vector<std::int64_t> values(n);
    // Shifting by a random number of bits gives durations from nanoseconds to centuries, so the
    // texts vary widely in length.
    for (auto& v : values) v = static_cast<std::int64_t>(random() >> (random() % 64));
    qxfmt_duration_options opt = QXFMT_DURATION_OPTIONS_INIT;
    opt.style = static_cast<std::int32_t>(random() % 4);
    // The extra byte keeps the vector from being empty when there are no values.
    std::vector<char> narrow(n * qxfmt::max_length<qxfmt::duration> + 1);
    std::vector<std::uint32_t> offsets(n + 1, 0);
    ASSERT_EQ(
        qxfmt_duration_column(values.data(), n, &opt, narrow.data(), narrow.size(), offsets.data()),
        static_cast<std::int64_t>(n));
    // From 0 to 31 units, so the column usually needs several calls.
    std::vector<std::uint16_t> wide(random() % 32);
    std::vector<std::uint32_t> wide_offsets(n + 1, 0);
    std::size_t done = 0;
    while (done < n) {
      // Continues as the UTF-8 columns do: the start of the buffer stays the same, and the offset
      // at done tells where the next text begins, counted here in UTF-16 units and not in bytes.
      const std::int64_t k =
          qxfmt_duration_column_utf16(values.data() + done, n - done, &opt, wide.data(),
                                      wide.size(), wide_offsets.data() + done);
      ASSERT_GE(k, 0);
      done += static_cast<std::size_t>(k);
      if (done < n) wide.resize(wide.size() + 1 + random() % 64);
    }
    std::size_t width = 1;
    // The width is that of the longest text in bytes. A code point takes at least one byte in
    // UTF-8, so no text can need more cells than this. Starting from 1 keeps the width above zero
    // for an empty column.
    for (std::size_t i = 0; i < n; ++i)
      width = std::max<std::size_t>(width, offsets[i + 1] - offsets[i]);
    std::vector<std::uint32_t> cells(n * width);
    const std::int64_t longest =
        qxfmt_column_utf32_cells(narrow.data(), offsets.data(), n, cells.data(), width);
    // The result counts code points, not bytes, so it can be less than the width: a longest text
    // of "1.5µs" gives a width of 6 and a result of 5.
    ASSERT_GE(longest, 0);
    std::int64_t want_longest = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::string text(narrow.data() + offsets[i], offsets[i + 1] - offsets[i]);
      const std::u16string units =
          qxfmt::to_u16string(qxfmt::duration(std::chrono::nanoseconds(values[i]))
                                  .style(static_cast<qxfmt::duration_style>(opt.style)));
      ASSERT_EQ(text, qxfmt::to_string(qxfmt::duration(std::chrono::nanoseconds(values[i]))
                                           .style(static_cast<qxfmt::duration_style>(opt.style))));
      // The offsets of the wide column count units from the start of its buffer, so they are added
      // after the cast to char16_t, not to a byte address.
      ASSERT_EQ(std::u16string(reinterpret_cast<const char16_t*>(wide.data()) + wide_offsets[i],
                               wide_offsets[i + 1] - wide_offsets[i]),
                units)
          << text;
      // Every text of a duration is in the BMP: its UTF-16 units are its
      // code points.
      for (std::size_t j = 0; j < width; ++j) {
        // Row i starts at cell i * width. Cells beyond the text must be 0, so in a row of 8 cells
        // a text of 5 leaves cells 5 to 7 at 0.
        ASSERT_EQ(cells[i * width + j], j < units.size() ? units[j] : 0u) << text;
      }
      want_longest = std::max<std::int64_t>(want_longest, static_cast<std::int64_t>(units.size()));
    }
    EXPECT_EQ(longest, want_longest);
  }
}

// Every UTF-16 column holds its UTF-8 twin's texts unit for unit (the
// texts but Go's micro sign are ASCII) and ends where it ends.
template <class Narrow, class Wide>
void ExpectTwinColumns(const char* name, std::size_t n, Narrow narrow, Wide wide) {
  // Both buffers must take the whole column in one call, as the helper does not continue a short
  // one. The extra unit keeps them from being empty.
  std::vector<char> bytes(n * 512 + 1);  // a double near 1e308 takes some 320 bytes
  std::vector<std::uint16_t> units(n * 512 + 1);
  std::vector<std::uint32_t> ends(n + 1, 0), wide_ends(n + 1, 0);
  ASSERT_EQ(narrow(bytes.data(), bytes.size(), ends.data()), static_cast<std::int64_t>(n)) << name;
  ASSERT_EQ(wide(units.data(), units.size(), wide_ends.data()), static_cast<std::int64_t>(n))
      << name;
  // Bytes and units can share offsets only because the texts are ASCII; this also lets the loop
  // below compare the two buffers as one run, without splitting them into texts.
  ASSERT_EQ(ends, wide_ends) << name;
  for (std::size_t i = 0; i < ends[n]; ++i) {
    // The cast makes a byte above 127 compare as its own value; where char is signed it would
    // otherwise turn negative.
    ASSERT_EQ(units[i], static_cast<unsigned char>(bytes[i])) << name << " unit " << i;
  }
}

TEST(CInterfaceProperty, EveryUtf16ColumnEqualsItsUtf8Twin) {
  std::mt19937_64 random(35);
  const std::size_t n = static_cast<std::size_t>(Rounds(500));
  std::vector<std::uint64_t> counts(n);
  std::vector<std::int64_t> signed_counts(n);
  std::vector<double> doubles(n);
  // Sixteen bytes per value suit the widest reader, the IPv6 column. The IPv4 and MAC columns read
  // the first 4n and 6n bytes of the same data.
  std::vector<std::uint8_t> packed(16 * n);
  for (std::size_t i = 0; i < n; ++i) {
    counts[i] = RandomCount(random);
    signed_counts[i] = static_cast<std::int64_t>(random() >> (random() % 64));
    doubles[i] = RandomDouble(random);
  }
  for (auto& byte : packed) byte = static_cast<std::uint8_t>(random() % 3 ? random() : 0);
  const std::uint64_t* u = counts.data();
  const std::int64_t* s = signed_counts.data();
  const double* d = doubles.data();
  const std::uint8_t* p = packed.data();
  qxfmt_zone* utc = qxfmt_zone_locate("UTC", nullptr);
  // The 4 is the length of the pattern, which is passed apart from the text.
  qxfmt_time_pattern* pattern = qxfmt_time_pattern_new("%c%f", 4, nullptr);
  ASSERT_NE(utc, nullptr);
  ASSERT_NE(pattern, nullptr);
  // The duration column needs the ASCII form: a micro sign takes two bytes but one unit, so the
  // offsets of the twins would part at the first one.
  qxfmt_duration_options ascii = QXFMT_DURATION_OPTIONS_INIT;
  ascii.ascii = 1;
// The arguments are pasted into the bodies of both lambdas, where b, size and o are the
// parameters. Each use must therefore end with exactly these names, and the UTF-16 twin must take
// the same arguments in the same order.
#define QXFMT_TWINS(name, ...)                                                                \
  ExpectTwinColumns(                                                                          \
      #name, n,                                                                               \
      [&](char* b, std::size_t size, std::uint32_t* o) { return qxfmt_##name(__VA_ARGS__); }, \
      [&](std::uint16_t* b, std::size_t size, std::uint32_t* o) {                             \
        return qxfmt_##name##_utf16(__VA_ARGS__);                                             \
      })
  QXFMT_TWINS(bytes_column, u, n, nullptr, b, size, o);
  QXFMT_TWINS(bytes_column_i64, s, n, nullptr, b, size, o);
  QXFMT_TWINS(bytes_column_f64, d, n, nullptr, b, size, o);
  QXFMT_TWINS(bits_column, u, n, nullptr, b, size, o);
  QXFMT_TWINS(bits_column_i64, s, n, nullptr, b, size, o);
  QXFMT_TWINS(bits_column_f64, d, n, nullptr, b, size, o);
  QXFMT_TWINS(byte_rate_column, u, n, nullptr, b, size, o);
  QXFMT_TWINS(byte_rate_column_i64, s, n, nullptr, b, size, o);
  QXFMT_TWINS(byte_rate_column_f64, d, n, nullptr, b, size, o);
  QXFMT_TWINS(bit_rate_column, u, n, nullptr, b, size, o);
  QXFMT_TWINS(bit_rate_column_i64, s, n, nullptr, b, size, o);
  QXFMT_TWINS(bit_rate_column_f64, d, n, nullptr, b, size, o);
  QXFMT_TWINS(number_column_i64, s, n, nullptr, b, size, o);
  QXFMT_TWINS(number_column_u64, u, n, nullptr, b, size, o);
  QXFMT_TWINS(number_column_f64, d, n, nullptr, b, size, o);
  QXFMT_TWINS(compact_column_u64, u, n, nullptr, b, size, o);
  QXFMT_TWINS(compact_column_f64, d, n, nullptr, b, size, o);
  QXFMT_TWINS(percent_column_f64, d, n, nullptr, b, size, o);
  // The IPv4 and MAC columns take no options, so no null stands between the count and the buffer.
  QXFMT_TWINS(ipv4_column, p, n, b, size, o);
  QXFMT_TWINS(ipv6_column, p, n, nullptr, b, size, o);
  QXFMT_TWINS(mac_column, p, n, b, size, o);
  QXFMT_TWINS(clock_column, s, n, nullptr, b, size, o);
  QXFMT_TWINS(duration_column, s, n, &ascii, b, size, o);
  QXFMT_TWINS(utc_time_column, s, n, nullptr, b, size, o);
  QXFMT_TWINS(zoned_column, s, n, utc, nullptr, b, size, o);
  // The 0 is the present moment against which the ages are measured, so positive values lie in the
  // future and negative ones in the past.
  QXFMT_TWINS(age_column, s, n, 0, utc, nullptr, b, size, o);
  QXFMT_TWINS(patterned_time_column, s, n, utc, pattern, nullptr, b, size, o);
#undef QXFMT_TWINS
  qxfmt_time_pattern_free(pattern);
  qxfmt_zone_free(utc);
}

// Many threads format and read at once through one shared zone handle
// (run under ThreadSanitizer with the concurrency tests).
TEST(ConcurrencyCInterface, ThreadsShareNothingButAZone) {
  qxfmt_zone* utc = qxfmt_zone_locate("UTC", nullptr);
  ASSERT_NE(utc, nullptr);
  std::vector<std::thread> threads;
  // Each thread counts in its own element, and separate ints may be written at the same time
  // without a lock. That would not hold for a std::vector<bool>, which packs its elements
  // together.
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t) {
    // The number t is captured by value because the loop changes it while the threads run. The
    // counters are captured by reference and outlive the threads, which are joined below.
    threads.emplace_back([t, utc, &wrong] {
      char buf[64];
      // Each thread expects a different text, from "1.00 KB" for 1024 bytes to "8.00 KB" for 8192,
      // so a buffer shared inside the library would show up as another thread's number.
      const std::string mine = std::to_string(t + 1) + ".00 KB";
      for (int i = 0; i < Rounds(2000); ++i) {
        qxfmt_bytes(buf, sizeof buf, static_cast<std::uint64_t>(1024 * (t + 1)), nullptr);
        if (buf != mine) ++wrong[t];
        // The options are null, and the defaults give nine fraction digits and a numeric offset
        // even for UTC.
        qxfmt_zoned(buf, sizeof buf, 1591013045000000000, utc, nullptr);
        if (std::string_view(buf) != "2020-06-01T12:04:05.000000000+00:00") ++wrong[t];
        in6_addr a;
        // The 11 is the length of the address text without its null.
        if (qxfmt_parse_ipv6("2001:db8::1", 11, &a) != QXFMT_OK) ++wrong[t];
        // Locates and frees a second handle to the same zone in the midst of the other calls; this
        // must leave the shared handle usable for all the threads.
        qxfmt_zone_free(qxfmt_zone_locate("UTC", nullptr));
      }
    });
  }
  // All threads must be done before the handle is freed and the counters are read; the join also
  // makes their last writes visible here.
  for (auto& thread : threads) thread.join();
  qxfmt_zone_free(utc);
  EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

}  // namespace
