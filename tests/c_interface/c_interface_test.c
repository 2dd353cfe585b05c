/* The C interface as a C11 program sees it: every function with its
 * defaults, its options and bad input, every buffer size from 0 to the
 * text's length + 1 (the snprintf contract), the columns' contract and the
 * printf conversions through a memory stream. Built with
 * gcc -std=c11 -Wall -Wextra -Werror -pedantic, in the build tree and
 * against an installed copy. Exits 0 when every check passed. */
#define _POSIX_C_SOURCE 200809L

#include <arpa/inet.h>
#include <math.h>
#include <qxfmt/qxfmt_c.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <wchar.h>

/* Counts comparisons, not macro uses: EXPECT_TEXT of a text of length L adds L + 3 (one with a
   null buffer, then sizes 0 to L + 1), so "1.15 GB" alone adds 10, and EXPECT_TEXT16 adds L + 2.
   The total that main prints therefore moves when an expected text gets longer. */
static int checks;
/* Besides deciding the exit status in main, this is how EXPECT_TEXT and EXPECT_TEXT16 notice that
   a size went wrong: they remember the count before their loop and stop once it has moved, so one
   bad text gives one or two messages and not one per size. */
static int failures;

/* Records and prints but never stops the program, so the checks after a failed one still run.
   `line` is handed in from the macros' __LINE__ because a __LINE__ in here would name this
   function and not the check that failed. */
static void fail(int line, const char *what, const char *detail) {
  ++failures;
  fprintf(stderr, "c_interface_test.c:%d: %s: %s\n", line, what, detail);
}

/* Evaluates `cond` exactly once, which matters because most conditions hold a call that writes its
   result. Conditions rely on the order of &&: the call comes first and its outputs are compared
   only when it returned the expected code. #cond is taken before macros are expanded, so a message
   shows QXFMT_E_RANGE and not its number. */
#define CHECK(cond)                                 \
  do {                                              \
    ++checks;                                       \
    if (!(cond)) fail(__LINE__, #cond, "is false"); \
  } while (0)

/* Must stay above the longest expected text plus its terminator, since the macros pass sizes up to
   length + 1 for a buffer of this many units. The longest is the -DBL_MAX rate in test_sizes: 1
   sign, 309 digits, 102 commas, the point, 32 decimals and " B/s" make 449, so the largest size
   passed is 450 and the units behind it still show an overrun. */
#define BUFFER_UNITS 600
/* Marks the units nobody has written. It works because no expected text contains a '#': a unit
   that still holds it counts as untouched, and a writer that wrote this very character would go
   unnoticed. */
#define FILL '#'

/* One call of a writer into `buf` of `n` units, checked against the
 * snprintf contract: the whole length back, the text cut to n - 1 and
 * terminated, nothing written past the terminator (nothing at all for
 * n == 0). */
static void check_cut(int line, const char *call, const char *want, const char *buf, size_t n,
                      int returned) {
  /* The length in bytes, which is what the char writers return. It does not depend on `n`: a cut
     text must still report its whole length. */
  const size_t len = strlen(want);
  char detail[256];
  ++checks;
  /* An error code lands here too, as it differs from every expected length. The function returns
     at once, since the buffer has nothing useful to compare after a wrong length. */
  if (returned != (int)len) {
    snprintf(detail, sizeof detail, "size %zu: returned %d, want %zu (\"%s\")", n, returned, len,
             want);
    fail(line, call, detail);
    return;
  }
  /* The characters that must have arrived before the terminator. For "1.15 GB" (7): size 0 gives
     0, size 1 gives 0 (a terminator alone), size 5 gives 4 ("1.15"), size 7 gives 6 ("1.15 G") and
     size 8 gives all 7. */
  const size_t kept = n == 0 ? 0 : (len < n ? len : n - 1);
  /* Size 0 is left out because then not even a terminator may be written; the loop below checks
     that case by finding the fill in every unit. With kept == 0 and n == 1 only the terminator is
     compared. */
  if (n != 0 && (memcmp(buf, want, kept) != 0 || buf[kept] != '\0')) {
    /* Both texts are printed with a precision of `kept`, because `buf` may lack its terminator in
       just the case being reported and `want` should be shown cut the same way. */
    snprintf(detail, sizeof detail, "size %zu: wrote \"%.*s\", want \"%.*s\"", n, (int)kept, buf,
             (int)kept, want);
    fail(line, call, detail);
    return;
  }
  /* For sizes from 1 to length + 1, kept + 1 equals n, so the scan starts at the first unit the
     writer was not given. For size 0 it starts at unit 0. It runs to the end of the array, so a
     stray write far behind the text is found as well. */
  for (size_t i = n == 0 ? 0 : kept + 1; i < BUFFER_UNITS; ++i) {
    if (buf[i] != FILL) {
      snprintf(detail, sizeof detail, "size %zu: wrote unit %zu past the text", n, i);
      fail(line, call, detail);
      return;
    }
  }
}

/* The UTF-16 twin of check_cut. `want` stays a char string and is compared unit by unit, so it
   suits ASCII texts only: in anything else one UTF-16 unit answers to several bytes and both the
   length and the units would differ. test_prefixes_and_durations checks its micro sign by hand for
   that reason. */
static void check_cut16(int line, const char *call, const char *want, const uint16_t *buf, size_t n,
                        int returned) {
  const size_t len = strlen(want);
  char detail[256];
  ++checks;
  if (returned != (int)len) {
    snprintf(detail, sizeof detail, "UTF-16, size %zu: returned %d, want %zu (\"%s\")", n, returned,
             len, want);
    fail(line, call, detail);
    return;
  }
  const size_t kept = n == 0 ? 0 : (len < n ? len : n - 1);
  /* The units have different widths, so memcmp cannot compare them. The cast to unsigned char
     keeps a byte above 0x7F from turning into a negative value where char is signed. */
  for (size_t i = 0; i < kept; ++i) {
    if (buf[i] != (unsigned char)want[i]) {
      snprintf(detail, sizeof detail, "UTF-16, size %zu: unit %zu differs from \"%s\"", n, i, want);
      fail(line, call, detail);
      return;
    }
  }
  if (n != 0 && buf[kept] != 0) {
    snprintf(detail, sizeof detail, "UTF-16, size %zu: no terminator", n);
    fail(line, call, detail);
    return;
  }
  /* `n` and the index count units of 16 bits, not bytes: a writer that took the size for a byte
     count would stop too early or run on into this region. */
  for (size_t i = n == 0 ? 0 : kept + 1; i < BUFFER_UNITS; ++i) {
    if (buf[i] != FILL) {
      snprintf(detail, sizeof detail, "UTF-16, size %zu: wrote unit %zu past the text", n, i);
      fail(line, call, detail);
      return;
    }
  }
}

/* `call` uses `buf` and `n`; it runs once with a null buffer of size 0 and
 * once for every size from 0 to the text's length + 1. */
#define EXPECT_TEXT(want, call)                                     \
  do {                                                              \
    char units_[BUFFER_UNITS];                                      \
    const size_t len_ = strlen(want);                               \
    {                                                               \
      char *buf = NULL;                                             \
      size_t n = 0;                                                 \
      memset(units_, FILL, sizeof units_);                          \
      check_cut(__LINE__, #call, (want), units_, n, (call));        \
      (void)buf;                                                    \
    }                                                               \
    const int before_ = failures;                                   \
    for (size_t n = 0; n <= len_ + 1 && failures == before_; ++n) { \
      char *buf = units_;                                           \
      memset(units_, FILL, sizeof units_);                          \
      check_cut(__LINE__, #call, (want), units_, n, (call));        \
    }                                                               \
  } while (0)

/* Works like EXPECT_TEXT without the extra call on a null buffer. The units are filled one at a
   time since memset sets bytes and would leave 0x2323 in each, which check_cut16 would not
   recognise as FILL. The names `buf` and `n` belong to the macro: the call written at the place of
   use picks them up, hiding variables of those names there. */
#define EXPECT_TEXT16(want, call)                                     \
  do {                                                                \
    uint16_t units_[BUFFER_UNITS];                                    \
    const size_t len_ = strlen(want);                                 \
    const int before_ = failures;                                     \
    for (size_t n = 0; n <= len_ + 1 && failures == before_; ++n) {   \
      uint16_t *buf = units_;                                         \
      for (size_t i_ = 0; i_ < BUFFER_UNITS; ++i_) units_[i_] = FILL; \
      check_cut16(__LINE__, #call, (want), units_, n, (call));        \
    }                                                                 \
  } while (0)

/* An error comes back and nothing is written. */
#define EXPECT_ERROR(code, call)                                               \
  do {                                                                         \
    char units_[BUFFER_UNITS];                                                 \
    char *buf = units_;                                                        \
    size_t n = sizeof units_;                                                  \
    memset(units_, FILL, sizeof units_);                                       \
    const int got_ = (call);                                                   \
    ++checks;                                                                  \
    if (got_ != (code) || units_[0] != FILL) {                                 \
      char detail_[128];                                                       \
      snprintf(detail_, sizeof detail_, "returned %d, want %d", got_, (code)); \
      fail(__LINE__, #call, detail_);                                          \
    }                                                                          \
  } while (0)

/* Only the exact value "true" counts; unset, empty or "1" means no. test_time uses it to choose
   between a failure and a note when the zone files are missing. */
static int in_ci(void) {
  const char *ci = getenv("CI");
  return ci != NULL && strcmp(ci, "true") == 0;
}

/* Runs the twelve size writers with their defaults, then changes one shared `opt` step by step, so
   each block depends on the values the earlier lines left in it. Bytes step by 1024 and bits by
   1000 by default, which is why 2.5e9 reads "2.50 Gb" as bits but "2.33 GBps" as a byte rate
   (2.5e9 / 1073741824 = 2.328). */
static void test_sizes(void) {
  qxfmt_size_options opt = QXFMT_SIZE_OPTIONS_INIT;
  EXPECT_TEXT("1.15 GB", qxfmt_bytes(buf, n, 1234567890, NULL));
  /* Freshly initialised options must give the same text as a null pointer, so the initialiser and
     the built-in defaults cannot drift apart. */
  EXPECT_TEXT("1.15 GB", qxfmt_bytes(buf, n, 1234567890, &opt));
  EXPECT_TEXT("0.00 B", qxfmt_bytes(buf, n, 0, NULL));
  EXPECT_TEXT("-1.00 B", qxfmt_bytes_i64(buf, n, -1, NULL));
  EXPECT_TEXT("1.50 KB", qxfmt_bytes_f64(buf, n, 1536.0, NULL));
  EXPECT_TEXT("2.50 Kb", qxfmt_bits(buf, n, 2500, NULL));
  EXPECT_TEXT("-5.00 b", qxfmt_bits_i64(buf, n, -5, NULL));
  EXPECT_TEXT("2.50 Gb", qxfmt_bits_f64(buf, n, 2.5e9, NULL));
  EXPECT_TEXT("1.50 KBps", qxfmt_byte_rate(buf, n, 1536, NULL));
  EXPECT_TEXT("-5.00 Bps", qxfmt_byte_rate_i64(buf, n, -5, NULL));
  EXPECT_TEXT("2.33 GBps", qxfmt_byte_rate_f64(buf, n, 2.5e9, NULL));
  EXPECT_TEXT("1.00 Kbps", qxfmt_bit_rate(buf, n, 1000, NULL));
  EXPECT_TEXT("-5.00 bps", qxfmt_bit_rate_i64(buf, n, -5, NULL));
  EXPECT_TEXT("2.50 Gbps", qxfmt_bit_rate_f64(buf, n, 2.5e9, NULL));

  /* A fixed unit switches the automatic choice off, however long the number gets: 1234567890 /
     1024 = 1205632.705, written with group commas and rounded to .71. */
  opt.unit = QXFMT_UNIT_K;
  EXPECT_TEXT("1,205,632.71 KB", qxfmt_bytes(buf, n, 1234567890, &opt));
  /* Back to the automatic unit, or the next lines would still count in K. 1234567890 / 1073741824
     = 1.1498 gives "1.1" with one decimal and "1.15" with two, so the value is rounded from the
     full quotient. */
  opt.unit = QXFMT_UNIT_AUTO;
  opt.decimals = 1;
  EXPECT_TEXT("1.1 GB", qxfmt_bytes(buf, n, 1234567890, &opt));
  opt.decimals = 2;
  /* IEC keeps the step of 1024 and changes the labels only: "GiB" for "GB", and a rate ends in
     "/s" where the default writes "ps". */
  opt.units = QXFMT_UNITS_IEC;
  EXPECT_TEXT("1.15 GiB", qxfmt_bytes(buf, n, 1234567890, &opt));
  EXPECT_TEXT("1.50 KiB/s", qxfmt_byte_rate(buf, n, 1536, &opt));
  /* SI changes the step as well: 1234567890 / 1000^3 = 1.2346, so the same count reads "1.23 GB"
     against "1.15 GB" by default. */
  opt.units = QXFMT_UNITS_SI;
  EXPECT_TEXT("1.23 GB", qxfmt_bytes(buf, n, 1234567890, &opt));
  /* 32 is the largest number of decimals taken; test_options_refused shows that 33 is turned down.
     Together with the plain unit it makes the text that BUFFER_UNITS has to hold. */
  opt.decimals = 32;
  opt.unit = QXFMT_UNIT_PLAIN;
  /* The longest size text: -DBL_MAX in the plain unit with 32 decimals. */
  EXPECT_TEXT(
      "-179,769,313,486,231,570,814,527,423,731,704,356,798,070,567,525,844,996,598,917,"
      "476,803,157,260,780,028,538,760,589,558,632,766,878,171,540,458,953,514,382,464,"
      "234,321,326,889,464,182,768,467,546,703,537,516,986,049,910,576,551,282,076,245,"
      "490,090,389,328,944,075,868,508,455,133,942,304,583,236,903,222,948,165,808,559,"
      "332,123,348,274,797,826,204,144,723,168,738,177,180,919,299,881,250,404,026,184,"
      "124,858,368.00000000000000000000000000000000 B/s",
      qxfmt_byte_rate_f64(buf, n, -1.7976931348623157e308, &opt));

  /* From here the UTF-16 writers get the values of the first block and must give the same
     characters. All of them use null options, so the state `opt` is left in does not matter. */
  EXPECT_TEXT16("1.15 GB", qxfmt_bytes_utf16(buf, n, 1234567890, NULL));
  EXPECT_TEXT16("-1.00 B", qxfmt_bytes_i64_utf16(buf, n, -1, NULL));
  EXPECT_TEXT16("1.50 KB", qxfmt_bytes_f64_utf16(buf, n, 1536.0, NULL));
  EXPECT_TEXT16("2.50 Kb", qxfmt_bits_utf16(buf, n, 2500, NULL));
  EXPECT_TEXT16("-5.00 b", qxfmt_bits_i64_utf16(buf, n, -5, NULL));
  EXPECT_TEXT16("2.50 Gb", qxfmt_bits_f64_utf16(buf, n, 2.5e9, NULL));
  EXPECT_TEXT16("1.50 KBps", qxfmt_byte_rate_utf16(buf, n, 1536, NULL));
  EXPECT_TEXT16("-5.00 Bps", qxfmt_byte_rate_i64_utf16(buf, n, -5, NULL));
  EXPECT_TEXT16("2.33 GBps", qxfmt_byte_rate_f64_utf16(buf, n, 2.5e9, NULL));
  EXPECT_TEXT16("1.00 Kbps", qxfmt_bit_rate_utf16(buf, n, 1000, NULL));
  EXPECT_TEXT16("-5.00 bps", qxfmt_bit_rate_i64_utf16(buf, n, -5, NULL));
  EXPECT_TEXT16("2.50 Gbps", qxfmt_bit_rate_f64_utf16(buf, n, 2.5e9, NULL));
}

/* Options of the wrong size or with values out of range are refused
 * before anything is written; a larger struct with zero bytes past the
 * known fields (a newer caller using no new option) is taken. */
static void test_options_refused(void) {
  qxfmt_size_options opt = QXFMT_SIZE_OPTIONS_INIT;
  /* `size` tells the library how large the caller's struct is. 0 and one byte too few are both
     refused, so a struct that was never initialised is caught and not read as one full of zeros. */
  opt.size = 0;
  EXPECT_ERROR(QXFMT_E_OPTION_SIZE, qxfmt_bytes(buf, n, 1, &opt));
  opt.size = sizeof opt - 1;
  EXPECT_ERROR(QXFMT_E_OPTION_SIZE, qxfmt_bytes(buf, n, 1, &opt));
  opt.size = 100000; /* an unset size */
  EXPECT_ERROR(QXFMT_E_OPTION_SIZE, qxfmt_bytes(buf, n, 1, &opt));
  /* Sets the size right again along with the other fields, so that the decimals are the one value
     out of range in the next check and the code must be the one for values. */
  qxfmt_size_options_init(&opt);
  opt.decimals = 33;
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_bytes(buf, n, 1, &opt));
  opt.decimals = -1;
  /* The writer counts 16-bit units, so the same storage is passed with half the size. EXPECT_ERROR
     then looks at the first byte, which must still be the fill. */
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_bytes_utf16((uint16_t *)buf, n / 2, 1, &opt));
  opt.decimals = 2;
  opt.unit = 8;
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_bit_rate_f64(buf, n, 1, &opt));
  /* Each field is put back to a good value before the next is spoiled; with two bad fields a check
     could pass for the wrong one. */
  opt.unit = QXFMT_UNIT_AUTO;
  opt.units = 3;
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_bits(buf, n, 1, &opt));

  /* Stands for the options struct of a later header: the known fields first, then one more. The
     known struct has to be the first member, because its address is what the library receives. */
  struct {
    qxfmt_size_options known;
    uint32_t later_field;
  } newer;
  /* Zeroes the whole struct before the known part is initialised, since the initialiser fills only
     the part it knows and the bytes behind it must be zero to be accepted. */
  memset(&newer, 0, sizeof newer);
  qxfmt_size_options_init(&newer.known);
  /* Overrides the size the initialiser stored. It is this larger size that makes the library look
     at the bytes behind the known fields; without it later_field = 1 below would not be seen and
     no QXFMT_E_OPTION_UNKNOWN would come back. */
  newer.known.size = sizeof newer;
  newer.known.units = QXFMT_UNITS_IEC;
  EXPECT_TEXT("1.50 KiB", qxfmt_bytes(buf, n, 1536, &newer.known));
  newer.later_field = 1;
  EXPECT_ERROR(QXFMT_E_OPTION_UNKNOWN, qxfmt_bytes(buf, n, 1536, &newer.known));

  /* The other option structs follow, with one field of each just outside its range. The
     initialisers set `size`, so a refusal here is about the value. */
  qxfmt_number_options number = QXFMT_NUMBER_OPTIONS_INIT;
  number.decimals = 33;
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_number_f64(buf, n, 1, &number));
  qxfmt_percent_options percent = QXFMT_PERCENT_OPTIONS_INIT;
  percent.decimals = -2;
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_percent_f64(buf, n, 1, &percent));
  qxfmt_hex_options hex = QXFMT_HEX_OPTIONS_INIT;
  hex.digits = 17;
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_hex(buf, n, 1, &hex));
  qxfmt_ipv6_options v6 = QXFMT_IPV6_OPTIONS_INIT;
  v6.style = 4;
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_ipv6(buf, n, &in6addr_loopback, &v6));
  /* Good options with a null address give the text "[short socket address]" in test_addresses. The
     error here therefore shows that the options are looked at before the address. */
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_endpoint(buf, n, NULL, 0, &v6));
  qxfmt_clock_options clock = QXFMT_CLOCK_OPTIONS_INIT;
  clock.resolution = -1;
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_clock(buf, n, 1, &clock));
  qxfmt_time_options time = QXFMT_TIME_OPTIONS_INIT;
  time.style = 6;
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_utc_time(buf, n, 1, &time));
  /* Initialised afresh before each of the four bad fields, for the same reason as above: the field
     spoiled last must not be the cause of the next refusal. */
  qxfmt_time_options_init(&time);
  time.part = 3;
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_utc_time(buf, n, 1, &time));
  qxfmt_time_options_init(&time);
  time.zero_offset = 3;
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_utc_time(buf, n, 1, &time));
  qxfmt_time_options_init(&time);
  time.resolution = 4;
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_utc_time(buf, n, 1, &time));

  /* A null buffer with a size is refused; size 0 measures. */
  CHECK(qxfmt_bytes(NULL, 1, 1, NULL) == QXFMT_E_ARGUMENT);
  CHECK(qxfmt_ipv6_utf16(NULL, 8, &in6addr_loopback, NULL) == QXFMT_E_ARGUMENT);
  /* A null buffer of size 0 is a valid request to measure, so the null address is all that can be
     refused here; it is an error even when nothing would be written. */
  CHECK(qxfmt_ipv4(NULL, 0, NULL) == QXFMT_E_ARGUMENT);
}

/* Covers plain and grouped numbers, percentages, binary, compact and hex texts. `opt`, `percent`,
   `compact` and `hex` each carry their settings from one check to the next, so a check moved
   within its group may need its options set again. */
static void test_numbers(void) {
  qxfmt_number_options opt;
  qxfmt_number_options_init(&opt);
  EXPECT_TEXT("-1234567", qxfmt_number_i64(buf, n, -1234567, NULL));
  /* The magnitude of INT64_MIN does not fit an int64_t, so a writer that negates the value first
     would go wrong exactly here. */
  EXPECT_TEXT("-9223372036854775808", qxfmt_number_i64(buf, n, INT64_MIN, &opt));
  EXPECT_TEXT("18446744073709551615", qxfmt_number_u64(buf, n, UINT64_MAX, NULL));
  /* Without options an integer gets no decimals and a double gets two. Options that set `decimals`
     apply to both, as the 5000000000.00 further down shows. */
  EXPECT_TEXT("1234567.89", qxfmt_number_f64(buf, n, 1234567.891, NULL));
  EXPECT_TEXT("-1,234,567", qxfmt_grouped_i64(buf, n, -1234567, NULL));
  EXPECT_TEXT("18,446,744,073,709,551,615", qxfmt_grouped_u64(buf, n, UINT64_MAX, NULL));
  EXPECT_TEXT("1,234,567.89", qxfmt_grouped_f64(buf, n, 1234567.891, NULL));
  EXPECT_TEXT("inf", qxfmt_grouped_f64(buf, n, INFINITY, NULL));
  EXPECT_TEXT("nan", qxfmt_number_f64(buf, n, NAN, NULL));
  opt.decimals = 1;
  EXPECT_TEXT("1234567.9", qxfmt_number_f64(buf, n, 1234567.891, &opt));
  EXPECT_TEXT("0.1", qxfmt_number_f64(buf, n, 0.05, &opt)); /* 0.05 is above 1/20 */
  opt.decimals = 2;
  /* The value lies above 32 bits, so an argument narrowed on the way would give another number. */
  EXPECT_TEXT("5000000000.00", qxfmt_number_u64(buf, n, 5000000000u, &opt));
  opt.grouped = 1;
  EXPECT_TEXT("-1,234,567.00", qxfmt_number_i64(buf, n, -1234567, &opt));
  /* Rounds a tie to the even neighbour: 2.5 lies exactly between 2 and 3 and gives "2". `grouped`
     is still 1 here and has nothing to separate in one digit. */
  opt.decimals = 0;
  EXPECT_TEXT("2", qxfmt_number_f64(buf, n, 2.5, &opt)); /* ties to even */
  EXPECT_TEXT16("-1234567", qxfmt_number_i64_utf16(buf, n, -1234567, NULL));
  EXPECT_TEXT16("18446744073709551615", qxfmt_number_u64_utf16(buf, n, UINT64_MAX, NULL));
  EXPECT_TEXT16("1234567.89", qxfmt_number_f64_utf16(buf, n, 1234567.891, NULL));
  EXPECT_TEXT16("-1,234,567", qxfmt_grouped_i64_utf16(buf, n, -1234567, NULL));
  EXPECT_TEXT16("1,234,567", qxfmt_grouped_u64_utf16(buf, n, 1234567, NULL));
  EXPECT_TEXT16("1,234,567.89", qxfmt_grouped_f64_utf16(buf, n, 1234567.891, NULL));

  /* The argument is a ratio and not a percentage: 12 gives 1200 percent and 0.5 gives 50. Integers
     come without decimals and doubles with two, and grouping is on unless the options clear it. */
  qxfmt_percent_options percent = QXFMT_PERCENT_OPTIONS_INIT;
  EXPECT_TEXT("1,200%", qxfmt_percent_i64(buf, n, 12, NULL));
  EXPECT_TEXT("-1,200%", qxfmt_percent_i64(buf, n, -12, &percent));
  EXPECT_TEXT("1,200%", qxfmt_percent_u64(buf, n, 12, NULL));
  EXPECT_TEXT("50.00%", qxfmt_percent_f64(buf, n, 0.5, NULL));
  percent.decimals = 8;
  /* Eight decimals bring out the float's own value: 0.1234f is 0.12340000152..., hence
     12.34000015%. The nearest double to 0.1234 would show zeros in those places, so this fails if
     the constant is ever passed as a double. */
  EXPECT_TEXT("12.34000015%", qxfmt_percent_f32(buf, n, 0.1234f, &percent));
  /* Drops the eight decimals set above, so that the next lines start from the defaults and change
     the grouping alone. */
  qxfmt_percent_options_init(&percent);
  percent.grouped = 0;
  EXPECT_TEXT("-25.00%", qxfmt_percent_f64(buf, n, -0.25, &percent));
  EXPECT_TEXT("1200%", qxfmt_percent_i64(buf, n, 12, &percent));
  EXPECT_TEXT16("1,200%", qxfmt_percent_i64_utf16(buf, n, 12, NULL));
  EXPECT_TEXT16("1,200%", qxfmt_percent_u64_utf16(buf, n, 12, NULL));
  EXPECT_TEXT16("50.00%", qxfmt_percent_f32_utf16(buf, n, 0.5f, NULL));
  EXPECT_TEXT16("50.00%", qxfmt_percent_f64_utf16(buf, n, 0.5, NULL));

  /* The bits are written in full width from the highest, first four together and then in threes,
     with what is left at the end: 0xA5 is 10100101 and gives 4 + 3 + 1. With 16 and 64 bits the
     threes come out even (4 + 4 * 3 and 4 + 20 * 3), with 32 bits one single bit remains. */
  EXPECT_TEXT("1010 010 1", qxfmt_binary_u8(buf, n, 0xA5));
  EXPECT_TEXT("1000 000 000 000 001", qxfmt_binary_u16(buf, n, 0x8001));
  EXPECT_TEXT("0000 000 000 000 000 000 000 000 000 000 1", qxfmt_binary_u32(buf, n, 1));
  EXPECT_TEXT(
      "1111 111 111 111 111 111 111 111 111 111 111 111 111 111 111 111 111 111 111 "
      "111 111",
      qxfmt_binary_u64(buf, n, UINT64_MAX));
  EXPECT_TEXT16("1010 010 1", qxfmt_binary_u8_utf16(buf, n, 0xA5));
  EXPECT_TEXT16("1000 000 000 000 001", qxfmt_binary_u16_utf16(buf, n, 0x8001));
  EXPECT_TEXT16("0000 000 000 000 000 000 000 000 000 000 1", qxfmt_binary_u32_utf16(buf, n, 1));
  EXPECT_TEXT16(
      "0000 000 000 000 000 000 000 000 000 000 000 000 000 000 000 000 000 000 000 "
      "000 000",
      qxfmt_binary_u64_utf16(buf, n, 0));

  qxfmt_compact_options compact = QXFMT_COMPACT_OPTIONS_INIT;
  EXPECT_TEXT("1.2M", qxfmt_compact_u64(buf, n, 1234567, NULL));
  /* 999999 rounds to 1000K, which must turn into the next unit and not be written with four
     digits. */
  EXPECT_TEXT("1M", qxfmt_compact_u64(buf, n, 999999, &compact)); /* the unit steps up */
  compact.decimals = 2;
  EXPECT_TEXT("1.23M", qxfmt_compact_i64(buf, n, 1234567, &compact));
  /* -1 is a legal value here, unlike in the size options: it goes back to the automatic number of
     digits, and 1234567 reads 1.2 again as it does with null options. */
  compact.decimals = -1;
  compact.long_form = 1;
  EXPECT_TEXT16("-1.2 million", qxfmt_compact_i64_utf16(buf, n, -1234567, &compact));
  /* The long form is switched off before the suffix for rates is tried. Automatic digits depend on
     the size of the number: 1.5 keeps its decimal while 12345 becomes 12K. */
  compact.long_form = 0;
  compact.per_second = 1;
  EXPECT_TEXT("1.5/s", qxfmt_compact_f64(buf, n, 1.5, &compact));
  EXPECT_TEXT16("12K/s", qxfmt_compact_f64_utf16(buf, n, 12345.0, &compact));
  EXPECT_TEXT16("999", qxfmt_compact_u64_utf16(buf, n, 999, NULL));
  compact.decimals = 4;
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_compact_u64(buf, n, 1, &compact));
  {
    const uint64_t counts[] = {1234, 5600000};
    /* A column needs one offset more than it has values. The first is an input, the place where
       the first text begins, and must be 0 for a fresh buffer; the others receive the end of each
       text: 0, 4, 8 for "1.2K" and "5.6M". */
    uint32_t offsets[3] = {0};
    char texts[32];
    CHECK(qxfmt_compact_column_u64(counts, 2, NULL, texts, sizeof texts, offsets) == 2);
    /* The texts stand back to back without separators or terminators, so they are compared with
       memcmp over the length that the last offset gives. */
    CHECK(offsets[2] == 8 && memcmp(texts, "1.2K5.6M", 8) == 0);
    const double rates[] = {0.123};
    CHECK(qxfmt_compact_column_f64(rates, 1, NULL, texts, sizeof texts, offsets) == 1);
    CHECK(offsets[1] == 4 && memcmp(texts, "0.12", 4) == 0);
  }

  qxfmt_hex_options hex = QXFMT_HEX_OPTIONS_INIT;
  EXPECT_TEXT("1f", qxfmt_hex(buf, n, 0x1f, NULL));
  /* `digits` is a minimum width filled with zeros: 1F becomes 001F. Set back to 0 below it fills
     nothing, and a zero value still shows one digit. */
  hex.digits = 4;
  hex.upper = 1;
  EXPECT_TEXT("001F", qxfmt_hex(buf, n, 0x1f, &hex));
  hex.digits = 0;
  hex.prefix = 1;
  /* The prefix keeps its small x although `upper` is still 1 from above; only the digits change
     case. */
  EXPECT_TEXT("0xFFFFFFFFFFFFFFFF", qxfmt_hex(buf, n, UINT64_MAX, &hex));
  EXPECT_TEXT("0x0", qxfmt_hex(buf, n, 0, &hex));
  EXPECT_TEXT16("0x1F", qxfmt_hex_utf16(buf, n, 0x1f, &hex));
}

/* Builds addresses with the C library's inet_pton, so the checks of the IPv6 writers do not rest
   on the library's own reader. A text that inet_pton cannot read counts as a failed check,
   reported at the line in here and not at the caller's. */
static struct in6_addr v6_of(const char *text) {
  struct in6_addr address;
  memset(&address, 0, sizeof address);
  CHECK(inet_pton(AF_INET6, text, &address) == 1);
  return address;
}

/* A null address pointer is an error for the IPv4, IPv6 and MAC writers. The endpoint writer
   instead answers a null, short or unknown socket address with a text in brackets, so that a log
   line still shows something; the checks below hold both rules apart. */
static void test_addresses(void) {
  struct in_addr v4;
  /* The fields of in_addr are in network byte order, so the constant goes through htonl: its bytes
     from the highest, C0 00 02 01, are the four numbers of the text from left to right. */
  v4.s_addr = htonl(0xC0000201);
  EXPECT_TEXT("192.0.2.1", qxfmt_ipv4(buf, n, &v4));
  EXPECT_TEXT16("192.0.2.1", qxfmt_ipv4_utf16(buf, n, &v4));
  EXPECT_ERROR(QXFMT_E_ARGUMENT, qxfmt_ipv4(buf, n, NULL));

  const struct in6_addr doc = v6_of("2001:db8::1");
  qxfmt_ipv6_options opt = QXFMT_IPV6_OPTIONS_INIT;
  EXPECT_TEXT("2001:db8::1", qxfmt_ipv6(buf, n, &doc, NULL));
  EXPECT_TEXT("2001:db8::1", qxfmt_ipv6(buf, n, &doc, &opt));
  opt.style = QXFMT_IPV6_STYLE_FULL;
  EXPECT_TEXT("2001:0db8:0000:0000:0000:0000:0000:0001", qxfmt_ipv6(buf, n, &doc, &opt));
  /* The mixed style always writes the last 32 bits as a dotted IPv4 address, even for an address
     where that is unusual. */
  opt.style = QXFMT_IPV6_STYLE_MIXED;
  EXPECT_TEXT("2001:db8::0.0.0.1", qxfmt_ipv6(buf, n, &doc, &opt));
  /* An IPv4-mapped address gets the dotted tail without being asked: the check below passes null
     options. */
  const struct in6_addr mapped = v6_of("::ffff:192.0.2.1");
  EXPECT_TEXT16("::ffff:192.0.2.1", qxfmt_ipv6_utf16(buf, n, &mapped, NULL));
  opt.style = QXFMT_IPV6_STYLE_COMPRESSED;
  EXPECT_TEXT16("2001:db8::1", qxfmt_ipv6_utf16(buf, n, &doc, &opt));
  EXPECT_ERROR(QXFMT_E_ARGUMENT, qxfmt_ipv6(buf, n, NULL, NULL));

  struct sockaddr_in sa4;
  memset(&sa4, 0, sizeof sa4);
  sa4.sin_family = AF_INET;
  sa4.sin_port = htons(80);
  sa4.sin_addr = v4;
  const struct sockaddr *sa = (const struct sockaddr *)&sa4;
  EXPECT_TEXT("192.0.2.1:80", qxfmt_endpoint(buf, n, sa, sizeof sa4, NULL));
  EXPECT_TEXT16("192.0.2.1:80", qxfmt_endpoint_utf16(buf, n, sa, sizeof sa4, NULL));
  /* One byte less than a sockaddr_in is already too short, and the family is not enough to go on.
     The null pointer in the next check gives the same text although its length is sufficient. */
  EXPECT_TEXT("[short socket address]", qxfmt_endpoint(buf, n, sa, sizeof sa4 - 1, NULL));
  EXPECT_TEXT("[short socket address]", qxfmt_endpoint(buf, n, NULL, sizeof sa4, NULL));
  struct sockaddr_in6 sa6;
  memset(&sa6, 0, sizeof sa6);
  sa6.sin6_family = AF_INET6;
  sa6.sin6_port = htons(443);
  sa6.sin6_addr = doc;
  sa = (const struct sockaddr *)&sa6;
  EXPECT_TEXT("[2001:db8::1]:443", qxfmt_endpoint(buf, n, sa, sizeof sa6, NULL));
  opt.style = QXFMT_IPV6_STYLE_FULL;
  EXPECT_TEXT("[2001:0db8:0000:0000:0000:0000:0000:0001]:443",
              qxfmt_endpoint(buf, n, sa, sizeof sa6, &opt));
  /* A scope id by the interface's name, or as its number. */
  sa6.sin6_addr = v6_of("fe80::1");
  sa6.sin6_port = htons(22);
  /* Interface 1 has to be the loopback device with the name lo, as it is on Linux, or the first of
     the two texts below differs. With numeric_zone the number is written as it stands and no
     interface is looked up. */
  sa6.sin6_scope_id = 1;
  EXPECT_TEXT("[fe80::1%lo]:22", qxfmt_endpoint(buf, n, sa, sizeof sa6, NULL));
  qxfmt_ipv6_options_init(&opt);
  opt.numeric_zone = 1;
  EXPECT_TEXT16("[fe80::1%1]:22", qxfmt_endpoint_utf16(buf, n, sa, sizeof sa6, &opt));
  /* Keeps the length valid and changes the family alone, so the text about the family cannot be
     confused with the one about a short address. */
  sa6.sin6_family = AF_UNIX;
  EXPECT_TEXT("[unknown address family]", qxfmt_endpoint(buf, n, sa, sizeof sa6, NULL));

  const uint8_t mac[6] = {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f};
  EXPECT_TEXT("0A:1B:2C:3D:4E:5F", qxfmt_mac(buf, n, mac));
  EXPECT_TEXT16("0A:1B:2C:3D:4E:5F", qxfmt_mac_utf16(buf, n, mac));
  EXPECT_ERROR(QXFMT_E_ARGUMENT, qxfmt_mac(buf, n, NULL));
}

/* Readers take a pointer and a length and need no terminator. The checks pair each kind of refusal
   with the smallest text that causes it, and fill outputs with marker values where it matters that
   a refused text leaves them alone or that an accepted one writes them. */
static void test_readers(void) {
  struct in_addr v4;
  CHECK(qxfmt_parse_ipv4("192.0.2.1", 9, &v4) == QXFMT_OK && v4.s_addr == htonl(0xC0000201));
  /* Nothing past len is read: the text may run on. */
  CHECK(qxfmt_parse_ipv4("10.0.0.1:80", 8, &v4) == QXFMT_OK && v4.s_addr == htonl(0x0A000001));
  /* 7 is a marker: after the refused text below it must still be there, so a reader may not store
     a half-read address. */
  v4.s_addr = 7;
  CHECK(qxfmt_parse_ipv4("1.2.3", 5, &v4) == QXFMT_E_INVALID && v4.s_addr == 7);
  CHECK(qxfmt_parse_ipv4("256.0.0.1", 9, &v4) == QXFMT_E_RANGE);
  CHECK(qxfmt_parse_ipv4("", 0, &v4) == QXFMT_E_EMPTY);
  /* A null pointer with length 0 is an empty text, while a null pointer with a length is a wrong
     argument. Callers with an empty slice need no special case. */
  CHECK(qxfmt_parse_ipv4(NULL, 0, &v4) == QXFMT_E_EMPTY);
  CHECK(qxfmt_parse_ipv4(NULL, 3, &v4) == QXFMT_E_ARGUMENT);
  CHECK(qxfmt_parse_ipv4("1.2.3.4", 7, NULL) == QXFMT_E_ARGUMENT);
  const uint16_t v4_16[] = {'1', '.', '2', '.', '3', '.', '4'};
  CHECK(qxfmt_parse_ipv4_utf16(v4_16, 7, &v4) == QXFMT_OK && v4.s_addr == htonl(0x01020304));

  struct in6_addr v6;
  const struct in6_addr doc = v6_of("2001:db8::1");
  CHECK(qxfmt_parse_ipv6("2001:db8::1", 11, &v6) == QXFMT_OK && memcmp(&v6, &doc, 16) == 0);
  CHECK(qxfmt_parse_ipv6("1::2::3", 7, &v6) == QXFMT_E_INVALID);
  CHECK(qxfmt_parse_ipv6("2001:db8::1", 10, &v6) == QXFMT_OK); /* "2001:db8::" */
  /* An in6_addr holds no zone: refused, unless the zone is taken too. */
  CHECK(qxfmt_parse_ipv6("fe80::1%eth0", 12, &v6) == QXFMT_E_ZONE_NOT_ALLOWED);
  /* Starts non-empty so that the two successful calls below have to replace it: the first with the
     zone, the second with an empty string when the address has none. */
  char zone[16] = "x";
  CHECK(qxfmt_parse_ipv6_zone("fe80::1%eth0", 12, &v6, zone, sizeof zone) == QXFMT_OK &&
        strcmp(zone, "eth0") == 0 && v6.s6_addr[0] == 0xfe && v6.s6_addr[15] == 1);
  CHECK(qxfmt_parse_ipv6_zone("::1", 3, &v6, zone, sizeof zone) == QXFMT_OK && zone[0] == '\0');
  /* "eth0" takes 5 bytes with its terminator, so 4 are too few. The caller hears of it by an
     error; the zone is not cut to fit. */
  CHECK(qxfmt_parse_ipv6_zone("fe80::1%eth0", 12, &v6, zone, 4) == QXFMT_E_NO_ROOM);
  CHECK(qxfmt_parse_ipv6_zone("fe80::1%eth0", 12, &v6, NULL, 16) == QXFMT_E_ARGUMENT);
  /* The zone has 16 letters, one more than the limit of 15. The code is the one for the limit and
     not QXFMT_E_NO_ROOM, although a buffer of 16 bytes could not hold it with a terminator either. */
  CHECK(qxfmt_parse_ipv6_zone("fe80::1%abcdefghijklmnop", 24, &v6, zone, sizeof zone) ==
        QXFMT_E_ZONE_TOO_LONG);
  const uint16_t zoned16[] = {'f', 'e', '8', '0', ':', ':', '1', '%', '7'};
  CHECK(qxfmt_parse_ipv6_zone_utf16(zoned16, 9, &v6, zone, sizeof zone) == QXFMT_OK &&
        strcmp(zone, "7") == 0);
  const uint16_t v6_16[] = {':', ':', '1'};
  CHECK(qxfmt_parse_ipv6_utf16(v6_16, 3, &v6) == QXFMT_OK &&
        memcmp(&v6, &in6addr_loopback, 16) == 0);

  /* sockaddr_storage has the size and alignment for either family. in4 and in6 below are two views
     of this one object, so each may be read only after a call that stored its family. */
  struct sockaddr_storage storage;
  /* Goes in as the room available and comes back as the size of the address stored, as with
     getsockname. A successful call shrinks it, which is why it is set again before later calls:
     left at the size of a sockaddr_in it would refuse the next IPv6 endpoint. */
  socklen_t length = sizeof storage;
  CHECK(qxfmt_parse_endpoint("192.0.2.1:80", 12, (struct sockaddr *)&storage, &length) == QXFMT_OK);
  const struct sockaddr_in *in4 = (const struct sockaddr_in *)&storage;
  CHECK(length == sizeof(struct sockaddr_in) && in4->sin_family == AF_INET &&
        in4->sin_port == htons(80) && in4->sin_addr.s_addr == htonl(0xC0000201));
  length = sizeof storage;
  CHECK(qxfmt_parse_endpoint("[2001:db8::1]:443", 17, (struct sockaddr *)&storage, &length) ==
        QXFMT_OK);
  const struct sockaddr_in6 *in6 = (const struct sockaddr_in6 *)&storage;
  CHECK(length == sizeof(struct sockaddr_in6) && in6->sin6_family == AF_INET6 &&
        in6->sin6_port == htons(443) && memcmp(&in6->sin6_addr, &doc, 16) == 0);
  struct sockaddr_in small;
  length = sizeof small;
  /* A sockaddr_in is too small for an IPv6 endpoint. Along with the error `length` receives the
     size that is needed, so a caller can provide the room and try again. */
  CHECK(qxfmt_parse_endpoint("[::1]:1", 7, (struct sockaddr *)&small, &length) == QXFMT_E_NO_ROOM);
  CHECK(length == sizeof(struct sockaddr_in6));
  length = sizeof storage;
  /* The first number past the largest port, 65535. It is well formed, so it is out of range and
     not invalid. */
  CHECK(qxfmt_parse_endpoint("[::1]:65536", 11, (struct sockaddr *)&storage, &length) ==
        QXFMT_E_RANGE);
  CHECK(qxfmt_parse_endpoint("[::1]:1", 7, (struct sockaddr *)&storage, NULL) == QXFMT_E_ARGUMENT);
  /* A zone becomes the scope id: a number, or the interface it names
   * (lo is interface 1 on Linux). */
  length = sizeof storage;
  CHECK(qxfmt_parse_endpoint("[fe80::1%7]:22", 14, (struct sockaddr *)&storage, &length) ==
            QXFMT_OK &&
        in6->sin6_scope_id == 7 && in6->sin6_port == htons(22));
  length = sizeof storage;
  CHECK(qxfmt_parse_endpoint("[fe80::1%lo]:22", 15, (struct sockaddr *)&storage, &length) ==
            QXFMT_OK &&
        in6->sin6_scope_id == 1);
  CHECK(qxfmt_parse_endpoint("[fe80::1%nosuch0]:22", 20, (struct sockaddr *)&storage, &length) ==
        QXFMT_E_NO_SUCH_INTERFACE);
  CHECK(qxfmt_parse_endpoint("1.2.3.4%eth0:22", 15, (struct sockaddr *)&storage, &length) ==
        QXFMT_E_ZONE_NOT_ALLOWED);
  const uint16_t ep16[] = {'1', '.', '2', '.', '3', '.', '4', ':', '5'};
  length = sizeof storage;
  CHECK(qxfmt_parse_endpoint_utf16(ep16, 9, (struct sockaddr *)&storage, &length) == QXFMT_OK &&
        in4->sin_port == htons(5));

  uint8_t mac[6] = {0};
  CHECK(qxfmt_parse_mac("0a:1B:2c:3D:4e:5F", 17, mac) == QXFMT_OK && mac[0] == 0x0a &&
        mac[5] == 0x5f);
  CHECK(qxfmt_parse_mac("0a:1B:2c:3D:4e", 14, mac) == QXFMT_E_INVALID);
  const uint16_t mac16[] = {'0', '0', ':', '0', '0', ':', '0', '0', ':',
                            '0', '0', ':', '0', '0', ':', 'F', 'f'};
  CHECK(qxfmt_parse_mac_utf16(mac16, 17, mac) == QXFMT_OK && mac[0] == 0 && mac[5] == 0xff);

  uint64_t count = 0;
  /* The two spellings differ in their step: with the B, K counts 1024 and gives 1536; the bare K
     counts 1000 and gives 1500. The variants with a `units` argument settle the step themselves:
     IEC reads "kB" as 1024, and SI refuses "KiB". */
  CHECK(qxfmt_parse_size("1.5 KB", 6, &count) == QXFMT_OK && count == 1536);
  CHECK(qxfmt_parse_size("1.5K", 4, &count) == QXFMT_OK && count == 1500);
  CHECK(qxfmt_parse_size("1.5X", 4, &count) == QXFMT_E_INVALID);
  /* A negative size is read as a number and then found out of range, so the code is not the one
     for text that cannot be read. */
  CHECK(qxfmt_parse_size("-1", 2, &count) == QXFMT_E_RANGE);
  CHECK(qxfmt_parse_size_units("1.5 kB", 6, QXFMT_UNITS_IEC, &count) == QXFMT_OK && count == 1536);
  CHECK(qxfmt_parse_size_units("1.5 KiB", 7, QXFMT_UNITS_SI, &count) == QXFMT_E_INVALID);
  CHECK(qxfmt_parse_size_units("1", 1, 3, &count) == QXFMT_E_OPTION_VALUE);
  const uint16_t size16[] = {'2', 'K', 'i', 'B'};
  CHECK(qxfmt_parse_size_utf16(size16, 4, &count) == QXFMT_OK && count == 2048);
  /* Length 2 of the same array reads just "2K", which is 2000 in SI units; all four units above
     read "2KiB" and gave 2048. */
  CHECK(qxfmt_parse_size_units_utf16(size16, 2, QXFMT_UNITS_SI, &count) == QXFMT_OK &&
        count == 2000);

  int64_t ns = 0;
  /* The offset is taken off: 14:04:05 at +02:00 is 12:04:05 UTC, the instant that JUNE_1_2020
     names below. The fraction may have any of several lengths: .000042 is 42000 ns here and .52 in
     the next check is 520000000 ns. */
  CHECK(qxfmt_parse_rfc3339("2020-06-01T14:04:05.000042+02:00", 32, &ns) == QXFMT_OK &&
        ns == INT64_C(1591013045000042000));
  CHECK(qxfmt_parse_rfc3339("1985-04-12T23:20:50.52Z", 23, &ns) == QXFMT_OK &&
        ns == INT64_C(482196050520000000));
  CHECK(qxfmt_parse_rfc3339("2020-06-01", 10, &ns) == QXFMT_E_INVALID);
  CHECK(qxfmt_parse_rfc3339("2020-13-01T00:00:00Z", 20, &ns) == QXFMT_E_RANGE);
  /* A correct date that does not fit: nanoseconds since 1970 in an int64_t end in the year 2262.
     test_time_readings reads the same year through the struct that keeps seconds apart. */
  CHECK(qxfmt_parse_rfc3339("9999-12-31T23:59:59Z", 20, &ns) == QXFMT_E_RANGE);
  CHECK(qxfmt_parse_rfc3339("", 0, &ns) == QXFMT_E_EMPTY);
  const uint16_t rfc16[] = {'1', '9', '7', '0', '-', '0', '1', '-', '0', '1',
                            'T', '0', '0', ':', '0', '0', ':', '0', '1', 'Z'};
  CHECK(qxfmt_parse_rfc3339_utf16(rfc16, 20, &ns) == QXFMT_OK && ns == INT64_C(1000000000));

  CHECK(strcmp(qxfmt_error_message(QXFMT_E_INVALID), "not of the expected form") == 0);
  CHECK(strcmp(qxfmt_error_message(QXFMT_OK), "no error") == 0);
  CHECK(strcmp(qxfmt_error_message(12345), "unknown error") == 0);
  CHECK(strcmp(qxfmt_error_message(QXFMT_E_ZONE_TOO_LONG), "zone id longer than 15 bytes") == 0);
  /* Walks every code from QXFMT_E_DATA_FILE up to QXFMT_OK and wants a message of its own for
     each. This relies on the codes being consecutive with QXFMT_E_DATA_FILE the lowest; a code
     added below it has to become the new start of the loop. */
  for (int code = QXFMT_E_DATA_FILE; code <= QXFMT_OK; ++code) {
    CHECK(strcmp(qxfmt_error_message(code), "unknown error") != 0);
  }
}

/* The 42000 ns behind the second give each resolution a text of its own: .000 in milliseconds,
   .000042 in microseconds and .000042000 in nanoseconds, so a resolution that is mixed up shows. */
#define JUNE_1_2020 INT64_C(1591013045000042000) /* 2020-06-01T12:04:05.000042Z */

/* Goes from lengths of time on a clock to UTC instants to zones. The part for UTC must pass
   everywhere; the part for Europe/Berlin comes last because it is left out by an early return when
   the zone files are missing, which would also skip anything added behind it. */
static void test_time(void) {
  qxfmt_clock_options clock = QXFMT_CLOCK_OPTIONS_INIT;
  EXPECT_TEXT("01:02:03.004000000", qxfmt_clock(buf, n, INT64_C(3723004000000), NULL));
  clock.resolution = QXFMT_RESOLUTION_MILLISECONDS;
  /* 4.999999 ms become .004: the clock cuts digits off and does not round them. */
  EXPECT_TEXT("01:02:03.004", qxfmt_clock(buf, n, INT64_C(3723004999999), &clock));
  clock.resolution = QXFMT_RESOLUTION_SECONDS;
  EXPECT_TEXT("-00:00:05", qxfmt_clock(buf, n, INT64_C(-5999999999), &clock)); /* toward zero */
  /* The short form drops leading hours and minutes that are zero. The resolution is still whole
     seconds, and they keep two digits; with a fraction, as in the next text, they are written
     without a leading zero. */
  clock.short_form = 1;
  EXPECT_TEXT("05", qxfmt_clock(buf, n, INT64_C(5000000000), &clock));
  clock.resolution = QXFMT_RESOLUTION_MICROSECONDS;
  EXPECT_TEXT("1.500000", qxfmt_clock(buf, n, INT64_C(1500000000), &clock));
  /* The most negative value again has no positive counterpart. The hours are not turned into days
     and grow as long as needed: 9223372036 s are 2562047 h 47 min 16 s. */
  EXPECT_TEXT16("-2562047:47:16.854775", qxfmt_clock_utf16(buf, n, INT64_MIN, &clock));

  qxfmt_time_options opt = QXFMT_TIME_OPTIONS_INIT;
  EXPECT_TEXT("2020-06-01T12:04:05.000042000Z", qxfmt_utc_time(buf, n, JUNE_1_2020, NULL));
  opt.resolution = QXFMT_RESOLUTION_MICROSECONDS;
  EXPECT_TEXT("2020-06-01T12:04:05.000042Z", qxfmt_utc_time(buf, n, JUNE_1_2020, &opt));
  opt.resolution = QXFMT_RESOLUTION_SECONDS;
  /* An instant goes down to the second it lies in, so 1 ns before 1970 belongs to the last second
     of 1969. This differs from the clock above, which cuts toward zero. */
  EXPECT_TEXT("1969-12-31T23:59:59Z", qxfmt_utc_time(buf, n, -1, &opt)); /* floored */
  opt.zero_offset = QXFMT_UTC_MARK_NUMERIC;
  EXPECT_TEXT("2020-06-01T12:04:05+00:00", qxfmt_utc_time(buf, n, JUNE_1_2020, &opt));
  /* zero_offset stays numeric from the lines above, yet this style shows no offset at all. The RFC
     3339 style further down writes it even when only the time part is asked for. */
  opt.style = QXFMT_DATE_STYLE_YMD;
  EXPECT_TEXT("2020/06/01 12:04:05", qxfmt_utc_time(buf, n, JUNE_1_2020, &opt));
  opt.style = QXFMT_DATE_STYLE_MONTH_NAME;
  opt.part = QXFMT_PART_DATE;
  EXPECT_TEXT("Jun. 1, 2020", qxfmt_utc_time(buf, n, JUNE_1_2020, &opt));
  opt.style = QXFMT_DATE_STYLE_RFC3339;
  opt.part = QXFMT_PART_TIME;
  opt.resolution = QXFMT_RESOLUTION_MILLISECONDS;
  EXPECT_TEXT16("12:04:05.000+00:00", qxfmt_utc_time_utf16(buf, n, JUNE_1_2020, &opt));
  EXPECT_TEXT("1677-09-21T00:12:43.145224192Z", qxfmt_utc_time(buf, n, INT64_MIN, NULL));

  /* Starts as a value that none of the checks below expects, so each comparison shows that the
     call stored its own result. */
  qxfmt_error err = 1;
  /* A path with ".." is turned down as a name, with another code than a well-formed name that has
     no zone, such as the one three lines below. The empty name counts as malformed too. */
  CHECK(qxfmt_zone_locate("../etc/passwd", &err) == NULL && err == QXFMT_E_ZONE_NAME);
  CHECK(qxfmt_zone_locate("", &err) == NULL && err == QXFMT_E_ZONE_NAME);
  CHECK(qxfmt_zone_locate(NULL, &err) == NULL && err == QXFMT_E_ARGUMENT);
  CHECK(qxfmt_zone_locate("Europe/Nowhere", &err) == NULL && err == QXFMT_E_ZONE_UNKNOWN);
  CHECK(qxfmt_zone_locate("Europe/Nowhere", NULL) == NULL);
  qxfmt_zone_free(NULL);

  /* No exception is made for a missing database here: UTC has to be found on every system. Its
     texts carry "+00:00" by default where qxfmt_utc_time writes "Z". */
  qxfmt_zone *utc = qxfmt_zone_locate("UTC", &err);
  CHECK(utc != NULL && err == QXFMT_OK);
  EXPECT_TEXT("UTC", qxfmt_zone_name(buf, n, utc));
  EXPECT_TEXT("2020-06-01T12:04:05.000042000+00:00", qxfmt_zoned(buf, n, JUNE_1_2020, utc, NULL));
  EXPECT_ERROR(QXFMT_E_ARGUMENT, qxfmt_zoned(buf, n, JUNE_1_2020, NULL, NULL));
  EXPECT_ERROR(QXFMT_E_ARGUMENT, qxfmt_zone_name(buf, n, NULL));
  qxfmt_zone_free(utc);

  qxfmt_zone *berlin = qxfmt_zone_locate("Europe/Berlin", &err);
  /* Where tzdata is not installed the checks are skipped with a note on stdout, so the program can
     still succeed. With CI set to "true" the same case counts as a failure, otherwise the skip
     could go unseen there for good. */
  if (berlin == NULL) {
    if (in_ci()) fail(__LINE__, "Europe/Berlin", "the zone files of tzdata are missing in CI");
    printf("note: the zoned checks left out: tzdata's Europe/Berlin is missing\n");
    return;
  }
  EXPECT_TEXT("Europe/Berlin", qxfmt_zone_name(buf, n, berlin));
  EXPECT_TEXT("2020-06-01T14:04:05.000042000+02:00",
              qxfmt_zoned(buf, n, JUNE_1_2020, berlin, NULL));
  qxfmt_time_options_init(&opt);
  opt.style = QXFMT_DATE_STYLE_DMY;
  opt.resolution = QXFMT_RESOLUTION_SECONDS;
  EXPECT_TEXT16("01/06/2020 14:04:05", qxfmt_zoned_utf16(buf, n, JUNE_1_2020, berlin, &opt));
  qxfmt_zone_free(berlin);
}

/* The first half writes and reads prefixes of each family by its own functions, the second half
   does the same for durations. test_any_prefix repeats the prefix rules for the struct that holds
   either family. */
static void test_prefixes_and_durations(void) {
  struct in_addr v4;
  v4.s_addr = htonl(0xC0000201);
  qxfmt_prefix_options opt = QXFMT_PREFIX_OPTIONS_INIT;
  EXPECT_TEXT("192.0.2.1/24", qxfmt_ipv4_prefix(buf, n, &v4, 24, NULL));
  /* Masking clears the bits behind the prefix length: with 24 bits the last byte 1 is written as
     0. The caller's address is not changed, as it is used again below. */
  opt.masked = 1;
  EXPECT_TEXT("192.0.2.0/24", qxfmt_ipv4_prefix(buf, n, &v4, 24, &opt));
  opt.netmask = 1;
  EXPECT_TEXT16("192.0.2.0/255.255.255.0", qxfmt_ipv4_prefix_utf16(buf, n, &v4, 24, &opt));
  /* A length that the family cannot have gives a bracketed text, like an unknown address family
     does. The reader is stricter and returns QXFMT_E_RANGE for 33. */
  EXPECT_TEXT("[invalid prefix length]", qxfmt_ipv4_prefix(buf, n, &v4, 33, NULL));
  const struct in6_addr doc = v6_of("2001:db8::1");
  EXPECT_TEXT("2001:db8::1/32", qxfmt_ipv6_prefix(buf, n, &doc, 32, NULL));
  /* Clears `netmask` along with the rest, so the full IPv6 text ends in a plain number. */
  qxfmt_prefix_options_init(&opt);
  opt.masked = 1;
  opt.style = QXFMT_IPV6_STYLE_FULL;
  EXPECT_TEXT16("2001:0db8:0000:0000:0000:0000:0000:0000/32",
                qxfmt_ipv6_prefix_utf16(buf, n, &doc, 32, &opt));
  EXPECT_TEXT("[invalid prefix length]", qxfmt_ipv6_prefix(buf, n, &doc, -1, NULL));
  EXPECT_ERROR(QXFMT_E_ARGUMENT, qxfmt_ipv6_prefix(buf, n, NULL, 1, NULL));
  opt.style = 4;
  /* `style` concerns IPv6 only, but a value out of range is refused for an IPv4 prefix as well:
     the options are checked as a whole. */
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_ipv4_prefix(buf, n, &v4, 1, &opt));

  /* -7 can be no prefix length, so the first check proves that `bits` was stored. */
  int32_t bits = -7;
  CHECK(qxfmt_parse_ipv4_prefix("10.1.2.3/8", 10, QXFMT_PREFIX_KEEP_HOST_BITS, &v4, &bits) ==
            QXFMT_OK &&
        v4.s_addr == htonl(0x0A010203) && bits == 8);
  /* The same text as above: three host bytes are set behind the 8 bits, and whether that is an
     error is decided by the mode alone. */
  CHECK(qxfmt_parse_ipv4_prefix("10.1.2.3/8", 10, QXFMT_PREFIX_STRICT, &v4, &bits) ==
        QXFMT_E_HOST_BITS_SET);
  /* A dotted mask is turned into a length, 24 for three full bytes. It must be ones followed by
     zeros; the mask in the next check has a zero byte between two full ones and no length could
     stand for it. */
  CHECK(qxfmt_parse_ipv4_prefix("192.0.2.0/255.255.255.0", 23, 0, &v4, &bits) == QXFMT_OK &&
        bits == 24);
  CHECK(qxfmt_parse_ipv4_prefix("192.0.2.0/255.0.255.0", 21, 0, &v4, &bits) ==
        QXFMT_E_MASK_NOT_CONTIGUOUS);
  CHECK(qxfmt_parse_ipv4_prefix("192.0.2.0/33", 12, 0, &v4, &bits) == QXFMT_E_RANGE);
  CHECK(qxfmt_parse_ipv4_prefix("192.0.2.0", 9, 0, &v4, &bits) == QXFMT_E_INVALID);
  CHECK(qxfmt_parse_ipv4_prefix("1.2.3.4/8", 9, 2, &v4, &bits) == QXFMT_E_OPTION_VALUE);
  CHECK(qxfmt_parse_ipv4_prefix("1.2.3.4/8", 9, 0, &v4, NULL) == QXFMT_E_ARGUMENT);
  struct in6_addr v6;
  CHECK(qxfmt_parse_ipv6_prefix("2001:db8::/32", 13, 0, &v6, &bits) == QXFMT_OK && bits == 32 &&
        v6.s6_addr[1] == 0x01 && v6.s6_addr[3] == 0xb8);
  CHECK(qxfmt_parse_ipv6_prefix("fe80::1%eth0/64", 15, 0, &v6, &bits) == QXFMT_E_ZONE_NOT_ALLOWED);
  const uint16_t p16[] = {':', ':', '/', '0'};
  CHECK(qxfmt_parse_ipv6_prefix_utf16(p16, 4, 0, &v6, &bits) == QXFMT_OK && bits == 0);
  const uint16_t p4_16[] = {'1', '.', '2', '.', '3', '.', '0', '/', '2', '4'};
  CHECK(qxfmt_parse_ipv4_prefix_utf16(p4_16, 10, 1, &v4, &bits) == QXFMT_OK && bits == 24);

  qxfmt_duration_options d = QXFMT_DURATION_OPTIONS_INIT;
  EXPECT_TEXT("1h2m3.5s", qxfmt_duration(buf, n, INT64_C(3723500000000), NULL));
  EXPECT_TEXT("1.5\xc2\xb5s", qxfmt_duration(buf, n, 1500, &d)); /* U+00B5 in UTF-8 */
  EXPECT_TEXT("0s", qxfmt_duration(buf, n, 0, &d));
  d.ascii = 1;
  EXPECT_TEXT("1.5us", qxfmt_duration(buf, n, 1500, &d));
  /* Splits the length into whole units from the largest down: 273906 s are 3 days (259200), 4
     hours (14400), 5 minutes (300) and 6 seconds. */
  d.style = QXFMT_DURATION_WORDS;
  EXPECT_TEXT("3d 4h 5m 6s", qxfmt_duration(buf, n, INT64_C(273906000000000), &d));
  /* Keeps the two largest units and cuts the rest off, here 5m 6s. */
  d.largest = 2;
  EXPECT_TEXT("3d 4h", qxfmt_duration(buf, n, INT64_C(273906000000000), &d));
  d.largest = 1;
  /* With rounding the part cut off counts: 7140 s are 1h 59m, and with one unit that gives 2h
     where cutting would give 1h. */
  d.rounding = 1;
  EXPECT_TEXT("2h", qxfmt_duration(buf, n, INT64_C(7140000000000), &d)); /* 1h 59m */
  qxfmt_duration_options_init(&d);
  d.style = QXFMT_DURATION_LONG;
  /* Six seconds less than the value above, so the seconds are zero and are left out of the text. */
  EXPECT_TEXT("3 days 4 hours 5 minutes", qxfmt_duration(buf, n, INT64_C(273900000000000), &d));
  EXPECT_TEXT(
      "-106751 days 23 hours 47 minutes 16 seconds 854 milliseconds 775 microseconds "
      "808 nanoseconds",
      qxfmt_duration(buf, n, INT64_MIN, &d));
  d.style = QXFMT_DURATION_ISO8601;
  EXPECT_TEXT16("PT1H30M", qxfmt_duration_utf16(buf, n, INT64_C(5400000000000), &d));
  /* The text of INT64_MIN above uses all seven units from days to nanoseconds; asking for eight is
     out of range. */
  d.largest = 8;
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_duration(buf, n, 1, &d));
  {
    uint16_t wide[8];
    /* The micro sign is one UTF-16 unit, so the length is 5 where the UTF-8 text has 6 bytes.
       EXPECT_TEXT16 would expect 6 units, hence the separate check of the units that matter. */
    CHECK(qxfmt_duration_utf16(wide, 8, 1500, NULL) == 5 && wide[3] == 0xB5 && wide[4] == 's');
  }

  int64_t ns = 0;
  CHECK(qxfmt_parse_duration("1h30m", 5, QXFMT_DURATION_SYNTAX_ANY, &ns) == QXFMT_OK &&
        ns == INT64_C(5400000000000));
  CHECK(qxfmt_parse_duration("90 minutes", 10, QXFMT_DURATION_SYNTAX_WORDS, &ns) == QXFMT_OK &&
        ns == INT64_C(5400000000000));
  CHECK(qxfmt_parse_duration("PT1H30M", 7, QXFMT_DURATION_SYNTAX_ISO8601, &ns) == QXFMT_OK);
  /* Go reads the blank as a unit it does not know. */
  CHECK(qxfmt_parse_duration("1h 30m", 6, QXFMT_DURATION_SYNTAX_GO, &ns) == QXFMT_E_UNKNOWN_UNIT);
  /* Three refusals to keep apart: a number without a unit, a unit that is not known, and a known
     unit whose length varies, such as a month. */
  CHECK(qxfmt_parse_duration("3", 1, 0, &ns) == QXFMT_E_MISSING_UNIT);
  CHECK(qxfmt_parse_duration("3x", 2, 0, &ns) == QXFMT_E_UNKNOWN_UNIT);
  CHECK(qxfmt_parse_duration("2 months", 8, 0, &ns) == QXFMT_E_NO_FIXED_LENGTH);
  /* Well formed but too long: nanoseconds in an int64_t reach about 2.56 million hours. */
  CHECK(qxfmt_parse_duration("9999999999h", 11, 0, &ns) == QXFMT_E_RANGE);
  CHECK(qxfmt_parse_duration("1h", 2, 4, &ns) == QXFMT_E_OPTION_VALUE);
  const uint16_t d16[] = {'1', '.', '5', 0xB5, 's'};
  CHECK(qxfmt_parse_duration_utf16(d16, 5, 0, &ns) == QXFMT_OK && ns == 1500);

  const int64_t lengths[] = {INT64_C(3723500000000), 1500};
  uint32_t offsets[3] = {0};
  char texts[64];
  CHECK(qxfmt_duration_column(lengths, 2, NULL, texts, sizeof texts, offsets) == 2);
  /* Offsets of a char column count bytes: 8 for "1h2m3.5s", then 6 more because the micro sign
     takes two. */
  CHECK(offsets[1] == 8 && offsets[2] == 14 && memcmp(texts, "1h2m3.5s1.5\xc2\xb5s", 14) == 0);
}

/* Tables of the caller's own files, so that the texts do not depend on
 * the system's databases. */
static void test_services_and_vendors(void) {
  /* An array and not a pointer to a literal, since mkdtemp replaces the six X in place. `dir` then
     names the directory for all the files below, and it has to be empty again before the last
     remove. */
  char dir[] = "/tmp/qxfmt_c_test_XXXXXX";
  CHECK(mkdtemp(dir) != NULL);
  char path[64];
  snprintf(path, sizeof path, "%s/services", dir);
  FILE *file = fopen(path, "w");
  /* Each port is listed for one transport only. Asking for 53 over TCP or 443 over UDP must
     therefore fall back to the number, which shows that the transport is part of the lookup. */
  fputs("https 443/tcp\ndomain 53/udp\n", file);
  fclose(file);
  qxfmt_error err = 1;
  qxfmt_services *services = qxfmt_services_load(path, &err);
  CHECK(services != NULL && err == QXFMT_OK);
  EXPECT_TEXT("https", qxfmt_port(buf, n, 443, services, QXFMT_TRANSPORT_TCP));
  EXPECT_TEXT16("domain", qxfmt_port_utf16(buf, n, 53, services, QXFMT_TRANSPORT_UDP));
  EXPECT_TEXT("53", qxfmt_port(buf, n, 53, services, QXFMT_TRANSPORT_TCP));
  /* A null table is allowed and means numbers only. The vendor functions further down differ:
     without their table they return QXFMT_E_ARGUMENT. */
  EXPECT_TEXT("443", qxfmt_port(buf, n, 443, NULL, QXFMT_TRANSPORT_TCP));
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_port(buf, n, 443, services, 2));
  {
    struct sockaddr_in sa4;
    memset(&sa4, 0, sizeof sa4);
    sa4.sin_family = AF_INET;
    sa4.sin_port = htons(443);
    sa4.sin_addr.s_addr = htonl(0xC0000201);
    const struct sockaddr *sa = (const struct sockaddr *)&sa4;
    EXPECT_TEXT("192.0.2.1:https", qxfmt_endpoint_service(buf, n, sa, sizeof sa4, services,
                                                          QXFMT_TRANSPORT_TCP, NULL));
    EXPECT_TEXT("192.0.2.1:443", qxfmt_endpoint_service(buf, n, sa, sizeof sa4, services,
                                                        QXFMT_TRANSPORT_UDP, NULL));
    EXPECT_TEXT("192.0.2.1:443", qxfmt_endpoint_service(buf, n, sa, sizeof sa4, NULL, 0, NULL));
    struct sockaddr_in6 sa6;
    memset(&sa6, 0, sizeof sa6);
    sa6.sin6_family = AF_INET6;
    sa6.sin6_port = htons(53);
    sa6.sin6_addr = v6_of("2001:db8::1");
    qxfmt_ipv6_options full = QXFMT_IPV6_OPTIONS_INIT;
    full.style = QXFMT_IPV6_STYLE_FULL;
    EXPECT_TEXT16("[2001:0db8:0000:0000:0000:0000:0000:0001]:domain",
                  qxfmt_endpoint_service_utf16(buf, n, (const struct sockaddr *)&sa6, sizeof sa6,
                                               services, QXFMT_TRANSPORT_UDP, &full));
    EXPECT_TEXT("[short socket address]",
                qxfmt_endpoint_service(buf, n, NULL, 0, services, QXFMT_TRANSPORT_TCP, NULL));
    EXPECT_ERROR(QXFMT_E_OPTION_VALUE,
                 qxfmt_endpoint_service(buf, n, sa, sizeof sa4, services, -1, NULL));
    /* Here as well the IPv6 style is checked although `sa` holds an IPv4 address. */
    full.style = 7;
    EXPECT_ERROR(QXFMT_E_OPTION_VALUE,
                 qxfmt_endpoint_service(buf, n, sa, sizeof sa4, services, 0, &full));
  }
  /* Releases the table before its file is removed at the end; freeing a null pointer, as in the
     next line, does nothing. */
  qxfmt_services_free(services);
  qxfmt_services_free(NULL);
  CHECK(qxfmt_services_load(dir, &err) == NULL && err == QXFMT_E_DATA_FILE); /* a directory */

  snprintf(path, sizeof path, "%s/oui.csv", dir);
  file = fopen(path, "w");
  /* The organization name is quoted because it contains a comma. A reader that split the line at
     every comma would cut it, and the whole name is expected below. */
  fputs(
      "Registry,Assignment,Organization Name,Organization Address\n"
      "MA-L,001B63,\"Apple, Inc.\",Cupertino\n",
      file);
  fclose(file);
  /* Takes the directory and finds oui.csv in it, whereas qxfmt_services_load takes the path of the
     file itself. */
  qxfmt_mac_vendors *vendors = qxfmt_mac_vendors_load(dir, &err);
  CHECK(vendors != NULL && err == QXFMT_OK);
  /* The first three bytes are the assignment 001B63 of the file. In the next array the lowest bit
     of the first byte is set, which marks a group address that belongs to no vendor; the third has
     a prefix that the file does not list. */
  const uint8_t apple[6] = {0x00, 0x1B, 0x63, 0x84, 0x45, 0xE6};
  const uint8_t group[6] = {0x01, 0x00, 0x5E, 0x00, 0x00, 0x01};
  const uint8_t other[6] = {0x00, 0x00, 0x01, 0x00, 0x00, 0x01};
  EXPECT_TEXT("Apple, Inc.", qxfmt_mac_vendor(buf, n, apple, vendors));
  EXPECT_TEXT16("Apple, Inc. 00:1B:63:84:45:E6",
                qxfmt_mac_with_vendor_utf16(buf, n, apple, vendors));
  EXPECT_TEXT("[group address]", qxfmt_mac_vendor(buf, n, group, vendors));
  EXPECT_TEXT("00:00:01:00:00:01", qxfmt_mac_with_vendor(buf, n, other, vendors)); /* alone */
  EXPECT_TEXT16("[unregistered]", qxfmt_mac_vendor_utf16(buf, n, other, vendors));
  EXPECT_ERROR(QXFMT_E_ARGUMENT, qxfmt_mac_vendor(buf, n, apple, NULL));
  qxfmt_mac_vendors_free(vendors);
  /* `path` still names oui.csv here. It must be gone before the load below, which expects a
     directory without any registry, and both files must be gone before the directory can be
     removed. */
  remove(path);
  snprintf(path, sizeof path, "%s/services", dir);
  remove(path);
  CHECK(qxfmt_mac_vendors_load(dir, &err) == NULL && err == QXFMT_E_DATA_FILE); /* no registry */
  remove(dir);
}

/* The column contract: the texts one after another, the offsets, and a
 * short buffer that grows and runs on from where the last call stopped. */
static void test_columns(void) {
  /* The texts are 6, 7, 7 and 6 bytes long, so the offsets are 0, 6, 13, 20 and 26. The loop below
     reaches the same bytes in several calls. */
  const uint64_t counts[] = {1, 1536, 1234567890, 0};
  uint32_t offsets[5] = {0};
  char big[256];
  CHECK(qxfmt_bytes_column(counts, 4, NULL, big, sizeof big, offsets) == 4);
  CHECK(offsets[1] == 6 && offsets[2] == 13 && offsets[3] == 20 && offsets[4] == 26);
  CHECK(memcmp(big, "1.00 B1.50 KB1.15 GB0.00 B", 26) == 0);

  /* 8 bytes hold only the first text, so the loop has to grow the buffer twice. Size 8: one text,
     ending at 6. Size 16: one more, ending at 13, as the next would end at 20. Size 32: the last
     two, ending at 26. That makes the three calls checked below. */
  char *grown = malloc(8);
  size_t size = 8;
  /* offsets[0] must be 0 before the first call, for it says where writing begins. */
  memset(offsets, 0, sizeof offsets);
  size_t done = 0;
  int calls = 0;
  while (done < 4) {
    /* Values and offsets move on by the texts already done, but the buffer and its size are passed
       whole: offsets[done] already holds the end of the last text, counted from the start of the
       buffer, and the next text goes there. */
    const int64_t k =
        qxfmt_bytes_column(counts + done, 4 - done, NULL, grown, size, offsets + done);
    CHECK(k >= 0);
    /* Leaves before the addition: a negative code converted to size_t would be a huge number and
       end the loop as if everything were done. */
    if (k < 0) break;
    done += (size_t)k;
    if (done < 4) {
      size *= 2;
      /* realloc may move the buffer but keeps its bytes, and offsets are positions and not
         pointers, so the texts written so far stay valid. */
      grown = realloc(grown, size);
    }
    ++calls;
  }
  CHECK(calls == 3 && offsets[4] == 26 && memcmp(grown, big, 26) == 0);
  free(grown);

  /* A text that starts past the offsets' reach, or nothing to do. */
  offsets[0] = 9;
  CHECK(qxfmt_bytes_column(counts, 1, NULL, big, 8, offsets) == QXFMT_E_ARGUMENT);
  /* Back to the start of the buffer, where all the columns below begin. Each of them overwrites
     the texts of the one before. */
  offsets[0] = 0;
  CHECK(qxfmt_bytes_column(counts, 0, NULL, NULL, 0, offsets) == 0);
  /* No room is not an error: the call reports that it finished no text, which is the sign for the
     caller to grow the buffer. */
  CHECK(qxfmt_bytes_column(counts, 1, NULL, NULL, 0, offsets) == 0);
  CHECK(qxfmt_bytes_column(NULL, 1, NULL, big, sizeof big, offsets) == QXFMT_E_ARGUMENT);
  CHECK(qxfmt_bytes_column(counts, 1, NULL, big, sizeof big, NULL) == QXFMT_E_ARGUMENT);
  qxfmt_size_options bad = QXFMT_SIZE_OPTIONS_INIT;
  bad.unit = -1;
  CHECK(qxfmt_bytes_column(counts, 1, &bad, big, sizeof big, offsets) == QXFMT_E_OPTION_VALUE);

  const int64_t signed_counts[] = {-1, 2048};
  qxfmt_size_options iec = QXFMT_SIZE_OPTIONS_INIT;
  iec.units = QXFMT_UNITS_IEC;
  CHECK(qxfmt_bytes_column_i64(signed_counts, 2, &iec, big, sizeof big, offsets) == 2);
  CHECK(offsets[2] == 15 && memcmp(big, "-1.00 B2.00 KiB", 15) == 0);
  const double rates[] = {2.5e9, 0.5};
  CHECK(qxfmt_bit_rate_column_f64(rates, 2, NULL, big, sizeof big, offsets) == 2);
  CHECK(offsets[2] == 17 && memcmp(big, "2.50 Gbps0.50 bps", 17) == 0);
  CHECK(qxfmt_byte_rate_column(counts, 1, NULL, big, sizeof big, offsets) == 1);
  CHECK(offsets[1] == 8 && memcmp(big, "1.00 Bps", 8) == 0);
  /* For these variants the number of finished texts is checked and not the bytes; the conversions
     share their texts with the single writers covered in test_sizes. */
  CHECK(qxfmt_byte_rate_column_i64(signed_counts, 1, NULL, big, sizeof big, offsets) == 1);
  CHECK(qxfmt_byte_rate_column_f64(rates, 1, NULL, big, sizeof big, offsets) == 1);
  CHECK(qxfmt_bits_column(counts, 1, NULL, big, sizeof big, offsets) == 1);
  CHECK(qxfmt_bits_column_i64(signed_counts, 1, NULL, big, sizeof big, offsets) == 1);
  CHECK(qxfmt_bits_column_f64(rates, 1, NULL, big, sizeof big, offsets) == 1);
  CHECK(qxfmt_bit_rate_column(counts, 1, NULL, big, sizeof big, offsets) == 1);
  CHECK(qxfmt_bit_rate_column_i64(signed_counts, 1, NULL, big, sizeof big, offsets) == 1);
  CHECK(qxfmt_bytes_column_f64(rates, 1, NULL, big, sizeof big, offsets) == 1);

  qxfmt_number_options grouped = QXFMT_NUMBER_OPTIONS_INIT;
  grouped.grouped = 1;
  const int64_t integers[] = {-1234567, 0};
  CHECK(qxfmt_number_column_i64(integers, 2, &grouped, big, sizeof big, offsets) == 2);
  /* "-1,234,567" followed by "0": 10 bytes and 1. The texts run together, and only the offsets
     tell where one ends. */
  CHECK(offsets[2] == 11 && memcmp(big, "-1,234,5670", 11) == 0);
  CHECK(qxfmt_number_column_u64(counts, 2, NULL, big, sizeof big, offsets) == 2);
  CHECK(offsets[2] == 5 && memcmp(big, "11536", 5) == 0);
  CHECK(qxfmt_number_column_f64(rates, 2, NULL, big, sizeof big, offsets) == 2);
  CHECK(offsets[2] == 17 && memcmp(big, "2500000000.000.50", 17) == 0);
  CHECK(qxfmt_percent_column_f64(rates + 1, 1, NULL, big, sizeof big, offsets) == 1);
  CHECK(offsets[1] == 6 && memcmp(big, "50.00%", 6) == 0);

  /* Addresses in a column are packed bytes in network order, 4 for each IPv4, 16 for each IPv6 and
     6 for each MAC address, without structs or padding. The count passed is that of addresses and
     not of bytes. */
  const uint8_t v4[8] = {192, 0, 2, 1, 10, 0, 0, 255};
  CHECK(qxfmt_ipv4_column(v4, 2, big, sizeof big, offsets) == 2);
  CHECK(offsets[2] == 19 && memcmp(big, "192.0.2.110.0.0.255", 19) == 0);
  uint8_t v6[32] = {0};
  /* Sets the last byte of the first address, giving "::1"; bytes 16 and 17 are the first two of
     the second address, "2001::". Together they make 9 characters. */
  v6[15] = 1;
  v6[16] = 0x20;
  v6[17] = 0x01;
  CHECK(qxfmt_ipv6_column(v6, 2, NULL, big, sizeof big, offsets) == 2);
  CHECK(offsets[2] == 9 && memcmp(big, "::12001::", 9) == 0);
  const uint8_t macs[6] = {1, 2, 3, 4, 5, 6};
  CHECK(qxfmt_mac_column(macs, 1, big, sizeof big, offsets) == 1);
  CHECK(offsets[1] == 17 && memcmp(big, "01:02:03:04:05:06", 17) == 0);

  const int64_t times[] = {JUNE_1_2020, 0};
  qxfmt_time_options seconds = QXFMT_TIME_OPTIONS_INIT;
  seconds.resolution = QXFMT_RESOLUTION_SECONDS;
  CHECK(qxfmt_utc_time_column(times, 2, &seconds, big, sizeof big, offsets) == 2);
  CHECK(offsets[2] == 40 && memcmp(big, "2020-06-01T12:04:05Z1970-01-01T00:00:00Z", 40) == 0);
  qxfmt_clock_options ms = QXFMT_CLOCK_OPTIONS_INIT;
  ms.resolution = QXFMT_RESOLUTION_MILLISECONDS;
  const int64_t durations[] = {INT64_C(3723004000000)};
  CHECK(qxfmt_clock_column(durations, 1, &ms, big, sizeof big, offsets) == 1);
  CHECK(offsets[1] == 12 && memcmp(big, "01:02:03.004", 12) == 0);
  qxfmt_zone *utc = qxfmt_zone_locate("UTC", NULL);
  CHECK(qxfmt_zoned_column(times, 1, utc, &seconds, big, sizeof big, offsets) == 1);
  CHECK(offsets[1] == 25 && memcmp(big, "2020-06-01T12:04:05+00:00", 25) == 0);
  /* Unlike the age and pattern functions, which read a null zone as UTC, the zoned writers insist
     on one. */
  CHECK(qxfmt_zoned_column(times, 1, NULL, &seconds, big, sizeof big, offsets) == QXFMT_E_ARGUMENT);
  qxfmt_zone_free(utc);
}

/* Ages and time patterns, with and without a zone. */
static void test_ages_and_patterns(void) {
  const int64_t minute = INT64_C(60000000000);
  const int64_t now = JUNE_1_2020;
  qxfmt_age_options opt = QXFMT_AGE_OPTIONS_INIT;
  /* One nanosecond short of a second still counts as "now". */
  EXPECT_TEXT("now", qxfmt_age(buf, n, now - 999999999, now, NULL, NULL));
  EXPECT_TEXT("5 minutes ago", qxfmt_age(buf, n, now - 5 * minute, now, NULL, &opt));
  EXPECT_TEXT("in 3 hours", qxfmt_age(buf, n, now + 180 * minute, now, NULL, NULL));
  EXPECT_TEXT("yesterday", qxfmt_age(buf, n, now - 1440 * minute, now, NULL, NULL));
  opt.short_form = 1;
  EXPECT_TEXT16("5 min. ago", qxfmt_age_utf16(buf, n, now - 5 * minute, now, NULL, &opt));
  /* The distance between the two ends of the range is 2^64 - 1 ns and does not fit an int64_t, so
     a plain subtraction would overflow. As an unsigned count it is some 18.4 billion seconds, 584
     years. */
  EXPECT_TEXT("584 years ago", qxfmt_age(buf, n, INT64_MIN, INT64_MAX, NULL, NULL));
  opt.size = 4;
  EXPECT_ERROR(QXFMT_E_OPTION_SIZE, qxfmt_age(buf, n, 0, 0, NULL, &opt));
  qxfmt_age_options_init(&opt);
  CHECK(opt.size == sizeof opt && opt.short_form == 0);

  qxfmt_error err = 1;
  /* There is no point between %S and %f: the fraction brings its own. That is why the text with a
     resolution of seconds further down ends its time at "05" without a point left over. */
  const char *log = "%Y-%m-%d %H:%M:%S%f %Z";
  /* The pattern is read once into an object, which the writers then use for any number of instants
     until qxfmt_time_pattern_free. It is used with UTC by default and with a zone below. */
  qxfmt_time_pattern *pattern = qxfmt_time_pattern_new(log, strlen(log), &err);
  CHECK(pattern != NULL && err == QXFMT_OK);
  qxfmt_time_options us = QXFMT_TIME_OPTIONS_INIT;
  us.resolution = QXFMT_RESOLUTION_MICROSECONDS;
  EXPECT_TEXT("2020-06-01 12:04:05.000042 UTC",
              qxfmt_patterned_time(buf, n, JUNE_1_2020, NULL, pattern, &us));
  us.resolution = QXFMT_RESOLUTION_SECONDS;
  EXPECT_TEXT16("2020-06-01 12:04:05 UTC",
                qxfmt_patterned_time_utf16(buf, n, JUNE_1_2020, NULL, pattern, &us));
  EXPECT_ERROR(QXFMT_E_ARGUMENT, qxfmt_patterned_time(buf, n, 0, NULL, NULL, NULL));
  us.resolution = 4;
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_patterned_time(buf, n, 0, NULL, pattern, &us));
  qxfmt_zone *utc = qxfmt_zone_locate("UTC", NULL);
  EXPECT_TEXT("2020-06-01 12:04:05.000042000 UTC",
              qxfmt_patterned_time(buf, n, JUNE_1_2020, utc, pattern, NULL));
  EXPECT_TEXT("yesterday", qxfmt_age(buf, n, now - 1440 * minute, now, utc, NULL));

  /* One instant before `now` and one after it, so the column has to choose between "ago" and "in"
     for each value. */
  const int64_t seen[] = {now - 5 * minute, now + 2 * minute};
  uint32_t offsets[3] = {0};
  char texts[64];
  CHECK(qxfmt_age_column(seen, 2, now, utc, NULL, texts, sizeof texts, offsets) == 2);
  CHECK(offsets[2] == 25 && memcmp(texts, "5 minutes agoin 2 minutes", 25) == 0);
  const int64_t instants[] = {JUNE_1_2020, 0};
  qxfmt_time_pattern *day = qxfmt_time_pattern_new("%F", 2, &err);
  CHECK(qxfmt_patterned_time_column(instants, 2, NULL, day, NULL, texts, sizeof texts, offsets) ==
        2);
  CHECK(offsets[2] == 20 && memcmp(texts, "2020-06-011970-01-01", 20) == 0);
  CHECK(qxfmt_patterned_time_column(instants, 2, NULL, NULL, NULL, texts, sizeof texts, offsets) ==
        QXFMT_E_ARGUMENT);
  qxfmt_time_pattern_free(day);
  qxfmt_zone_free(utc);
  qxfmt_time_pattern_free(pattern);
  qxfmt_time_pattern_free(NULL);

  /* The empty pattern writes the empty text; refused patterns say why. */
  pattern = qxfmt_time_pattern_new(NULL, 0, &err);
  CHECK(pattern != NULL && err == QXFMT_OK);
  EXPECT_TEXT("", qxfmt_patterned_time(buf, n, 0, NULL, pattern, NULL));
  qxfmt_time_pattern_free(pattern);
  CHECK(qxfmt_time_pattern_new("%Q", 2, &err) == NULL && err == QXFMT_E_INVALID);
  /* A '%' at the end has no conversion letter to follow it and is refused like an unknown letter. */
  CHECK(qxfmt_time_pattern_new("%Y%", 3, &err) == NULL && err == QXFMT_E_INVALID);
  pattern = qxfmt_time_pattern_new("%Y%Q", 2, &err); /* nothing past len is read */
  CHECK(pattern != NULL && err == QXFMT_OK);
  EXPECT_TEXT("1970", qxfmt_patterned_time(buf, n, 0, NULL, pattern, NULL));
  qxfmt_time_pattern_free(pattern);
  CHECK(qxfmt_time_pattern_new(NULL, 2, &err) == NULL && err == QXFMT_E_ARGUMENT);
  {
    /* Filled with 64 times "%c" and no terminator: the length passed below is all that bounds it.
       The pattern is well formed, so the refusal is QXFMT_E_RANGE and not QXFMT_E_INVALID. */
    char wide[130];
    for (int i = 0; i < 128; i += 2) {
      wide[i] = '%';
      wide[i + 1] = 'c';
    }
    CHECK(qxfmt_time_pattern_new(wide, 128, &err) == NULL && err == QXFMT_E_RANGE);
  }
}

/* The readings of time texts that carry more than nanoseconds since 1970. */
static void test_time_readings(void) {
  qxfmt_rfc3339_time t;
  /* `seconds` is the instant in UTC, with the offset already taken off, and utc_offset keeps what
     the text said: eight hours west are -28800 s. */
  CHECK(qxfmt_parse_rfc3339_time("1996-12-19T16:39:57-08:00", 25, &t) == QXFMT_OK &&
        t.seconds == 851042397 && t.nanoseconds == 0 && t.utc_offset == -28800 &&
        t.fraction_digits == 0 && t.unknown_local_offset == 0);
  /* Seconds and nanoseconds are stored apart, so the year 9999 fits, which qxfmt_parse_rfc3339
     refuses. "-00:00" has the value 0 but means that the local offset is unknown, hence the flag,
     and fraction_digits remembers that ".5" had one digit. */
  CHECK(qxfmt_parse_rfc3339_time("9999-12-31T23:59:59.5-00:00", 27, &t) == QXFMT_OK &&
        t.seconds == INT64_C(253402300799) && t.nanoseconds == 500000000 && t.utc_offset == 0 &&
        t.fraction_digits == 1 && t.unknown_local_offset == 1);
  CHECK(qxfmt_parse_rfc3339_time("0000-01-01T00:00:00Z", 20, &t) == QXFMT_OK &&
        t.seconds == INT64_C(-62167219200));
  t.seconds = 7;
  /* 2021 is no leap year, so the day is out of range. The marker 7 set above must survive the
     refusal. */
  CHECK(qxfmt_parse_rfc3339_time("2021-02-29T00:00:00Z", 20, &t) == QXFMT_E_RANGE &&
        t.seconds == 7);
  CHECK(qxfmt_parse_rfc3339_time("2020-06-01", 10, &t) == QXFMT_E_INVALID);
  CHECK(qxfmt_parse_rfc3339_time(NULL, 0, &t) == QXFMT_E_EMPTY);
  CHECK(qxfmt_parse_rfc3339_time("2020-06-01T00:00:00Z", 20, NULL) == QXFMT_E_ARGUMENT);
  const uint16_t z16[] = {'1', '9', '7', '0', '-', '0', '1', '-', '0', '1',
                          'T', '0', '0', ':', '0', '0', ':', '0', '1', 'Z'};
  CHECK(qxfmt_parse_rfc3339_time_utf16(z16, 20, &t) == QXFMT_OK && t.seconds == 1);

  qxfmt_local_date_time local;
  CHECK(qxfmt_parse_local_date_time("2020/06/01 14:04:05.000042", 26, QXFMT_DATE_STYLE_YMD,
                                    &local) == QXFMT_OK &&
        local.seconds == 1591020245 && local.nanoseconds == 42000 && local.fraction_digits == 6);
  CHECK(qxfmt_parse_local_date_time("Jun. 1, 2020 14:04:05", 21, QXFMT_DATE_STYLE_MONTH_NAME,
                                    &local) == QXFMT_OK &&
        local.seconds == 1591020245 && local.fraction_digits == 0);
  /* The offset in the text is accepted but not applied: the seconds are those of 14:04:05 as
     written, the same as in the checks above. */
  CHECK(qxfmt_parse_local_date_time("2020-06-01T14:04:05+02:00", 25, QXFMT_DATE_STYLE_RFC3339,
                                    &local) == QXFMT_OK &&
        local.seconds == 1591020245);
  CHECK(qxfmt_parse_local_date_time("2020-06-01 14:04:05", 19, QXFMT_DATE_STYLE_YMD, &local) ==
        QXFMT_E_INVALID);
  CHECK(qxfmt_parse_local_date_time("2021/02/29 00:00:00", 19, QXFMT_DATE_STYLE_YMD, &local) ==
        QXFMT_E_RANGE);
  CHECK(qxfmt_parse_local_date_time("", 0, QXFMT_DATE_STYLE_YMD, &local) == QXFMT_E_EMPTY);
  CHECK(qxfmt_parse_local_date_time("2020/06/01 14:04:05", 19, 6, &local) == QXFMT_E_OPTION_VALUE);
  CHECK(qxfmt_parse_local_date_time("2020/06/01 14:04:05", 19, 1, NULL) == QXFMT_E_ARGUMENT);
  /* Day and month are chosen so that a swap shows: read as day first this is 1 June, read as month
     first it would be 6 January and give other seconds. */
  const uint16_t l16[] = {'0', '1', '/', '0', '6', '/', '2', '0', '2', '0',
                          ' ', '0', '0', ':', '0', '0', ':', '0', '0'};
  CHECK(qxfmt_parse_local_date_time_utf16(l16, 19, QXFMT_DATE_STYLE_DMY, &local) == QXFMT_OK &&
        local.seconds == 1590969600);
}

/* Prefixes of either family through one struct. */
static void test_any_prefix(void) {
  /* `family` tells which member of `address` holds the value, so each check compares it before it
     looks at v4 or v6. */
  qxfmt_prefix_value p;
  CHECK(qxfmt_parse_prefix("10.1.2.3/8", 10, QXFMT_PREFIX_KEEP_HOST_BITS, &p) == QXFMT_OK &&
        p.family == AF_INET && p.bits == 8 && p.address.v4.s_addr == htonl(0x0A010203));
  EXPECT_TEXT("10.1.2.3/8", qxfmt_prefix(buf, n, &p, NULL));
  qxfmt_prefix_options opt = QXFMT_PREFIX_OPTIONS_INIT;
  opt.masked = 1;
  opt.netmask = 1;
  EXPECT_TEXT16("10.0.0.0/255.0.0.0", qxfmt_prefix_utf16(buf, n, &p, &opt));
  CHECK(qxfmt_parse_prefix("10.1.2.3/8", 10, QXFMT_PREFIX_STRICT, &p) == QXFMT_E_HOST_BITS_SET);
  CHECK(qxfmt_parse_prefix("2001:db8::1/32", 14, QXFMT_PREFIX_KEEP_HOST_BITS, &p) == QXFMT_OK &&
        p.family == AF_INET6 && p.bits == 32 && p.address.v6.s6_addr[15] == 1);
  /* `netmask` is still set from the IPv4 text above, yet an IPv6 prefix ends in its length: the
     dotted form exists for IPv4 only. */
  opt.style = QXFMT_IPV6_STYLE_FULL;
  EXPECT_TEXT("2001:0db8:0000:0000:0000:0000:0000:0000/32", qxfmt_prefix(buf, n, &p, &opt));
  p.bits = 129;
  EXPECT_TEXT("[invalid prefix length]", qxfmt_prefix(buf, n, &p, NULL));
  /* `bits` is still out of range, but a family that is neither IPv4 nor IPv6 is an error of the
     argument and comes before the text about the length. */
  p.family = AF_UNIX;
  EXPECT_ERROR(QXFMT_E_ARGUMENT, qxfmt_prefix(buf, n, &p, NULL));
  EXPECT_ERROR(QXFMT_E_ARGUMENT, qxfmt_prefix(buf, n, NULL, NULL));
  opt.style = 9;
  /* Puts a known family back so that the bad style is what gets refused. The length is still 129,
     so the options are judged before it. */
  p.family = AF_INET;
  EXPECT_ERROR(QXFMT_E_OPTION_VALUE, qxfmt_prefix(buf, n, &p, &opt));
  CHECK(qxfmt_parse_prefix("fe80::1%eth0/64", 15, 0, &p) == QXFMT_E_ZONE_NOT_ALLOWED);
  CHECK(qxfmt_parse_prefix("192.0.2.0/255.0.255.0", 21, 0, &p) == QXFMT_E_MASK_NOT_CONTIGUOUS);
  CHECK(qxfmt_parse_prefix("::/129", 6, 0, &p) == QXFMT_E_RANGE);
  CHECK(qxfmt_parse_prefix("::/1", 4, 2, &p) == QXFMT_E_OPTION_VALUE);
  CHECK(qxfmt_parse_prefix("::/1", 4, 0, NULL) == QXFMT_E_ARGUMENT);
  const uint16_t p16[] = {':', ':', '/', '0'};
  CHECK(qxfmt_parse_prefix_utf16(p16, 4, 1, &p) == QXFMT_OK && p.family == AF_INET6 && p.bits == 0);
}

/* UTF-16 columns and the UTF-32 cells of a UTF-8 column. */
static void test_wide_columns(void) {
  const uint64_t counts[] = {1, 1536, 1234567890};
  uint16_t units[64];
  uint32_t offsets[4] = {0};
  /* The room is given in units of 16 bits, so 64 and not sizeof units, and the offsets count units
     as well. */
  CHECK(qxfmt_bytes_column_utf16(counts, 3, NULL, units, 64, offsets) == 3);
  CHECK(offsets[1] == 6 && offsets[2] == 13 && offsets[3] == 20);
  CHECK(units[0] == '1' && units[6] == '1' && units[12] == 'B' && units[19] == 'B');
  /* Short: stops before the text that does not fit, and runs on. */
  memset(offsets, 0, sizeof offsets);
  /* 12 units hold the first text (6) but not the second, which would end at 13. The next call goes
     on with the values and offsets moved by one and the same buffer. */
  CHECK(qxfmt_bytes_column_utf16(counts, 3, NULL, units, 12, offsets) == 1 && offsets[1] == 6);
  CHECK(qxfmt_bytes_column_utf16(counts + 1, 2, NULL, units, 64, offsets + 1) == 2);
  CHECK(offsets[3] == 20 && units[13] == '1' && units[19] == 'B');
  CHECK(qxfmt_bytes_column_utf16(counts, 1, NULL, NULL, 5, offsets) == QXFMT_E_ARGUMENT);

  /* Go's "\u00b5s": one unit in UTF-16, two bytes in UTF-8. */
  const int64_t lengths[] = {1500, INT64_C(3723500000000)};
  CHECK(qxfmt_duration_column_utf16(lengths, 2, NULL, units, 64, offsets) == 2);
  /* 5 units and 8 more. The UTF-8 column of the same values, made next as the source for the
     cells, ends at 6 and 14 bytes. */
  CHECK(offsets[1] == 5 && offsets[2] == 13 && units[3] == 0xB5 && units[12] == 's');
  char texts[64];
  CHECK(qxfmt_duration_column(lengths, 2, NULL, texts, sizeof texts, offsets) == 2);
  uint32_t cells[2 * 8];
  /* Fills the cells with a value other than 0, so the zeros expected behind a short text must have
     been written by the call. */
  memset(cells, 0xEE, sizeof cells);
  /* Every text gets a row of 8 cells, one code point in each and zeros behind. The return value is
     the length of the longest text in code points, 8 for "1h2m3.5s"; the second row starts at cell
     8. */
  CHECK(qxfmt_column_utf32_cells(texts, offsets, 2, cells, 8) == 8);
  CHECK(cells[3] == 0xB5 && cells[4] == 's' && cells[5] == 0 && cells[7] == 0 && cells[8] == '1' &&
        cells[15] == 's');
  CHECK(qxfmt_column_utf32_cells(texts, offsets, 2, cells, 7) == QXFMT_E_NO_ROOM);
  /* With only the first text to convert, 5 cells are enough: the width has to fit the texts that
     are asked for. */
  CHECK(qxfmt_column_utf32_cells(texts, offsets, 1, cells, 5) == 5);
  CHECK(qxfmt_column_utf32_cells(texts, offsets, 0, NULL, 0) == 0);
  CHECK(qxfmt_column_utf32_cells(texts, NULL, 1, cells, 8) == QXFMT_E_ARGUMENT);
  CHECK(qxfmt_column_utf32_cells(texts, offsets, 1, NULL, 8) == QXFMT_E_ARGUMENT);
  const uint32_t backwards[] = {4, 2};
  CHECK(qxfmt_column_utf32_cells(texts, backwards, 1, cells, 8) == QXFMT_E_INVALID);
  /* Not UTF-8: a cut sequence, an overlong form, a surrogate. */
  const char *bad[] = {"a\xc2", "\xc0\xaf", "\xed\xa0\x80", "\xff"};
  for (int i = 0; i < 4; ++i) {
    /* Each text is a column of its own, from 0 to its length. The cut sequence needs this: its
       lead byte is the last one inside the offsets, so the reader may not look for the rest behind
       them. */
    const uint32_t one[] = {0, (uint32_t)strlen(bad[i])};
    CHECK(qxfmt_column_utf32_cells(bad[i], one, 1, cells, 8) == QXFMT_E_INVALID);
  }
  const char *astral = "\xf0\x9f\x98\x80!";
  /* The first text is one character of four bytes, the second is "!". Each takes one cell, so a
     width of 1 is enough and is also what comes back. */
  const uint32_t two[] = {0, 4, 5};
  CHECK(qxfmt_column_utf32_cells(astral, two, 2, cells, 1) == 1 && cells[0] == 0x1F600 &&
        cells[1] == '!');
}

/* The printf conversions into a memory stream, byte and wide. */
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-extra-args"

#define EXPECT_PRINTED(want, ...)                                                          \
  do {                                                                                     \
    char *text_ = NULL;                                                                    \
    size_t size_ = 0;                                                                      \
    FILE *stream_ = open_memstream(&text_, &size_);                                        \
    const int printed_ = fprintf(stream_, __VA_ARGS__);                                    \
    fclose(stream_);                                                                       \
    ++checks;                                                                              \
    if (printed_ != (int)strlen(want) || strcmp(text_, (want)) != 0) {                     \
      char detail_[512];                                                                   \
      snprintf(detail_, sizeof detail_, "printed %d \"%s\", want \"%s\"", printed_, text_, \
               (want));                                                                    \
      fail(__LINE__, #__VA_ARGS__, detail_);                                               \
    }                                                                                      \
    free(text_);                                                                           \
  } while (0)

/* Variadic arguments are passed without conversion to the type a letter expects, so each one below
   has exactly the type its conversion reads; a plain 1536 where a uint64_t is read would be
   undefined. The compiler does not know these letters, which is why its format warnings are off
   from here on. */
static void test_printf(void) {
  /* Has to come before the first EXPECT_PRINTED: until then fprintf does not know the letters. */
  CHECK(qxfmt_register_printf() == QXFMT_OK);
  CHECK(qxfmt_register_printf() == QXFMT_OK); /* once is enough; again does nothing */
  const uint64_t n = 1234567890;
  EXPECT_PRINTED("1.15 GB", "%K", n);
  /* The flags stand for options: # picks the IEC labels, ' the SI units, and the precision sets
     the decimals. */
  EXPECT_PRINTED("rx 1.1 GiB|1.23 GB|", "rx %#.1K|%'K|", n, n);
  EXPECT_PRINTED("[   1.50 KB] [1.50 KB   ]", "[%10K] [%-10K]", (uint64_t)1536, (uint64_t)1536);
  /* %k reads a uint64_t, but %R and %r read a double, hence 1536.0 and not 1536. */
  EXPECT_PRINTED("2.50 Kb 1.50 KBps 2.50 Gbps", "%k %R %r", (uint64_t)2500, 1536.0, 2.5e9);
  /* Without a length modifier %N reads a double; l and j make it read a long and an intmax_t,
     which come without decimals. */
  EXPECT_PRINTED("1234567.89 1,234,567.9 -1,234,567 7", "%N %'.1N %'lN %jN", 1234567.891,
                 1234567.891, (long)-1234567, (intmax_t)7);
  EXPECT_PRINTED("50.00% 12.5%", "%P %.1P", 0.5, 0.125);

  struct in_addr v4;
  v4.s_addr = htonl(0xC0000201);
  const struct in6_addr doc = v6_of("2001:db8::1");
  EXPECT_PRINTED("192.0.2.1 2001:db8::1 2001:0db8:0000:0000:0000:0000:0000:0001", "%V %W %#W", &v4,
                 &doc, &doc);
  struct sockaddr_in6 sa6;
  memset(&sa6, 0, sizeof sa6);
  sa6.sin6_family = AF_INET6;
  sa6.sin6_port = htons(443);
  sa6.sin6_addr = doc;
  /* %H takes two arguments, the address and its length; leaving one out would shift all that
     follow. The length 4 in the next check gives the same bracketed text as qxfmt_endpoint does. */
  EXPECT_PRINTED("from [2001:db8::1]:443 ok", "from %H ok", (const struct sockaddr *)&sa6,
                 (socklen_t)sizeof sa6);
  EXPECT_PRINTED("[short socket address]", "%H", (const struct sockaddr *)&sa6, (socklen_t)4);
  const uint8_t mac[6] = {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f};
  EXPECT_PRINTED("0A:1B:2C:3D:4E:5F (null)", "%M %V", mac, (const struct in_addr *)NULL);

  /* The precision picks the resolution, 3 for milliseconds and 0 for seconds, and # the short
     form; without a precision it is nanoseconds. %T below reads its precision the same way and
     takes # for the slashed date. */
  EXPECT_PRINTED("01:02:03.004 01:02:03 1.500000000", "%.3D %.0D %#D", INT64_C(3723004000000),
                 INT64_C(3723004000000), INT64_C(1500000000));
  EXPECT_PRINTED("2020-06-01T12:04:05.000042000Z 2020/06/01 12:04:05.000042", "%T %#.6T",
                 JUNE_1_2020, JUNE_1_2020);
  qxfmt_zone *utc = qxfmt_zone_locate("UTC", NULL);
  /* %O as well takes two arguments, the instant and the zone, so the zone may be freed only after
     the call. */
  EXPECT_PRINTED("at 2020-06-01T12:04:05+00:00.", "at %.0O.", JUNE_1_2020, utc);
  qxfmt_zone_free(utc);
  /* Positional arguments and the standard conversions beside ours. */
  EXPECT_PRINTED("x=1.50 KB y=42", "x=%2$K y=%1$d", 42, (uint64_t)1536);

  wchar_t *wide = NULL;
  size_t wide_size = 0;
  FILE *stream = open_wmemstream(&wide, &wide_size);
  /* 17 characters: "1.50 KB", the bar and the 9 of the address. The width 6 is smaller than the
     address and does not cut it. */
  CHECK(fwprintf(stream, L"%K|%6V", (uint64_t)1536, &v4) == 17);
  /* The stream must be closed before `wide` is read: the pointer and the size are up to date only
     after a flush or a close. The buffer is the caller's to free, as in EXPECT_PRINTED. */
  fclose(stream);
  CHECK(wcscmp(wide, L"1.50 KB|192.0.2.1") == 0);
  free(wide);
}

/* Runs all groups whatever fails, then turns the shared counters into the exit status. Each group
   makes and frees its own objects; the one thing that outlasts its group is the printf
   registration, made in the last one. */
int main(void) {
  test_sizes();
  test_options_refused();
  test_numbers();
  test_addresses();
  test_readers();
  test_time();
  test_prefixes_and_durations();
  test_services_and_vendors();
  test_columns();
  test_ages_and_patterns();
  test_time_readings();
  test_any_prefix();
  test_wide_columns();
  test_printf();
  if (failures != 0) {
    fprintf(stderr, "%d of %d checks failed\n", failures, checks);
    return 1;
  }
  printf("c interface: %d checks passed\n", checks);
  return 0;
}
