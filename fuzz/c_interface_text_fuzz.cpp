// The C interface's readers and writers on hostile input. The first byte
// picks a reader; the rest is the text, held in a heap buffer of exactly
// its length, so AddressSanitizer reports any read past `len`. Each
// reader must agree with the face's reader on the same text. Then the
// bytes as values go through the writers into heap buffers of every size
// up to the text's length + 1, so a write past `size` is reported too.
#include <arpa/inet.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "qxfmt/qxfmt_c.h"
#include "qxfmt/text.h"

namespace {

using qxfmt::fuzz::Check;

// A text the face reads is read (or refused for what C cannot hold: a
// zone in an in6_addr, a zone naming no interface); a text it refuses is
// refused with the same message.
template <class Result>
void CheckSame(int code, const Result& face, const char* what) {
  // Success of the face allows three codes, because C can still turn down a zone after the text
  // itself has parsed.
  if (face.has_value()) {
    Check(code == QXFMT_OK || code == QXFMT_E_ZONE_NOT_ALLOWED || code == QXFMT_E_NO_SUCH_INTERFACE,
          what);
  } else {
    // The C code and the face's error are different types, so they are compared through their
    // message texts.
    Check(std::string_view(qxfmt_error_message(code)) == qxfmt::message(face.error()), what);
  }
}

// Declared ahead of its definition because Readers needs it for the time pattern case.
template <class Write>
void Cuts(Write write);

// Copies the text into exact heap blocks, as bytes and as 16-bit units, then runs one family of
// readers chosen by `which` and compares each outcome with the face's through CheckSame or Check.
void Readers(std::uint8_t which, std::string_view text) {
  const std::unique_ptr<char[]> exact(new char[text.size()]);
  std::memcpy(exact.get(), text.data(), text.size());
  // An empty text goes in as a null pointer with length 0, so the readers meet that pair too.
  const char* const p = text.empty() ? nullptr : exact.get();
  std::u16string wide;
  for (const char c : text) wide += qxfmt::fuzz::UnitOf(static_cast<std::uint8_t>(c));
  const std::unique_ptr<std::uint16_t[]> exact16(new std::uint16_t[wide.size()]);
  // memcpy counts bytes, hence twice the number of units. The copy is needed because the C
  // interface takes uint16_t, a type distinct from char16_t.
  std::memcpy(exact16.get(), wide.data(), 2 * wide.size());
  const std::uint16_t* const p16 = wide.empty() ? nullptr : exact16.get();
  // The remainder runs from 0 to 11 and 5 has no case of its own, so a first byte of 5 or 17 lands
  // in the default, the RFC 3339 instant.
  switch (which % 12) {
    case 0: {
      in_addr out;
      CheckSame(qxfmt_parse_ipv4(p, text.size(), &out), qxfmt::parse_ipv4(text), "ipv4");
      CheckSame(qxfmt_parse_ipv4_utf16(p16, wide.size(), &out), qxfmt::parse_ipv4(wide),
                "ipv4 utf16");
      break;
    }
    case 1: {
      in6_addr out;
      // Room for the longest zone, 15 characters, and the closing NUL.
      char zone[16];
      CheckSame(qxfmt_parse_ipv6_zone(p, text.size(), &out, zone, sizeof zone),
                qxfmt::parse_ipv6(text), "ipv6");
      // The same text without a zone buffer: here a zone may be refused although the face reads
      // it, which CheckSame allows.
      CheckSame(qxfmt_parse_ipv6(p, text.size(), &out), qxfmt::parse_ipv6(text), "ipv6");
      CheckSame(qxfmt_parse_ipv6_zone_utf16(p16, wide.size(), &out, zone, sizeof zone),
                qxfmt::parse_ipv6(wide), "ipv6 utf16");
      break;
    }
    case 2: {
      sockaddr_storage out;
      socklen_t length = sizeof out;
      CheckSame(qxfmt_parse_endpoint(p, text.size(), reinterpret_cast<sockaddr*>(&out), &length),
                qxfmt::parse_endpoint(text), "endpoint");
      // The first call gets a pointer to `length` and may change it, so the full room is set again
      // before the second.
      length = sizeof out;
      CheckSame(
          qxfmt_parse_endpoint_utf16(p16, wide.size(), reinterpret_cast<sockaddr*>(&out), &length),
          qxfmt::parse_endpoint(wide), "endpoint utf16");
      break;
    }
    case 3: {
      std::uint8_t out[6];
      CheckSame(qxfmt_parse_mac(p, text.size(), out), qxfmt::parse_mac(text), "mac");
      CheckSame(qxfmt_parse_mac_utf16(p16, wide.size(), out), qxfmt::parse_mac(wide), "mac16");
      break;
    }
    case 4: {
      std::uint64_t out;
      CheckSame(qxfmt_parse_size(p, text.size(), &out), qxfmt::parse_size(text), "size");
      CheckSame(qxfmt_parse_size_units_utf16(p16, wide.size(), QXFMT_UNITS_IEC, &out),
                qxfmt::parse_size(wide, qxfmt::units::iec), "size utf16");
      break;
    }
    case 6: {
      in_addr v4;
      in6_addr v6;
      std::int32_t bits;
      CheckSame(qxfmt_parse_ipv4_prefix(p, text.size(), QXFMT_PREFIX_STRICT, &v4, &bits),
                qxfmt::parse_ipv4_prefix(text, qxfmt::prefix_reading::strict), "ipv4 prefix");
      // The face's call names no reading, so this also checks that its default goes with
      // QXFMT_PREFIX_KEEP_HOST_BITS.
      CheckSame(
          qxfmt_parse_ipv6_prefix_utf16(p16, wide.size(), QXFMT_PREFIX_KEEP_HOST_BITS, &v6, &bits),
          qxfmt::parse_ipv6_prefix(wide), "ipv6 prefix utf16");
      break;
    }
    case 7: {
      std::int64_t out;
      // Dividing before the remainder still reaches all four syntaxes within this case: first
      // bytes 7, 19, 31 and 43 give 0, 2, 3 and 1. The number is cast to the face's enum as well,
      // so both interfaces must number the syntaxes alike.
      const auto syntax = static_cast<std::int32_t>(which / 8 % 4);
      CheckSame(qxfmt_parse_duration(p, text.size(), syntax, &out),
                qxfmt::parse_duration(text, static_cast<qxfmt::duration_syntax>(syntax)),
                "duration");
      CheckSame(qxfmt_parse_duration_utf16(p16, wide.size(), syntax, &out),
                qxfmt::parse_duration(wide, static_cast<qxfmt::duration_syntax>(syntax)),
                "duration utf16");
      break;
    }
    case 8: {
      qxfmt_prefix_value out;
      const auto reading = static_cast<std::int32_t>(which / 16 % 2);
      CheckSame(qxfmt_parse_prefix(p, text.size(), reading, &out),
                qxfmt::parse_prefix(text, static_cast<qxfmt::prefix_reading>(reading)), "prefix");
      CheckSame(qxfmt_parse_prefix_utf16(p16, wide.size(), reading, &out),
                qxfmt::parse_prefix(wide, static_cast<qxfmt::prefix_reading>(reading)),
                "prefix utf16");
      break;
    }
    case 9: {
      qxfmt_local_date_time out;
      // First bytes 9, 21, 33, 57, 69 and 81 give styles 0 to 5, so each style can be reached from
      // this case.
      const auto style = static_cast<std::int32_t>(which / 16 % 6);
      CheckSame(qxfmt_parse_local_date_time(p, text.size(), style, &out),
                qxfmt::parse_local_date_time(text, static_cast<qxfmt::date_style>(style)),
                "local date time");
      CheckSame(qxfmt_parse_local_date_time_utf16(p16, wide.size(), style, &out),
                qxfmt::parse_local_date_time(wide, static_cast<qxfmt::date_style>(style)),
                "local date time utf16");
      break;
    }
    case 10: {
      // A pattern read from the text, then run on an instant of its bytes.
      qxfmt_error err = QXFMT_OK;
      qxfmt_time_pattern* pattern = qxfmt_time_pattern_new(p, text.size(), &err);
      const auto face = qxfmt::time_pattern::parse(text);
      Check((pattern != nullptr) == face.has_value(), "time pattern");
      // With no pattern there is nothing to run or free; only the error is left to compare.
      if (pattern == nullptr) {
        Check(std::string_view(qxfmt_error_message(err)) == qxfmt::message(face.error()),
              "time pattern error");
        break;
      }
      std::int64_t at = 0;
      // A text under 8 bytes fills only part of `at`, and the zero it starts with supplies the
      // rest.
      std::memcpy(&at, text.data(), text.size() < 8 ? text.size() : 8);
      Cuts([&](char* b, std::size_t n) {
        return qxfmt_patterned_time(b, n, at, nullptr, pattern, nullptr);
      });
      // Freed only after Cuts returns, since the lambda hands the pattern to each write.
      qxfmt_time_pattern_free(pattern);
      break;
    }
    case 11: {
      // The text as a column of texts cut at its bytes' values.
      qxfmt_rfc3339_time out;
      CheckSame(qxfmt_parse_rfc3339_time(p, text.size(), &out), qxfmt::parse_rfc3339_time(text),
                "rfc3339 time");
      // Four offsets bound three texts; the outer two are fixed at 0 and the text's length.
      std::uint32_t offsets[4] = {0, 0, 0, static_cast<std::uint32_t>(text.size())};
      for (std::size_t i = 1; i < 3; ++i) {
        // The middle offsets are held to the text's length but not sorted. The bytes 1, 3, 1, 0
        // give offsets 0, 3, 1, 4, so the second text ends before it starts.
        offsets[i] = text.empty() ? 0 : static_cast<std::uint8_t>(text[i % text.size()]);
        if (offsets[i] > text.size()) offsets[i] = static_cast<std::uint32_t>(text.size());
      }
      // Three rows, each with one cell more than the text has bytes.
      const std::unique_ptr<std::uint32_t[]> cells(new std::uint32_t[3 * (text.size() + 1)]);
      const std::int64_t longest =
          qxfmt_column_utf32_cells(p, offsets, 3, cells.get(), text.size() + 1);
      // A UTF-8 code point takes at least one byte, so no text can need more cells than it has
      // bytes.
      Check(longest <= static_cast<std::int64_t>(text.size()), "cells longer than bytes");
      break;
    }
    default: {
      std::int64_t out;
      CheckSame(qxfmt_parse_rfc3339(p, text.size(), &out), qxfmt::parse_rfc3339(text), "rfc3339");
      CheckSame(qxfmt_parse_rfc3339_utf16(p16, wide.size(), &out), qxfmt::parse_rfc3339(wide),
                "rfc3339 utf16");
      break;
    }
  }
}

// Sizes from 1 to the text's length + 1 (every one for a short text, the
// ends and a spread between for a long one), each in a heap buffer of
// exactly that size.
template <class Write>
void Cuts(Write write) {
  // A null buffer of size 0 only measures; the result is the full length without the NUL.
  const int length = write(nullptr, 0);
  Check(length >= 0, "a writer refused valid options");
  const auto last = static_cast<std::size_t>(length) + 1;
  const std::size_t step = last > 64 ? last / 16 : 1;
  // The last step is shortened so that the exact room is always tried. With `last` 100 the step is
  // 6: sizes run 1, 7 and so on to 97, then 100, and the next one ends the loop.
  for (std::size_t size = 1; size <= last;
       size = size < last && size + step > last ? last : size + step) {
    const std::unique_ptr<char[]> buf(new char[size]);
    Check(write(buf.get(), size) == length, "the length depends on the size");
    // One place goes to the NUL: a text of 5 in a buffer of 3 keeps 2 characters, and in a buffer
    // of 6 all 5.
    Check(std::strlen(buf.get()) == std::min(size - 1, std::size_t(length)),
          "not cut as snprintf cuts");
  }
}

// Builds values and options from the first 32 bytes of the input, zeros standing in for absent
// ones, and sends each writer through Cuts. Fields share bytes, so changing one input byte can
// alter several calls.
void Writers(const std::uint8_t* data, std::size_t size) {
  std::uint8_t raw[32] = {};
  std::memcpy(raw, data, size < sizeof raw ? size : sizeof raw);
  std::uint64_t count;
  double value;
  std::memcpy(&count, raw, 8);
  // Any bit pattern may arise, infinities and NaN included.
  std::memcpy(&value, raw + 8, 8);
  qxfmt_size_options sizes = QXFMT_SIZE_OPTIONS_INIT;
  // The remainders here and below keep options within the ranges the writers are expected to take;
  // Cuts fails on a negative length, so a wider range would report a mere refusal.
  sizes.unit = raw[16] % 8;
  sizes.decimals = raw[17] % 33;
  sizes.units = raw[18] % 3;
  Cuts([&](char* b, std::size_t n) { return qxfmt_byte_rate_f64(b, n, value, &sizes); });
  Cuts([&](char* b, std::size_t n) {
    return qxfmt_bits_i64(b, n, static_cast<std::int64_t>(count), &sizes);
  });
  qxfmt_number_options number = QXFMT_NUMBER_OPTIONS_INIT;
  // Gives -1 to 32, one value below the range used for sizes.
  number.decimals = raw[19] % 34 - 1;
  number.grouped = raw[20] & 1;
  Cuts([&](char* b, std::size_t n) { return qxfmt_number_f64(b, n, value, &number); });
  in6_addr v6;
  std::memcpy(&v6, raw + 16, 16);
  qxfmt_ipv6_options style = QXFMT_IPV6_OPTIONS_INIT;
  style.style = raw[0] % 4;
  Cuts([&](char* b, std::size_t n) { return qxfmt_ipv6(b, n, &v6, &style); });
  qxfmt_time_options time = QXFMT_TIME_OPTIONS_INIT;
  time.style = raw[1] % 6;
  time.part = raw[2] % 3;
  time.resolution = raw[3] % 4;
  Cuts([&](char* b, std::size_t n) {
    return qxfmt_utc_time(b, n, static_cast<std::int64_t>(count), &time);
  });
  qxfmt_duration_options words = QXFMT_DURATION_OPTIONS_INIT;
  words.style = raw[4] % 4;
  words.largest = raw[5] % 8;
  Cuts([&](char* b, std::size_t n) {
    return qxfmt_duration(b, n, static_cast<std::int64_t>(count), &words);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Without this, data[0] would be read from an empty input and size - 1 would wrap around.
  if (size == 0) return 0;
  Readers(data[0], std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  // Writers gets the whole input, including the byte that picked the reader.
  Writers(data, size);
  return 0;
}
