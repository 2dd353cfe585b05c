// The C interface's error texts and the defaults of its options.
#include "capi/c_support.h"
#include "qxfmt/qxfmt_c.h"

extern "C" {

// Gives C callers an English text for a result code and fills option structs with their defaults.
// A code is first offered to ParseErrorOf, and if it stands for a reader's refusal the text of
// that parse error is returned; the rest go through a switch. The init functions are independent
// of it and of each other, and each ignores a null pointer.
const char* qxfmt_error_message(int code) noexcept {
  // A reader's refusal says what the face says (its texts are literals,
  // so terminated).
  if (const qxfmt::parse_error error = qxfmt::capi::ParseErrorOf(code);
      error != qxfmt::parse_error::none) {
    return qxfmt::message(error).data();
  }
  // These are string literals, which last as long as the program, so the caller must not free
  // them.
  switch (code) {
    case QXFMT_OK:
      return "no error";
    case QXFMT_E_ARGUMENT:
      return "null pointer argument";
    case QXFMT_E_OPTION_SIZE:
      return "options size field not set to the struct's size";
    case QXFMT_E_OPTION_VALUE:
      return "option value out of range";
    case QXFMT_E_OPTION_UNKNOWN:
      return "options set fields this library does not know";
    case QXFMT_E_NO_MEMORY:
      return "out of memory";
    case QXFMT_E_ZONE_NAME:
      return "invalid time zone name";
    case QXFMT_E_ZONE_UNKNOWN:
      return "unknown or unreadable time zone";
    case QXFMT_E_NO_ROOM:
      return "no room for the result";
    case QXFMT_E_INTERNAL:
      return "internal error";
    case QXFMT_E_DATA_FILE:
      return "data file cannot be read";
    // Catches codes with no case above, so a caller can print the result for any int without
    // testing for null.
    default:
      return "unknown error";
  }
}

// Assigns the whole struct, so values set earlier are lost: call it first, then change single
// fields. The functions below work the same way.
void qxfmt_size_options_init(qxfmt_size_options* opt) noexcept {
  if (opt != nullptr) *opt = QXFMT_SIZE_OPTIONS_INIT;
}

void qxfmt_number_options_init(qxfmt_number_options* opt) noexcept {
  if (opt != nullptr) *opt = QXFMT_NUMBER_OPTIONS_INIT;
}

void qxfmt_percent_options_init(qxfmt_percent_options* opt) noexcept {
  if (opt != nullptr) *opt = QXFMT_PERCENT_OPTIONS_INIT;
}

void qxfmt_compact_options_init(qxfmt_compact_options* opt) noexcept {
  if (opt != nullptr) *opt = QXFMT_COMPACT_OPTIONS_INIT;
}

void qxfmt_hex_options_init(qxfmt_hex_options* opt) noexcept {
  if (opt != nullptr) *opt = QXFMT_HEX_OPTIONS_INIT;
}

// The same defaults that the IPv6 and endpoint writers start from before they read the caller's
// options.
void qxfmt_ipv6_options_init(qxfmt_ipv6_options* opt) noexcept {
  if (opt != nullptr) *opt = QXFMT_IPV6_OPTIONS_INIT;
}

void qxfmt_clock_options_init(qxfmt_clock_options* opt) noexcept {
  if (opt != nullptr) *opt = QXFMT_CLOCK_OPTIONS_INIT;
}

void qxfmt_prefix_options_init(qxfmt_prefix_options* opt) noexcept {
  if (opt != nullptr) *opt = QXFMT_PREFIX_OPTIONS_INIT;
}

void qxfmt_duration_options_init(qxfmt_duration_options* opt) noexcept {
  if (opt != nullptr) *opt = QXFMT_DURATION_OPTIONS_INIT;
}

// The same starting values that PatternedText and PatternedColumn use.
void qxfmt_time_options_init(qxfmt_time_options* opt) noexcept {
  if (opt != nullptr) *opt = QXFMT_TIME_OPTIONS_INIT;
}

}  // extern "C"
