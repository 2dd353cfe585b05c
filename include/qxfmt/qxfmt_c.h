/* qxfmt's C interface (C11): the text face's texts for C programs and for
 * other languages' foreign function interfaces (ctypes, cffi).
 *
 *   char buf[32];
 *   qxfmt_bytes(buf, sizeof buf, 1234567890, NULL);     // "1.15 GB", returns 7
 *
 * Writers are shaped like snprintf: they return the text's length without
 * the terminator, write at most `size` units (the text cut to size - 1 and
 * terminated when it is longer) and write nothing when `size` is 0, so
 * `qxfmt_bytes(NULL, 0, n, NULL)` measures. A negative return is an error
 * code (QXFMT_E_...), and then nothing was written: an invalid option, or a
 * null pointer where a value is needed. Each writer has a UTF-16 twin,
 * named with _utf16, whose `buf` and `size` count uint16_t units.
 *
 * Options are plain structs whose first field is their size: start from
 * the _init function (or the _INIT initialiser) so that every field holds
 * its default, then set what differs. A null options pointer means the
 * defaults. Fields added in later versions go at the end: a caller built
 * against an older header passes its smaller size and gets the defaults
 * for the rest.
 *
 * Readers take a text and its length (no terminator needed, nothing past
 * `len` read) and return 0 or a negative error code; the value is written
 * only on success. qxfmt_error_message names every code.
 *
 * Columns format many values in one call into one buffer: see
 * qxfmt_bytes_column.
 *
 * Every function is thread-safe and keeps no state, except
 * qxfmt_register_printf, which installs printf conversions once per
 * process. No C++ exception leaves the library. */
#ifndef QXFMT_QXFMT_C_H_
#define QXFMT_QXFMT_C_H_

#include <netinet/in.h>
#include <stddef.h>
#include <stdint.h>
#include <sys/socket.h>

#if defined(__GNUC__)
#define QXFMT_C_API __attribute__((visibility("default")))
#else
#define QXFMT_C_API
#endif

#ifdef __cplusplus
#define QXFMT_C_NOEXCEPT noexcept
extern "C" {
#else
#define QXFMT_C_NOEXCEPT
#endif

/* ---- Error codes ------------------------------------------------------ */

/* An error code: 0 or one of the negative QXFMT_E_ values. */
typedef int qxfmt_error;

enum qxfmt_error_code {
  QXFMT_OK = 0,
  QXFMT_E_EMPTY = -1,             /* a reader's text is empty */
  QXFMT_E_INVALID = -2,           /* not of the value's form: "1.2.3", "1::2::3" */
  QXFMT_E_RANGE = -3,             /* of the form, but a field is too large: "256.0.0.1" */
  QXFMT_E_ARGUMENT = -4,          /* a null pointer where a value is needed */
  QXFMT_E_OPTION_SIZE = -5,       /* an options size field too small (or above 256: unset) */
  QXFMT_E_OPTION_VALUE = -6,      /* an option field holds a value outside its range */
  QXFMT_E_OPTION_UNKNOWN = -7,    /* options set fields this library does not know */
  QXFMT_E_NO_MEMORY = -8,         /* memory could not be allocated */
  QXFMT_E_ZONE_NAME = -9,         /* not a zone name: "../etc/passwd", "/UTC", "" */
  QXFMT_E_ZONE_UNKNOWN = -10,     /* no readable, valid zone of that name */
  QXFMT_E_NO_ROOM = -11,          /* the caller's output cannot hold the value */
  QXFMT_E_INTERNAL = -12,         /* an unexpected failure inside the library */
  QXFMT_E_ZONE_TOO_LONG = -13,    /* a zone id of more than 15 bytes: "fe80::1%abcdefghijklmnop" */
  QXFMT_E_ZONE_NOT_ALLOWED = -14, /* a zone where none may stand: "192.0.2.1%eth0" */
  QXFMT_E_MASK_NOT_CONTIGUOUS = -15, /* a netmask with a hole: "192.0.2.0/255.0.255.0" */
  QXFMT_E_HOST_BITS_SET = -16,       /* a strict prefix with bits past its length */
  QXFMT_E_NO_SUCH_INTERFACE = -17,   /* a zone naming no interface: "fe80::1%nosuch0" */
  QXFMT_E_MISSING_UNIT = -18,        /* a number without its unit: the duration "3" */
  QXFMT_E_UNKNOWN_UNIT = -19,        /* a unit the value does not know: the duration "3x" */
  QXFMT_E_NO_FIXED_LENGTH = -20, /* a unit of no fixed length: the durations "P1Y", "2 months" */
  QXFMT_E_DATA_FILE = -21        /* a services database or vendor registry cannot be read */
};

/* A short English description of `code`, e.g. "not of the expected form";
 * "unknown error" for a code that is not listed above. Never null; the text
 * is static. */
QXFMT_C_API const char *qxfmt_error_message(int code) QXFMT_C_NOEXCEPT;

/* ---- Sizes and rates -------------------------------------------------- */

/* The unit of a size: chosen from the value, the plain unit (B, b) or a step. */
enum qxfmt_unit {
  QXFMT_UNIT_AUTO = 0,
  QXFMT_UNIT_PLAIN = 1,
  QXFMT_UNIT_K = 2,
  QXFMT_UNIT_M = 3,
  QXFMT_UNIT_G = 4,
  QXFMT_UNIT_T = 5,
  QXFMT_UNIT_P = 6,
  QXFMT_UNIT_E = 7
};

/* The unit system: classic (KB = 1024 B, Kb = 1000 b, the members' texts),
 * IEC (KiB, Kib: 1024) or SI (kB, kb: 1000). */
enum qxfmt_units { QXFMT_UNITS_CLASSIC = 0, QXFMT_UNITS_IEC = 1, QXFMT_UNITS_SI = 2 };

typedef struct qxfmt_size_options {
  uint32_t size;    /* sizeof(qxfmt_size_options) */
  int32_t unit;     /* enum qxfmt_unit; default QXFMT_UNIT_AUTO */
  int32_t decimals; /* 0 to 32; default 2 */
  int32_t units;    /* enum qxfmt_units; default QXFMT_UNITS_CLASSIC */
} qxfmt_size_options;

#define QXFMT_SIZE_OPTIONS_INIT \
  { sizeof(qxfmt_size_options), QXFMT_UNIT_AUTO, 2, QXFMT_UNITS_CLASSIC }
QXFMT_C_API void qxfmt_size_options_init(qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;

/* Byte and bit counts and rates: "1.15 GB", "1.50 KBps", "2.50 Gbps". An
 * integer count is taken as it is (a negative one stays negative); a double
 * is divided as a double. See docs/sizes-and-rates.md for the rules. */
QXFMT_C_API int qxfmt_bytes(char *buf, size_t size, uint64_t count,
                            const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_bytes_i64(char *buf, size_t size, int64_t count,
                                const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_bytes_f64(char *buf, size_t size, double count,
                                const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_bits(char *buf, size_t size, uint64_t count,
                           const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_bits_i64(char *buf, size_t size, int64_t count,
                               const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_bits_f64(char *buf, size_t size, double count,
                               const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_byte_rate(char *buf, size_t size, uint64_t rate,
                                const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_byte_rate_i64(char *buf, size_t size, int64_t rate,
                                    const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_byte_rate_f64(char *buf, size_t size, double rate,
                                    const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_bit_rate(char *buf, size_t size, uint64_t rate,
                               const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_bit_rate_i64(char *buf, size_t size, int64_t rate,
                                   const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_bit_rate_f64(char *buf, size_t size, double rate,
                                   const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;

QXFMT_C_API int qxfmt_bytes_utf16(uint16_t *buf, size_t size, uint64_t count,
                                  const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_bytes_i64_utf16(uint16_t *buf, size_t size, int64_t count,
                                      const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_bytes_f64_utf16(uint16_t *buf, size_t size, double count,
                                      const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_bits_utf16(uint16_t *buf, size_t size, uint64_t count,
                                 const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_bits_i64_utf16(uint16_t *buf, size_t size, int64_t count,
                                     const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_bits_f64_utf16(uint16_t *buf, size_t size, double count,
                                     const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_byte_rate_utf16(uint16_t *buf, size_t size, uint64_t rate,
                                      const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_byte_rate_i64_utf16(uint16_t *buf, size_t size, int64_t rate,
                                          const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_byte_rate_f64_utf16(uint16_t *buf, size_t size, double rate,
                                          const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_bit_rate_utf16(uint16_t *buf, size_t size, uint64_t rate,
                                     const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_bit_rate_i64_utf16(uint16_t *buf, size_t size, int64_t rate,
                                         const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_bit_rate_f64_utf16(uint16_t *buf, size_t size, double rate,
                                         const qxfmt_size_options *opt) QXFMT_C_NOEXCEPT;

/* Reads a size text ("1.5 KB", "1.15 GiB", "1,205,632.71 KB", "1.5K") into
 * a count, the prefixes read as docs/sizes-and-rates.md says.
 * qxfmt_parse_size_units reads every prefix in one enum qxfmt_units. */
QXFMT_C_API int qxfmt_parse_size(const char *text, size_t len, uint64_t *out) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_size_units(const char *text, size_t len, int32_t units,
                                       uint64_t *out) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_size_utf16(const uint16_t *text, size_t len,
                                       uint64_t *out) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_size_units_utf16(const uint16_t *text, size_t len, int32_t units,
                                             uint64_t *out) QXFMT_C_NOEXCEPT;

/* ---- Numbers ---------------------------------------------------------- */

typedef struct qxfmt_number_options {
  uint32_t size;    /* sizeof(qxfmt_number_options) */
  int32_t decimals; /* 0 to 32, or -1: 2 for a double, none for an integer; default -1 */
  int32_t grouped;  /* non-zero: "," between groups of three digits; default 0 */
} qxfmt_number_options;

#define QXFMT_NUMBER_OPTIONS_INIT \
  { sizeof(qxfmt_number_options), -1, 0 }
QXFMT_C_API void qxfmt_number_options_init(qxfmt_number_options *opt) QXFMT_C_NOEXCEPT;

/* "1234567", "-1,234,567", "1234567.89" (correctly rounded, ties to even),
 * "inf", "nan". The qxfmt_grouped_ functions group whatever opt says. */
QXFMT_C_API int qxfmt_number_i64(char *buf, size_t size, int64_t value,
                                 const qxfmt_number_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_number_u64(char *buf, size_t size, uint64_t value,
                                 const qxfmt_number_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_number_f64(char *buf, size_t size, double value,
                                 const qxfmt_number_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_grouped_i64(char *buf, size_t size, int64_t value,
                                  const qxfmt_number_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_grouped_u64(char *buf, size_t size, uint64_t value,
                                  const qxfmt_number_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_grouped_f64(char *buf, size_t size, double value,
                                  const qxfmt_number_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_number_i64_utf16(uint16_t *buf, size_t size, int64_t value,
                                       const qxfmt_number_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_number_u64_utf16(uint16_t *buf, size_t size, uint64_t value,
                                       const qxfmt_number_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_number_f64_utf16(uint16_t *buf, size_t size, double value,
                                       const qxfmt_number_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_grouped_i64_utf16(uint16_t *buf, size_t size, int64_t value,
                                        const qxfmt_number_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_grouped_u64_utf16(uint16_t *buf, size_t size, uint64_t value,
                                        const qxfmt_number_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_grouped_f64_utf16(uint16_t *buf, size_t size, double value,
                                        const qxfmt_number_options *opt) QXFMT_C_NOEXCEPT;

typedef struct qxfmt_percent_options {
  uint32_t size;    /* sizeof(qxfmt_percent_options) */
  int32_t decimals; /* 0 to 32, or -1: 2 for a double, none for an integer; default -1 */
  int32_t grouped;  /* non-zero: "," between groups of three digits; default 1 */
} qxfmt_percent_options;

#define QXFMT_PERCENT_OPTIONS_INIT \
  { sizeof(qxfmt_percent_options), -1, 1 }
QXFMT_C_API void qxfmt_percent_options_init(qxfmt_percent_options *opt) QXFMT_C_NOEXCEPT;

/* A ratio as a percentage: 0.5 is "50.00%", the integer 12 is "1,200%". The
 * _f32 form multiplies in single precision, as the members do for a float. */
QXFMT_C_API int qxfmt_percent_i64(char *buf, size_t size, int64_t ratio,
                                  const qxfmt_percent_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_percent_u64(char *buf, size_t size, uint64_t ratio,
                                  const qxfmt_percent_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_percent_f32(char *buf, size_t size, float ratio,
                                  const qxfmt_percent_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_percent_f64(char *buf, size_t size, double ratio,
                                  const qxfmt_percent_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_percent_i64_utf16(uint16_t *buf, size_t size, int64_t ratio,
                                        const qxfmt_percent_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_percent_u64_utf16(uint16_t *buf, size_t size, uint64_t ratio,
                                        const qxfmt_percent_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_percent_f32_utf16(uint16_t *buf, size_t size, float ratio,
                                        const qxfmt_percent_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_percent_f64_utf16(uint16_t *buf, size_t size, double ratio,
                                        const qxfmt_percent_options *opt) QXFMT_C_NOEXCEPT;

/* The bits of an unsigned integer of 8, 16, 32 or 64 bits, most significant
 * first, a space at every fourth position: qxfmt_binary_u8 of 0xA5 is
 * "1010 010 1". */
QXFMT_C_API int qxfmt_binary_u8(char *buf, size_t size, uint8_t value) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_binary_u16(char *buf, size_t size, uint16_t value) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_binary_u32(char *buf, size_t size, uint32_t value) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_binary_u64(char *buf, size_t size, uint64_t value) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_binary_u8_utf16(uint16_t *buf, size_t size, uint8_t value) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_binary_u16_utf16(uint16_t *buf, size_t size, uint16_t value) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_binary_u32_utf16(uint16_t *buf, size_t size, uint32_t value) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_binary_u64_utf16(uint16_t *buf, size_t size, uint64_t value) QXFMT_C_NOEXCEPT;

/* Compact counts, as dashboards show them: "999", "1.2K", "12K", "1.2M",
 * "3.4B", "5.6T"; in words "1.2 million"; with "/s" for rates. */
typedef struct qxfmt_compact_options {
  uint32_t size;      /* sizeof(qxfmt_compact_options) */
  int32_t decimals;   /* -1: two significant digits (default); 0 to 3: at most that many */
  int32_t long_form;  /* non-zero: "1.2 million"; default 0 */
  int32_t per_second; /* non-zero: "1.2M/s"; default 0 */
} qxfmt_compact_options;

#define QXFMT_COMPACT_OPTIONS_INIT \
  { sizeof(qxfmt_compact_options), -1, 0, 0 }
QXFMT_C_API void qxfmt_compact_options_init(qxfmt_compact_options *opt) QXFMT_C_NOEXCEPT;

QXFMT_C_API int qxfmt_compact_i64(char *buf, size_t size, int64_t count,
                                  const qxfmt_compact_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_compact_u64(char *buf, size_t size, uint64_t count,
                                  const qxfmt_compact_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_compact_f64(char *buf, size_t size, double count,
                                  const qxfmt_compact_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_compact_i64_utf16(uint16_t *buf, size_t size, int64_t count,
                                        const qxfmt_compact_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_compact_u64_utf16(uint16_t *buf, size_t size, uint64_t count,
                                        const qxfmt_compact_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_compact_f64_utf16(uint16_t *buf, size_t size, double count,
                                        const qxfmt_compact_options *opt) QXFMT_C_NOEXCEPT;

typedef struct qxfmt_hex_options {
  uint32_t size;  /* sizeof(qxfmt_hex_options) */
  int32_t digits; /* at least this many digits, zero-filled: 0 to 16; default 1 */
  int32_t upper;  /* non-zero: A-F; default 0 */
  int32_t prefix; /* non-zero: "0x" in front; default 0 */
} qxfmt_hex_options;

#define QXFMT_HEX_OPTIONS_INIT \
  { sizeof(qxfmt_hex_options), 1, 0, 0 }
QXFMT_C_API void qxfmt_hex_options_init(qxfmt_hex_options *opt) QXFMT_C_NOEXCEPT;

/* "1f", "001F" (4 digits, upper), "0x1f". */
QXFMT_C_API int qxfmt_hex(char *buf, size_t size, uint64_t value,
                          const qxfmt_hex_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_hex_utf16(uint16_t *buf, size_t size, uint64_t value,
                                const qxfmt_hex_options *opt) QXFMT_C_NOEXCEPT;

/* ---- Addresses -------------------------------------------------------- */

/* How an IPv6 text is written: RFC 5952 ("2001:db8::1", inet_ntop's text),
 * the members' compressed style, the full style
 * ("2001:0db8:0000:0000:0000:0000:0000:0001") or the members' mixed style
 * with a dotted tail ("2001:db8::0.0.0.1"). */
enum qxfmt_ipv6_style {
  QXFMT_IPV6_STYLE_RFC5952 = 0,
  QXFMT_IPV6_STYLE_COMPRESSED = 1,
  QXFMT_IPV6_STYLE_FULL = 2,
  QXFMT_IPV6_STYLE_MIXED = 3
};

typedef struct qxfmt_ipv6_options {
  uint32_t size;        /* sizeof(qxfmt_ipv6_options) */
  int32_t style;        /* enum qxfmt_ipv6_style; default QXFMT_IPV6_STYLE_RFC5952 */
  int32_t numeric_zone; /* non-zero: a scope id as its number ("%2"), not its name; default 0 */
} qxfmt_ipv6_options;

#define QXFMT_IPV6_OPTIONS_INIT \
  { sizeof(qxfmt_ipv6_options), QXFMT_IPV6_STYLE_RFC5952, 0 }
QXFMT_C_API void qxfmt_ipv6_options_init(qxfmt_ipv6_options *opt) QXFMT_C_NOEXCEPT;

/* "192.0.2.1". */
QXFMT_C_API int qxfmt_ipv4(char *buf, size_t size, const struct in_addr *address) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_ipv4_utf16(uint16_t *buf, size_t size,
                                 const struct in_addr *address) QXFMT_C_NOEXCEPT;
/* "2001:db8::1". */
QXFMT_C_API int qxfmt_ipv6(char *buf, size_t size, const struct in6_addr *address,
                           const qxfmt_ipv6_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_ipv6_utf16(uint16_t *buf, size_t size, const struct in6_addr *address,
                                 const qxfmt_ipv6_options *opt) QXFMT_C_NOEXCEPT;
/* A socket address, reading no more than `length` bytes at `address`:
 * "192.0.2.1:80", "[2001:db8::1]:443", "[fe80::1%eth0]:22" (a nonzero
 * sin6_scope_id as getnameinfo writes it); "[unknown address family]" for a
 * family other than AF_INET and AF_INET6, "[short socket address]" for a
 * length too short for its family or a null address. */
QXFMT_C_API int qxfmt_endpoint(char *buf, size_t size, const struct sockaddr *address,
                               socklen_t length, const qxfmt_ipv6_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_endpoint_utf16(uint16_t *buf, size_t size, const struct sockaddr *address,
                                     socklen_t length,
                                     const qxfmt_ipv6_options *opt) QXFMT_C_NOEXCEPT;
/* Six bytes as "0A:1B:2C:3D:4E:5F". */
QXFMT_C_API int qxfmt_mac(char *buf, size_t size, const uint8_t *bytes6) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_mac_utf16(uint16_t *buf, size_t size, const uint8_t *bytes6) QXFMT_C_NOEXCEPT;

/* Readers, strict (what inet_pton accepts, nothing around it). A field
 * above its range ("256.0.0.1", port 65536) is QXFMT_E_RANGE, any other
 * refused text QXFMT_E_INVALID. An in6_addr holds no zone: qxfmt_parse_ipv6
 * refuses "fe80::1%eth0" with QXFMT_E_ZONE_NOT_ALLOWED, and
 * qxfmt_parse_ipv6_zone reads it, writing the zone id ("eth0", "" for
 * none) as the writers write, into `zone` of `zone_size` bytes (16 always
 * hold it; QXFMT_E_NO_ROOM when shorter). qxfmt_parse_endpoint writes a
 * sockaddr_in or sockaddr_in6 into `out`, which has room for *length
 * bytes, and sets *length to the bytes written; QXFMT_E_NO_ROOM when the
 * room is short (a struct sockaddr_storage always has room). A zone
 * becomes sin6_scope_id: its number, or the index of the interface it
 * names (QXFMT_E_NO_SUCH_INTERFACE when none has that name). */
QXFMT_C_API int qxfmt_parse_ipv4(const char *text, size_t len,
                                 struct in_addr *out) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_ipv6(const char *text, size_t len,
                                 struct in6_addr *out) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_ipv6_zone(const char *text, size_t len, struct in6_addr *out,
                                      char *zone, size_t zone_size) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_endpoint(const char *text, size_t len, struct sockaddr *out,
                                     socklen_t *length) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_mac(const char *text, size_t len, uint8_t *out6) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_ipv4_utf16(const uint16_t *text, size_t len,
                                       struct in_addr *out) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_ipv6_utf16(const uint16_t *text, size_t len,
                                       struct in6_addr *out) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_ipv6_zone_utf16(const uint16_t *text, size_t len, struct in6_addr *out,
                                            char *zone, size_t zone_size) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_endpoint_utf16(const uint16_t *text, size_t len, struct sockaddr *out,
                                           socklen_t *length) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_mac_utf16(const uint16_t *text, size_t len,
                                      uint8_t *out6) QXFMT_C_NOEXCEPT;

/* ---- Service names and MAC vendors ------------------------------------ */

/* A services database (/etc/services) read once into a table, and the IEEE
 * registries of MAC blocks (/usr/share/ieee-data): immutable, safe to share
 * between threads, freed with their _free function (null is allowed). A
 * null path loads the system's file or directory. On failure they return
 * null with *err (when err is not null) QXFMT_E_DATA_FILE,
 * QXFMT_E_NO_MEMORY or QXFMT_OK on success. */
typedef struct qxfmt_services qxfmt_services;
typedef struct qxfmt_mac_vendors qxfmt_mac_vendors;

QXFMT_C_API qxfmt_services *qxfmt_services_load(const char *path,
                                                qxfmt_error *err) QXFMT_C_NOEXCEPT;
QXFMT_C_API void qxfmt_services_free(qxfmt_services *table) QXFMT_C_NOEXCEPT;
QXFMT_C_API qxfmt_mac_vendors *qxfmt_mac_vendors_load(const char *directory,
                                                      qxfmt_error *err) QXFMT_C_NOEXCEPT;
QXFMT_C_API void qxfmt_mac_vendors_free(qxfmt_mac_vendors *table) QXFMT_C_NOEXCEPT;

/* The transport a port belongs to, for its service name. */
enum qxfmt_transport { QXFMT_TRANSPORT_TCP = 0, QXFMT_TRANSPORT_UDP = 1 };

/* A port as its service name ("https"), or its number ("443") when the
 * table names none or `table` is null. */
QXFMT_C_API int qxfmt_port(char *buf, size_t size, uint16_t port, const qxfmt_services *table,
                           int32_t transport) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_port_utf16(uint16_t *buf, size_t size, uint16_t port,
                                 const qxfmt_services *table, int32_t transport) QXFMT_C_NOEXCEPT;
/* A socket address as qxfmt_endpoint writes it, the port as its service
 * name for `transport` ("192.0.2.1:https", "[2001:db8::1]:domain"), or its
 * number when the table names none or `table` is null. */
QXFMT_C_API int qxfmt_endpoint_service(char *buf, size_t size, const struct sockaddr *address,
                                       socklen_t length, const qxfmt_services *table,
                                       int32_t transport,
                                       const qxfmt_ipv6_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_endpoint_service_utf16(uint16_t *buf, size_t size,
                                             const struct sockaddr *address, socklen_t length,
                                             const qxfmt_services *table, int32_t transport,
                                             const qxfmt_ipv6_options *opt) QXFMT_C_NOEXCEPT;
/* The organization registered for a MAC address's block (UTF-8), or
 * "[group address]", "[locally administered]", "[unregistered]"; with the
 * address after it ("Apple, Inc. 00:1B:63:84:45:E6"; the address alone when
 * it has no vendor). */
QXFMT_C_API int qxfmt_mac_vendor(char *buf, size_t size, const uint8_t *bytes6,
                                 const qxfmt_mac_vendors *table) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_mac_vendor_utf16(uint16_t *buf, size_t size, const uint8_t *bytes6,
                                       const qxfmt_mac_vendors *table) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_mac_with_vendor(char *buf, size_t size, const uint8_t *bytes6,
                                      const qxfmt_mac_vendors *table) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_mac_with_vendor_utf16(uint16_t *buf, size_t size, const uint8_t *bytes6,
                                            const qxfmt_mac_vendors *table) QXFMT_C_NOEXCEPT;

/* ---- Prefixes --------------------------------------------------------- */

typedef struct qxfmt_prefix_options {
  uint32_t size;   /* sizeof(qxfmt_prefix_options) */
  int32_t masked;  /* non-zero: the host bits past the length cleared; default 0 */
  int32_t netmask; /* non-zero: IPv4 with a dotted netmask, "/255.255.255.0"; default 0 */
  int32_t style;   /* enum qxfmt_ipv6_style of an IPv6 address; default RFC 5952 */
} qxfmt_prefix_options;

#define QXFMT_PREFIX_OPTIONS_INIT \
  { sizeof(qxfmt_prefix_options), 0, 0, QXFMT_IPV6_STYLE_RFC5952 }
QXFMT_C_API void qxfmt_prefix_options_init(qxfmt_prefix_options *opt) QXFMT_C_NOEXCEPT;

/* An address and a prefix length: "192.0.2.1/24", masked "192.0.2.0/24",
 * "192.0.2.1/255.255.255.0", "2001:db8::/32". A length outside 0 to 32
 * (0 to 128) writes "[invalid prefix length]". */
QXFMT_C_API int qxfmt_ipv4_prefix(char *buf, size_t size, const struct in_addr *address,
                                  int32_t bits, const qxfmt_prefix_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_ipv4_prefix_utf16(uint16_t *buf, size_t size, const struct in_addr *address,
                                        int32_t bits,
                                        const qxfmt_prefix_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_ipv6_prefix(char *buf, size_t size, const struct in6_addr *address,
                                  int32_t bits, const qxfmt_prefix_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_ipv6_prefix_utf16(uint16_t *buf, size_t size, const struct in6_addr *address,
                                        int32_t bits,
                                        const qxfmt_prefix_options *opt) QXFMT_C_NOEXCEPT;

/* How a prefix reader takes host bits: kept ("10.1.2.3/8" as written) or
 * refused (QXFMT_E_HOST_BITS_SET). */
enum qxfmt_prefix_reading { QXFMT_PREFIX_KEEP_HOST_BITS = 0, QXFMT_PREFIX_STRICT = 1 };

/* Reads "192.0.2.0/24", "192.0.2.0/255.255.255.0" (a contiguous netmask)
 * or "2001:db8::/32" into the address and *bits. */
QXFMT_C_API int qxfmt_parse_ipv4_prefix(const char *text, size_t len, int32_t reading,
                                        struct in_addr *out, int32_t *bits) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_ipv6_prefix(const char *text, size_t len, int32_t reading,
                                        struct in6_addr *out, int32_t *bits) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_ipv4_prefix_utf16(const uint16_t *text, size_t len, int32_t reading,
                                              struct in_addr *out, int32_t *bits) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_ipv6_prefix_utf16(const uint16_t *text, size_t len, int32_t reading,
                                              struct in6_addr *out, int32_t *bits) QXFMT_C_NOEXCEPT;

/* A prefix of either family: `family` is AF_INET (the address in
 * `address.v4`) or AF_INET6 (in `address.v6`). */
typedef struct qxfmt_prefix_value {
  int32_t family; /* AF_INET or AF_INET6 */
  int32_t bits;   /* 0 to 32 (AF_INET) or 0 to 128 (AF_INET6) */
  union {
    struct in_addr v4;
    struct in6_addr v6;
  } address;
} qxfmt_prefix_value;

/* Writes a prefix of either family as qxfmt_ipv4_prefix or
 * qxfmt_ipv6_prefix does, the options applying to the family that has
 * them; QXFMT_E_ARGUMENT for a null prefix or another family. */
QXFMT_C_API int qxfmt_prefix(char *buf, size_t size, const qxfmt_prefix_value *prefix,
                             const qxfmt_prefix_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_prefix_utf16(uint16_t *buf, size_t size, const qxfmt_prefix_value *prefix,
                                   const qxfmt_prefix_options *opt) QXFMT_C_NOEXCEPT;
/* Reads "10.1.2.3/8" or "2001:db8::/32", whichever family the text is. */
QXFMT_C_API int qxfmt_parse_prefix(const char *text, size_t len, int32_t reading,
                                   qxfmt_prefix_value *out) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_prefix_utf16(const uint16_t *text, size_t len, int32_t reading,
                                         qxfmt_prefix_value *out) QXFMT_C_NOEXCEPT;

/* ---- Durations and timestamps ----------------------------------------- */

/* The digits of a fraction of a second: none, 3, 6 or 9. */
enum qxfmt_resolution {
  QXFMT_RESOLUTION_SECONDS = 0,
  QXFMT_RESOLUTION_MILLISECONDS = 1,
  QXFMT_RESOLUTION_MICROSECONDS = 2,
  QXFMT_RESOLUTION_NANOSECONDS = 3
};

typedef struct qxfmt_clock_options {
  uint32_t size;      /* sizeof(qxfmt_clock_options) */
  int32_t resolution; /* enum qxfmt_resolution; default QXFMT_RESOLUTION_NANOSECONDS */
  int32_t short_form; /* non-zero: no leading zero fields ("1.500"); default 0 */
} qxfmt_clock_options;

#define QXFMT_CLOCK_OPTIONS_INIT \
  { sizeof(qxfmt_clock_options), QXFMT_RESOLUTION_NANOSECONDS, 0 }
QXFMT_C_API void qxfmt_clock_options_init(qxfmt_clock_options *opt) QXFMT_C_NOEXCEPT;

/* A duration in nanoseconds as "HH:MM:SS.fffffffff", truncated toward zero
 * to the resolution: 3723004000000 at milliseconds is "01:02:03.004". */
QXFMT_C_API int qxfmt_clock(char *buf, size_t size, int64_t nanoseconds,
                            const qxfmt_clock_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_clock_utf16(uint16_t *buf, size_t size, int64_t nanoseconds,
                                  const qxfmt_clock_options *opt) QXFMT_C_NOEXCEPT;

/* Lengths of time in words: Go's form ("1h2m3.5s", "1.5\u00b5s"), words
 * ("3d 4h 5m 6s"), the long form ("3 days 4 hours 5 minutes") or ISO 8601
 * ("PT1H30M"). Go's form writes "\u00b5" as two UTF-8 bytes (one UTF-16
 * unit) unless `ascii` asks for "us"; a cut text may end inside it. */
enum qxfmt_duration_style {
  QXFMT_DURATION_GO = 0,
  QXFMT_DURATION_WORDS = 1,
  QXFMT_DURATION_LONG = 2,
  QXFMT_DURATION_ISO8601 = 3
};

typedef struct qxfmt_duration_options {
  uint32_t size;    /* sizeof(qxfmt_duration_options) */
  int32_t style;    /* enum qxfmt_duration_style; default QXFMT_DURATION_GO */
  int32_t ascii;    /* non-zero: "us" for "\u00b5s" in Go's form; default 0 */
  int32_t largest;  /* keep the n largest non-zero units, 1 to 7; 0 (default) keeps all */
  int32_t rounding; /* the units dropped: 0 (default) toward zero, 1 to the nearest */
} qxfmt_duration_options;

#define QXFMT_DURATION_OPTIONS_INIT \
  { sizeof(qxfmt_duration_options), QXFMT_DURATION_GO, 0, 0, 0 }
QXFMT_C_API void qxfmt_duration_options_init(qxfmt_duration_options *opt) QXFMT_C_NOEXCEPT;

QXFMT_C_API int qxfmt_duration(char *buf, size_t size, int64_t nanoseconds,
                               const qxfmt_duration_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_duration_utf16(uint16_t *buf, size_t size, int64_t nanoseconds,
                                     const qxfmt_duration_options *opt) QXFMT_C_NOEXCEPT;

/* Which texts qxfmt_parse_duration reads: any form, Go's exactly, words
 * (Go's, units apart, days and weeks, spelled units) or ISO 8601. */
enum qxfmt_duration_syntax {
  QXFMT_DURATION_SYNTAX_ANY = 0,
  QXFMT_DURATION_SYNTAX_GO = 1,
  QXFMT_DURATION_SYNTAX_WORDS = 2,
  QXFMT_DURATION_SYNTAX_ISO8601 = 3
};

/* Reads "1h30m", "1h 30m", "90 minutes", "PT1H30M" into nanoseconds:
 * QXFMT_E_MISSING_UNIT ("3"), QXFMT_E_UNKNOWN_UNIT ("3x"),
 * QXFMT_E_NO_FIXED_LENGTH (years, months), QXFMT_E_RANGE (past int64_t). */
QXFMT_C_API int qxfmt_parse_duration(const char *text, size_t len, int32_t syntax,
                                     int64_t *nanoseconds) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_duration_utf16(const uint16_t *text, size_t len, int32_t syntax,
                                           int64_t *nanoseconds) QXFMT_C_NOEXCEPT;

/* Date styles, shown for 2020-06-01 14:04:05 at UTC+02:00. */
enum qxfmt_date_style {
  QXFMT_DATE_STYLE_RFC3339 = 0,    /* "2020-06-01T14:04:05+02:00" */
  QXFMT_DATE_STYLE_YMD = 1,        /* "2020/06/01 14:04:05" */
  QXFMT_DATE_STYLE_YDM = 2,        /* "2020/01/06 14:04:05" */
  QXFMT_DATE_STYLE_MDY = 3,        /* "06/01/2020 14:04:05" */
  QXFMT_DATE_STYLE_MONTH_NAME = 4, /* "Jun. 1, 2020 14:04:05" */
  QXFMT_DATE_STYLE_DMY = 5         /* "01/06/2020 14:04:05" */
};

/* Which part is shown: both, the date only or the time only. */
enum qxfmt_time_part { QXFMT_PART_DATE_TIME = 0, QXFMT_PART_DATE = 1, QXFMT_PART_TIME = 2 };

/* How RFC 3339 shows an offset of zero: the function's default ("Z" for
 * qxfmt_utc_time, "+00:00" for qxfmt_zoned), "Z" or "+00:00". */
enum qxfmt_utc_mark {
  QXFMT_UTC_MARK_DEFAULT = 0,
  QXFMT_UTC_MARK_Z = 1,
  QXFMT_UTC_MARK_NUMERIC = 2
};

typedef struct qxfmt_time_options {
  uint32_t size;       /* sizeof(qxfmt_time_options) */
  int32_t style;       /* enum qxfmt_date_style; default QXFMT_DATE_STYLE_RFC3339 */
  int32_t part;        /* enum qxfmt_time_part; default QXFMT_PART_DATE_TIME */
  int32_t zero_offset; /* enum qxfmt_utc_mark; default QXFMT_UTC_MARK_DEFAULT */
  int32_t resolution;  /* enum qxfmt_resolution; default QXFMT_RESOLUTION_NANOSECONDS */
} qxfmt_time_options;

#define QXFMT_TIME_OPTIONS_INIT                                                 \
  {                                                                             \
    sizeof(qxfmt_time_options), QXFMT_DATE_STYLE_RFC3339, QXFMT_PART_DATE_TIME, \
        QXFMT_UTC_MARK_DEFAULT, QXFMT_RESOLUTION_NANOSECONDS                    \
  }
QXFMT_C_API void qxfmt_time_options_init(qxfmt_time_options *opt) QXFMT_C_NOEXCEPT;

/* A time zone of the system's database: immutable, safe to share between
 * threads, freed with qxfmt_zone_free. */
typedef struct qxfmt_zone qxfmt_zone;

/* The zone `name` ("Europe/Berlin") of the database under $TZDIR or
 * /usr/share/zoneinfo; "UTC" works without the database. Null on failure,
 * with *err (when err is not null) QXFMT_E_ZONE_NAME, QXFMT_E_ZONE_UNKNOWN,
 * QXFMT_E_ARGUMENT (a null name) or QXFMT_E_NO_MEMORY; QXFMT_OK otherwise. */
QXFMT_C_API qxfmt_zone *qxfmt_zone_locate(const char *name, qxfmt_error *err) QXFMT_C_NOEXCEPT;
/* The process's zone as the C library's tzset would read TZ now. */
QXFMT_C_API qxfmt_zone *qxfmt_zone_current(qxfmt_error *err) QXFMT_C_NOEXCEPT;
/* Null is allowed and does nothing. */
QXFMT_C_API void qxfmt_zone_free(qxfmt_zone *zone) QXFMT_C_NOEXCEPT;
/* The name the zone was found by, written like the writers. */
QXFMT_C_API int qxfmt_zone_name(char *buf, size_t size, const qxfmt_zone *zone) QXFMT_C_NOEXCEPT;

/* An instant in nanoseconds since 1970-01-01 00:00:00 UTC, floored to the
 * resolution: "2020-06-01T12:04:05.000042000Z" in UTC, or in the local time
 * of `zone` with its offset: "2020-06-01T14:04:05.000042000+02:00". */
QXFMT_C_API int qxfmt_utc_time(char *buf, size_t size, int64_t nanoseconds,
                               const qxfmt_time_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_utc_time_utf16(uint16_t *buf, size_t size, int64_t nanoseconds,
                                     const qxfmt_time_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_zoned(char *buf, size_t size, int64_t nanoseconds, const qxfmt_zone *zone,
                            const qxfmt_time_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_zoned_utf16(uint16_t *buf, size_t size, int64_t nanoseconds,
                                  const qxfmt_zone *zone,
                                  const qxfmt_time_options *opt) QXFMT_C_NOEXCEPT;

/* Reads an RFC 3339 date-time ("2020-06-01T14:04:05.000042+02:00", "Z" or
 * an offset, 0 to 9 fraction digits) into nanoseconds since the epoch:
 * QXFMT_E_RANGE for a field beyond its range or an instant outside the
 * years 1677 to 2262 that int64_t nanoseconds reach. */
QXFMT_C_API int qxfmt_parse_rfc3339(const char *text, size_t len,
                                    int64_t *nanoseconds) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_rfc3339_utf16(const uint16_t *text, size_t len,
                                          int64_t *nanoseconds) QXFMT_C_NOEXCEPT;

/* The whole reading of an RFC 3339 date-time, for any year 0000 to 9999. */
typedef struct qxfmt_rfc3339_time {
  int64_t seconds;              /* the instant's whole second since 1970 UTC, floored */
  int32_t nanoseconds;          /* 0 to 999999999 past `seconds` */
  int32_t utc_offset;           /* the text's offset in seconds: "+02:00" is 7200, "Z" 0 */
  int32_t fraction_digits;      /* 0 (no fraction) to 9 */
  int32_t unknown_local_offset; /* 1 for "-00:00": the instant is known, the local offset not */
} qxfmt_rfc3339_time;

/* Reads the same texts as qxfmt_parse_rfc3339, with no limit of years
 * but 0000 to 9999. */
QXFMT_C_API int qxfmt_parse_rfc3339_time(const char *text, size_t len,
                                         qxfmt_rfc3339_time *out) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_rfc3339_time_utf16(const uint16_t *text, size_t len,
                                               qxfmt_rfc3339_time *out) QXFMT_C_NOEXCEPT;

/* A local date and time: the clock on the wall of some zone, which a text
 * without an offset does not name. */
typedef struct qxfmt_local_date_time {
  int64_t seconds;         /* the local second, counted as if the wall clock were UTC since 1970 */
  int32_t nanoseconds;     /* 0 to 999999999 past `seconds` */
  int32_t fraction_digits; /* 0 (no fraction) to 9 */
} qxfmt_local_date_time;

/* Reads back the date and time qxfmt_utc_time and qxfmt_zoned write in the
 * date style `style` (enum qxfmt_date_style): "2020/06/01 14:04:05.000042"
 * as QXFMT_DATE_STYLE_YMD, "Jun. 1, 2020 14:04:05" as MONTH_NAME; for
 * QXFMT_DATE_STYLE_RFC3339 an RFC 3339 date-time, as the local time its
 * offset says. QXFMT_E_OPTION_VALUE for a style outside the enumeration. */
QXFMT_C_API int qxfmt_parse_local_date_time(const char *text, size_t len, int32_t style,
                                            qxfmt_local_date_time *out) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_parse_local_date_time_utf16(const uint16_t *text, size_t len, int32_t style,
                                                  qxfmt_local_date_time *out) QXFMT_C_NOEXCEPT;

/* ---- Ages and time patterns ------------------------------------------- */

typedef struct qxfmt_age_options {
  uint32_t size;      /* sizeof(qxfmt_age_options) */
  int32_t short_form; /* non-zero: "5 min. ago", "in 3 hr."; default 0 */
} qxfmt_age_options;

#define QXFMT_AGE_OPTIONS_INIT \
  { sizeof(qxfmt_age_options), 0 }
QXFMT_C_API void qxfmt_age_options_init(qxfmt_age_options *opt) QXFMT_C_NOEXCEPT;

/* How old the instant `then` is at `now` (both nanoseconds since 1970), in
 * the largest unit it has reached: "now", "5 seconds ago", "3 hours ago",
 * "yesterday", "2 days ago", "3 weeks ago", "4 months ago", "1 year ago";
 * "in 5 minutes", "tomorrow" for a `then` after `now`. Days, months and
 * years are those of the local calendar of `zone`, or of UTC when `zone` is
 * null. */
QXFMT_C_API int qxfmt_age(char *buf, size_t size, int64_t then, int64_t now, const qxfmt_zone *zone,
                          const qxfmt_age_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_age_utf16(uint16_t *buf, size_t size, int64_t then, int64_t now,
                                const qxfmt_zone *zone,
                                const qxfmt_age_options *opt) QXFMT_C_NOEXCEPT;

/* A strftime-like pattern ("%Y-%m-%d %H:%M:%S%f %Z"; docs/time.md lists
 * the conversions), read once into a handle: immutable, safe to share
 * between threads, freed with qxfmt_time_pattern_free (null is allowed).
 * Null on failure, with *err (when err is not null) QXFMT_E_INVALID for an
 * unknown or unfinished conversion, QXFMT_E_RANGE for a pattern whose text
 * could pass 256 bytes, QXFMT_E_ARGUMENT for a null pattern with a length,
 * QXFMT_E_NO_MEMORY; QXFMT_OK otherwise. */
typedef struct qxfmt_time_pattern qxfmt_time_pattern;

QXFMT_C_API qxfmt_time_pattern *qxfmt_time_pattern_new(const char *pattern, size_t len,
                                                       qxfmt_error *err) QXFMT_C_NOEXCEPT;
QXFMT_C_API void qxfmt_time_pattern_free(qxfmt_time_pattern *pattern) QXFMT_C_NOEXCEPT;

/* An instant through a pattern, in the local time of `zone` or in UTC when
 * `zone` is null ("%Z" is then "UTC"). Of `opt` only `resolution` is read:
 * the digits "%f" shows. */
QXFMT_C_API int qxfmt_patterned_time(char *buf, size_t size, int64_t nanoseconds,
                                     const qxfmt_zone *zone, const qxfmt_time_pattern *pattern,
                                     const qxfmt_time_options *opt) QXFMT_C_NOEXCEPT;
QXFMT_C_API int qxfmt_patterned_time_utf16(uint16_t *buf, size_t size, int64_t nanoseconds,
                                           const qxfmt_zone *zone,
                                           const qxfmt_time_pattern *pattern,
                                           const qxfmt_time_options *opt) QXFMT_C_NOEXCEPT;

/* ---- Columns ---------------------------------------------------------- */

/* Formats values[0] to values[n - 1] into `buf`, one text after another
 * with no separator and no terminator, and records where each ends:
 * offsets has n + 1 entries; offsets[0] is read, not written: the offset in
 * buf where the first text goes (0 for an empty buffer); text i is
 * buf[offsets[i], offsets[i + 1]).
 *
 * Returns the number of values formatted, k. When k < n, text k did not fit
 * below `size` (or below 4 GiB, the reach of the offsets): offsets[0..k]
 * hold the texts written and nothing past buf[offsets[k]] is meaningful.
 * Grow the buffer keeping its contents (realloc) and call again with
 * values + k, n - k and offsets + k; the texts run on from offsets[k].
 * A negative return is an error code (an invalid option, a null pointer,
 * offsets[0] past size), and then nothing was written.
 *
 * The other columns follow the same contract. Addresses come packed: 4, 16
 * or 6 bytes per value, in network order. */
QXFMT_C_API int64_t qxfmt_bytes_column(const uint64_t *values, size_t n,
                                       const qxfmt_size_options *opt, char *buf, size_t size,
                                       uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_bytes_column_i64(const int64_t *values, size_t n,
                                           const qxfmt_size_options *opt, char *buf, size_t size,
                                           uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_bytes_column_f64(const double *values, size_t n,
                                           const qxfmt_size_options *opt, char *buf, size_t size,
                                           uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_bits_column(const uint64_t *values, size_t n,
                                      const qxfmt_size_options *opt, char *buf, size_t size,
                                      uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_bits_column_i64(const int64_t *values, size_t n,
                                          const qxfmt_size_options *opt, char *buf, size_t size,
                                          uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_bits_column_f64(const double *values, size_t n,
                                          const qxfmt_size_options *opt, char *buf, size_t size,
                                          uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_byte_rate_column(const uint64_t *values, size_t n,
                                           const qxfmt_size_options *opt, char *buf, size_t size,
                                           uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_byte_rate_column_i64(const int64_t *values, size_t n,
                                               const qxfmt_size_options *opt, char *buf,
                                               size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_byte_rate_column_f64(const double *values, size_t n,
                                               const qxfmt_size_options *opt, char *buf,
                                               size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_bit_rate_column(const uint64_t *values, size_t n,
                                          const qxfmt_size_options *opt, char *buf, size_t size,
                                          uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_bit_rate_column_i64(const int64_t *values, size_t n,
                                              const qxfmt_size_options *opt, char *buf, size_t size,
                                              uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_bit_rate_column_f64(const double *values, size_t n,
                                              const qxfmt_size_options *opt, char *buf, size_t size,
                                              uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_number_column_i64(const int64_t *values, size_t n,
                                            const qxfmt_number_options *opt, char *buf, size_t size,
                                            uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_number_column_u64(const uint64_t *values, size_t n,
                                            const qxfmt_number_options *opt, char *buf, size_t size,
                                            uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_number_column_f64(const double *values, size_t n,
                                            const qxfmt_number_options *opt, char *buf, size_t size,
                                            uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_compact_column_u64(const uint64_t *values, size_t n,
                                             const qxfmt_compact_options *opt, char *buf,
                                             size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_compact_column_f64(const double *values, size_t n,
                                             const qxfmt_compact_options *opt, char *buf,
                                             size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_percent_column_f64(const double *values, size_t n,
                                             const qxfmt_percent_options *opt, char *buf,
                                             size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_ipv4_column(const uint8_t *packed4, size_t n, char *buf, size_t size,
                                      uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_ipv6_column(const uint8_t *packed16, size_t n,
                                      const qxfmt_ipv6_options *opt, char *buf, size_t size,
                                      uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_mac_column(const uint8_t *packed6, size_t n, char *buf, size_t size,
                                     uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_clock_column(const int64_t *nanoseconds, size_t n,
                                       const qxfmt_clock_options *opt, char *buf, size_t size,
                                       uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_duration_column(const int64_t *nanoseconds, size_t n,
                                          const qxfmt_duration_options *opt, char *buf, size_t size,
                                          uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_utc_time_column(const int64_t *nanoseconds, size_t n,
                                          const qxfmt_time_options *opt, char *buf, size_t size,
                                          uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_zoned_column(const int64_t *nanoseconds, size_t n, const qxfmt_zone *zone,
                                       const qxfmt_time_options *opt, char *buf, size_t size,
                                       uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_age_column(const int64_t *then, size_t n, int64_t now,
                                     const qxfmt_zone *zone, const qxfmt_age_options *opt,
                                     char *buf, size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_patterned_time_column(const int64_t *nanoseconds, size_t n,
                                                const qxfmt_zone *zone,
                                                const qxfmt_time_pattern *pattern,
                                                const qxfmt_time_options *opt, char *buf,
                                                size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;

/* UTF-16 columns: the same contract, `buf`, `size` and the offsets
 * counting uint16_t units. */
QXFMT_C_API int64_t qxfmt_bytes_column_utf16(const uint64_t *values, size_t n,
                                             const qxfmt_size_options *opt, uint16_t *buf,
                                             size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_bytes_column_i64_utf16(const int64_t *values, size_t n,
                                                 const qxfmt_size_options *opt, uint16_t *buf,
                                                 size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_bytes_column_f64_utf16(const double *values, size_t n,
                                                 const qxfmt_size_options *opt, uint16_t *buf,
                                                 size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_bits_column_utf16(const uint64_t *values, size_t n,
                                            const qxfmt_size_options *opt, uint16_t *buf,
                                            size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_bits_column_i64_utf16(const int64_t *values, size_t n,
                                                const qxfmt_size_options *opt, uint16_t *buf,
                                                size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_bits_column_f64_utf16(const double *values, size_t n,
                                                const qxfmt_size_options *opt, uint16_t *buf,
                                                size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_byte_rate_column_utf16(const uint64_t *values, size_t n,
                                                 const qxfmt_size_options *opt, uint16_t *buf,
                                                 size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_byte_rate_column_i64_utf16(const int64_t *values, size_t n,
                                                     const qxfmt_size_options *opt, uint16_t *buf,
                                                     size_t size,
                                                     uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_byte_rate_column_f64_utf16(const double *values, size_t n,
                                                     const qxfmt_size_options *opt, uint16_t *buf,
                                                     size_t size,
                                                     uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_bit_rate_column_utf16(const uint64_t *values, size_t n,
                                                const qxfmt_size_options *opt, uint16_t *buf,
                                                size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_bit_rate_column_i64_utf16(const int64_t *values, size_t n,
                                                    const qxfmt_size_options *opt, uint16_t *buf,
                                                    size_t size,
                                                    uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_bit_rate_column_f64_utf16(const double *values, size_t n,
                                                    const qxfmt_size_options *opt, uint16_t *buf,
                                                    size_t size,
                                                    uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_number_column_i64_utf16(const int64_t *values, size_t n,
                                                  const qxfmt_number_options *opt, uint16_t *buf,
                                                  size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_number_column_u64_utf16(const uint64_t *values, size_t n,
                                                  const qxfmt_number_options *opt, uint16_t *buf,
                                                  size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_number_column_f64_utf16(const double *values, size_t n,
                                                  const qxfmt_number_options *opt, uint16_t *buf,
                                                  size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_compact_column_u64_utf16(const uint64_t *values, size_t n,
                                                   const qxfmt_compact_options *opt, uint16_t *buf,
                                                   size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_compact_column_f64_utf16(const double *values, size_t n,
                                                   const qxfmt_compact_options *opt, uint16_t *buf,
                                                   size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_percent_column_f64_utf16(const double *values, size_t n,
                                                   const qxfmt_percent_options *opt, uint16_t *buf,
                                                   size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_ipv4_column_utf16(const uint8_t *packed4, size_t n, uint16_t *buf,
                                            size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_ipv6_column_utf16(const uint8_t *packed16, size_t n,
                                            const qxfmt_ipv6_options *opt, uint16_t *buf,
                                            size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_mac_column_utf16(const uint8_t *packed6, size_t n, uint16_t *buf,
                                           size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_clock_column_utf16(const int64_t *nanoseconds, size_t n,
                                             const qxfmt_clock_options *opt, uint16_t *buf,
                                             size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_duration_column_utf16(const int64_t *nanoseconds, size_t n,
                                                const qxfmt_duration_options *opt, uint16_t *buf,
                                                size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_utc_time_column_utf16(const int64_t *nanoseconds, size_t n,
                                                const qxfmt_time_options *opt, uint16_t *buf,
                                                size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_zoned_column_utf16(const int64_t *nanoseconds, size_t n,
                                             const qxfmt_zone *zone, const qxfmt_time_options *opt,
                                             uint16_t *buf, size_t size,
                                             uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_age_column_utf16(const int64_t *then, size_t n, int64_t now,
                                           const qxfmt_zone *zone, const qxfmt_age_options *opt,
                                           uint16_t *buf, size_t size,
                                           uint32_t *offsets) QXFMT_C_NOEXCEPT;
QXFMT_C_API int64_t qxfmt_patterned_time_column_utf16(
    const int64_t *nanoseconds, size_t n, const qxfmt_zone *zone, const qxfmt_time_pattern *pattern,
    const qxfmt_time_options *opt, uint16_t *buf, size_t size, uint32_t *offsets) QXFMT_C_NOEXCEPT;

/* Spreads the texts of a UTF-8 column, `buf` and `offsets` as a column
 * call left them (text i is buf[offsets[i], offsets[i + 1])), into n cells
 * of `width` UTF-32 code points each, zero-filled past each text: the
 * layout of a numpy array of dtype '<U' + width. A text's code points never
 * outnumber its bytes, so the longest text's bytes are always wide enough.
 * Returns the most code points of any text (0 to width), QXFMT_E_NO_ROOM
 * when a text has more than `width`, QXFMT_E_INVALID for a text that is not
 * UTF-8 or offsets that run backwards, QXFMT_E_ARGUMENT for a null pointer
 * (cells may be null when n or width is 0). After an error the cells hold
 * nothing meaningful. */
QXFMT_C_API int64_t qxfmt_column_utf32_cells(const char *buf, const uint32_t *offsets, size_t n,
                                             uint32_t *cells, size_t width) QXFMT_C_NOEXCEPT;

/* ---- printf (glibc only) ---------------------------------------------- */

/* Installs printf conversions for the texts (glibc's
 * register_printf_specifier; docs/c.md lists the letters): after it,
 * printf("%K", (uint64_t)1536) prints "1.50 KB". Call it once before other
 * threads print; later calls do nothing. Returns 0, or QXFMT_E_INTERNAL
 * when the C library refused a letter. */
QXFMT_C_API int qxfmt_register_printf(void) QXFMT_C_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#undef QXFMT_C_NOEXCEPT

#endif /* QXFMT_QXFMT_C_H_ */
