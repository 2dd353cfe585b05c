# One test per small fault that once changed a text for a plain input while
# every other test passed: each pins the text the tool gives today.

# The decimal reader the duration, date, time and datetime commands share
# keeps the sign of a negative fraction.
qxfmt_tool_test(timerange_negative_fraction ARGS timerange -- -1.5 OUT "-00:00:01.500\n")
qxfmt_tool_test(datetime_fraction_of_a_second ARGS datetime 1591013045.5
  OUT "2020/06/01 12:04:05\n")

# Field lists: a range of one field, an empty last field, the first missing
# field named.
qxfmt_tool_test(field_range_of_one STDIN "a 1024 2048 x\n" ARGS bytes --field 3-3
  OUT "a 1024 2.00 KB x\n")
qxfmt_tool_test(field_empty_last_is_a_field STDIN "a,1024,\n" ARGS bytes -d, --field 2,3
  OUT "a,1.00 KB,\n")
qxfmt_tool_test(field_missing_names_the_first STDIN "a 1024 c\n" ARGS bytes --field 2-4
  OUT "a 1024 c\n" ERR_REGEX "^qxfmt bytes: line 1: no field 4\n$" STATUS 1)

# A setting given on one batch line is that line's alone.
qxfmt_tool_test(batch_number_decimal_places_per_line
  STDIN "byterate --number-decimal-places 0 1800\nbyterate 1800\n" ARGS batch
  OUT "qxfmt byterate --number-decimal-places 0 1800\n  1 KBps\nqxfmt byterate 1800\n  1.76 KBps\n")

# Options meeting: a named unit within a unit system, a port over the one
# in the text, a wide padding, a missing option argument.
qxfmt_tool_test(units_iec_with_named_unit ARGS bytes --units iec --unit TB 1099511627776
  OUT "1.00 TiB\n")
qxfmt_tool_test(ip_port_replaces_the_texts ARGS ip --port 8080 10.0.0.1:80 OUT "10.0.0.1:8080\n")
qxfmt_tool_test(padding_wide SH "qxfmt bytes --padding 4096 1 | wc -c" OUT "4097\n")
qxfmt_tool_test(padding_wide_ends_with_the_text SH "qxfmt bytes --padding 4096 1 | tail -c 8"
  OUT " 1.00 B\n")
qxfmt_tool_test(option_without_argument ARGS bytes --unit
  ERR_REGEX "^qxfmt bytes: option '--unit' requires an argument\nTry 'qxfmt bytes --help'"
  STATUS 2)

# Values at the edge: an overlong UTF-8 encoding of "/" is no address, the
# largest count keeps every digit with six decimals, a DEL byte is escaped.
qxfmt_tool_test(check_ip_overlong_utf8 SH "printf '\\300\\257\\n' | qxfmt check ip"
  OUT "invalid\n" STATUS 1)
# The overlong pair of "." would make an address of the text if it were
# decoded.
qxfmt_tool_test(check_ip_overlong_utf8_dot SH "printf '1\\300\\2562.3.4\\n' | qxfmt check ip"
  OUT "invalid\n" STATUS 1)
qxfmt_tool_test(number_decimals_of_uint64_max ARGS number --decimals 6 18446744073709551615
  OUT "18446744073709551615.000000\n")
qxfmt_tool_test(message_escapes_del SH "qxfmt bytes \"$(printf '1\\177')\""
  OUT_REGEX "^1.\n$" ERR_REGEX "^qxfmt bytes: value 1: '1\\\\x7f': not a whole number\n$" STATUS 1)
