# Tests that run the built qxfmt as a user would: one per behaviour.
#
# qxfmt_tool_test(NAME {ARGS word... | SH "shell command line"} [STDIN text]
#                 [OUT text | OUT_FILE file | OUT_REGEX regex] [ERR_REGEX regex]
#                 [STATUS n] [TZ zone] [NEEDS file])
# OUT (or the file OUT_FILE) is the exact standard output; standard error must match ERR_REGEX, or
# be empty when none is given; STATUS defaults to 0; TZ to UTC; NEEDS names a file without which
# the test fails in CI and is skipped elsewhere. SH runs under sh with qxfmt in
# PATH (for pipes, empty arguments and bytes a file cannot hold); it must not hold ";".
function(qxfmt_tool_test name)
  cmake_parse_arguments(T "" "SH;STDIN;OUT;OUT_FILE;OUT_REGEX;ERR_REGEX;STATUS;TZ;NEEDS" "ARGS"
                        ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/tool_tests)
  set(input /dev/null)
  if(DEFINED T_STDIN)
    set(input ${dir}/${name}.in)
    file(WRITE ${input} "${T_STDIN}")
  endif()
  list(JOIN T_ARGS "|" args)
  set(defs -DTOOL=$<TARGET_FILE:qxfmt_tool> "-DARGS=${args}" -DINPUT=${input})
  if(DEFINED T_SH)
    list(APPEND defs "-DSH=${T_SH}")
  endif()
  if(DEFINED T_NEEDS)
    list(APPEND defs "-DNEEDS=${T_NEEDS}")
  endif()
  if(DEFINED T_OUT)
    file(WRITE ${dir}/${name}.out "${T_OUT}")
    list(APPEND defs -DEXPECT_OUT=${dir}/${name}.out)
  endif()
  if(DEFINED T_OUT_FILE)
    list(APPEND defs -DEXPECT_OUT=${T_OUT_FILE})
  endif()
  if(DEFINED T_OUT_REGEX)
    list(APPEND defs "-DOUT_REGEX=${T_OUT_REGEX}")
  endif()
  if(DEFINED T_ERR_REGEX)
    list(APPEND defs "-DERR_REGEX=${T_ERR_REGEX}")
  endif()
  if(NOT DEFINED T_STATUS)
    set(T_STATUS 0)
  endif()
  if(NOT DEFINED T_TZ)
    set(T_TZ UTC)
  endif()
  add_test(NAME tool.${name}
    COMMAND ${CMAKE_COMMAND} ${defs} -DSTATUS=${T_STATUS}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/run_tool.cmake)
  set_tests_properties(tool.${name} PROPERTIES ENVIRONMENT "TZ=${T_TZ}"
    SKIP_REGULAR_EXPRESSION "QXFMT_TEST_SKIPPED")
endfunction()

# --- Conventions: help, version, misuse ----------------------------------------
qxfmt_tool_test(help ARGS --help OUT_REGEX "^Usage: qxfmt COMMAND.*Commands:")
qxfmt_tool_test(version ARGS --version OUT "qxfmt ${PROJECT_VERSION}\n")
qxfmt_tool_test(command_help ARGS bytes --help
  OUT_REGEX "^Usage: qxfmt bytes \\[OPTION\\]\\.\\.\\. \\[COUNT\\]\\.\\.\\..*--unit=UNIT.*--field=LIST.*-d, --delimiter=X.*-h, --help.*Exit status")
qxfmt_tool_test(short_help ARGS -h OUT_REGEX "^Usage: qxfmt COMMAND.*-h, --help.*--version")
qxfmt_tool_test(command_short_help ARGS check -h OUT_REGEX "^Usage: qxfmt check KIND")
qxfmt_tool_test(misuse_no_command OUT_REGEX "^$" ERR_REGEX "^qxfmt: missing command\n" STATUS 2)
qxfmt_tool_test(misuse_unknown_command ARGS frobnicate
  OUT_REGEX "^$" ERR_REGEX "qxfmt: unknown command 'frobnicate'\nTry 'qxfmt --help'" STATUS 2)
qxfmt_tool_test(misuse_unknown_option ARGS bytes --colour 5
  OUT_REGEX "^$" ERR_REGEX "qxfmt bytes: unrecognized option '--colour'\nTry 'qxfmt bytes --help'"
  STATUS 2)
qxfmt_tool_test(misuse_bad_option_value ARGS bytes --unit XB 5
  OUT_REGEX "^$"
  ERR_REGEX "invalid argument 'XB' for '--unit': expected auto, B, KB, MB, GB or TB" STATUS 2)
qxfmt_tool_test(misuse_missing_option_value ARGS bytes 5 --decimals
  OUT_REGEX "^$" ERR_REGEX "option '--decimals' requires an argument" STATUS 2)
# Every misuse takes the same form and exit status, whatever reads it.
qxfmt_tool_test(misuse_short_option ARGS bytes -x 5
  OUT_REGEX "^$" ERR_REGEX "^qxfmt bytes: invalid option -- 'x'\nTry 'qxfmt bytes --help' for more information.\n$"
  STATUS 2)
qxfmt_tool_test(misuse_short_option_argument ARGS bytes 5 -d
  OUT_REGEX "^$" ERR_REGEX "^qxfmt bytes: option requires an argument -- 'd'\nTry" STATUS 2)
qxfmt_tool_test(misuse_ambiguous_abbreviation ARGS bytes --de 2 5
  OUT_REGEX "^$"
  ERR_REGEX "^qxfmt bytes: option '--de' is ambiguous; possibilities: '--decimals' '--delimiter'\nTry"
  STATUS 2)
qxfmt_tool_test(misuse_tool_option ARGS --colour
  OUT_REGEX "^$" ERR_REGEX "^qxfmt: unrecognized option '--colour'\nTry 'qxfmt --help'" STATUS 2)
qxfmt_tool_test(misuse_check_kind ARGS check
  OUT_REGEX "^$" ERR_REGEX "^qxfmt check: missing kind: ip, ipv6, mac, port or mask\nTry 'qxfmt check --help'"
  STATUS 2)
qxfmt_tool_test(misuse_field_lists ARGS bytes --field 0
  OUT_REGEX "^$" ERR_REGEX "invalid argument '0' for '--field': expected a field list" STATUS 2)
foreach(list 3-1 x 1,,2 - 2-x "")
  string(MAKE_C_IDENTIFIER "${list}" id)
  qxfmt_tool_test(misuse_field_list_${id} ARGS bytes --field=${list}
    OUT_REGEX "^$" ERR_REGEX "invalid argument '${list}' for '--field'" STATUS 2)
endforeach()
qxfmt_tool_test(misuse_delimiter ARGS bytes -d ab
  OUT_REGEX "^$" ERR_REGEX "for '--delimiter': expected a single character" STATUS 2)
qxfmt_tool_test(misuse_padding ARGS bytes --padding 0 5
  OUT_REGEX "^$" ERR_REGEX "invalid argument '0' for '--padding'" STATUS 2)
qxfmt_tool_test(misuse_padding_with_align ARGS bytes --padding 9 --align 5
  OUT_REGEX "^$" ERR_REGEX "'--padding' and '--align' exclude each other" STATUS 2)
# Flags take no value, whatever the command.
foreach(flag "bytes|--zero-terminated" "bytes|--align" "datetime|--utc" "number|--group")
  string(REPLACE "|" ";" parts "${flag}")
  list(GET parts 0 command)
  list(GET parts 1 option)
  string(MAKE_C_IDENTIFIER "${command}${option}" id)
  qxfmt_tool_test(misuse_flag_value_${id} ARGS ${command} ${option}=1 5 OUT_REGEX "^$"
    ERR_REGEX "^qxfmt ${command}: option '${option}' doesn't allow an argument\nTry" STATUS 2)
endforeach()
qxfmt_tool_test(misuse_invalid_mode ARGS bytes --invalid=stop 5
  OUT_REGEX "^$" ERR_REGEX "for '--invalid': expected abort, fail, warn or ignore" STATUS 2)
# "--header 2" would read as the flag and a value "2", and standard input
# would be left unread.
qxfmt_tool_test(misuse_header_bare_number ARGS bytes --header 2
  OUT_REGEX "^$" ERR_REGEX "option '--header' takes its value only after '=': write '--header=2'"
  STATUS 2)

# --- Where values come from ------------------------------------------------------
qxfmt_tool_test(arguments ARGS bytes 1536 1234567890 0
  OUT "1.50 KB\n1.15 GB\n0.00 B\n")
qxfmt_tool_test(options_after_values ARGS bytes 1234567890 --unit=KB --decimals 0
  OUT "1,205,632 KB\n")
qxfmt_tool_test(abbreviations ARGS bytes --unit KB --dec 0 --pad 14 1234567890 OUT "  1,205,632 KB\n")
qxfmt_tool_test(negative_values_are_not_options ARGS number --decimals 1 -5 -1.25 -.5
  OUT "-5.0\n-1.2\n-0.5\n")
qxfmt_tool_test(double_dash ARGS number -- -5 --group OUT "-5\n--group\n" ERR_REGEX
  "^qxfmt number: value 2: '--group': not a number\n$" STATUS 1)
qxfmt_tool_test(standard_input ARGS bytes
  STDIN "1536\n  1024\t\n\n1099511627776\r\n2047" OUT "1.50 KB\n1.00 KB\n\n1.00 TB\n2.00 KB\n")
qxfmt_tool_test(field ARGS bits --field 3
  STDIN "eth0  rx\t1500 ok\n  eth1 tx 999999\n"
  OUT "eth0  rx\t1.50 Kb ok\n  eth1 tx 1000.00 Kb\n")
qxfmt_tool_test(field_missing ARGS bytes --field 2 STDIN "a 1024\nlonely\nb 2048\n"
  OUT "a 1.00 KB\nlonely\nb 2.00 KB\n" ERR_REGEX "^qxfmt bytes: line 2: no field 2\n$"
  STATUS 1)
qxfmt_tool_test(header ARGS bytes --header --field 2 STDIN "name bytes\nx 1536\n"
  OUT "name bytes\nx 1.50 KB\n")
qxfmt_tool_test(header_lines ARGS bytes --header=2 STDIN "a\nb\n1536\n" OUT "a\nb\n1.50 KB\n")

# --- Fields: lists, delimiters, padding, alignment -------------------------------
qxfmt_tool_test(field_lists ARGS bytes --field 1,3-4 --field=-2
  STDIN "1024 2048 3072 x 5120\n1 2\n" OUT "1.00 KB 2.00 KB 3072 x 5120\n1.00 B 2.00 B\n")
qxfmt_tool_test(field_list_forms ARGS bytes --field 2-
  STDIN "a 1024  2048\t3072\na\n" OUT "a 1.00 KB  2.00 KB\t3.00 KB\na\n"
  ERR_REGEX "^qxfmt bytes: line 2: no field 2\n$" STATUS 1)
qxfmt_tool_test(field_list_missing ARGS bytes --field 1,3
  STDIN "1024 x\n\n1 2 3\n" OUT "1024 x\n\n1.00 B 2 3.00 B\n"
  ERR_REGEX "^qxfmt bytes: line 1: no field 3\n$" STATUS 1)
qxfmt_tool_test(delimiter ARGS bytes -d, --field 2,4
  STDIN "a,1536, b ,1024\nc,, 2048 ,2048\n" OUT "a,1.50 KB, b ,1.00 KB\nc,, 2048 ,2.00 KB\n")
qxfmt_tool_test(delimiter_attached ARGS bytes -d: --field=2 STDIN "x:1024\n" OUT "x:1.00 KB\n")
qxfmt_tool_test(delimiter_bad_value ARGS bytes --delimiter=, --field 2 STDIN "a,12x,b\na\n"
  OUT "a,12x,b\na\n"
  ERR_REGEX "^qxfmt bytes: line 1: '12x': not a whole number\nqxfmt bytes: line 2: no field 2\n$"
  STATUS 1)
qxfmt_tool_test(padding ARGS bytes --padding 9 1536 1234567890 1099511627776000
  OUT "  1.50 KB\n  1.15 GB\n1000.00 TB\n")
qxfmt_tool_test(padding_left ARGS bytes --padding=-9 --field 1 STDIN "1536 x\n" OUT "1.50 KB   x\n")
qxfmt_tool_test(align ARGS bytes --field 2 --align
  STDIN "a    1536 x\nb 1234567890 y\nc 1 z\n1024\n"
  OUT "a 1.50 KB x\nb    1.15 GB y\nc 1.00 B z\n1024\n"
  ERR_REGEX "line 4: no field 2" STATUS 1)
qxfmt_tool_test(align_first_field ARGS bits --align STDIN "   1500000000\n1\n" OUT "      1.50 Gb\n1.00 b\n")

# --- Bad values: --invalid ----------------------------------------------------------
qxfmt_tool_test(invalid_abort ARGS bytes --invalid=abort --field 2 STDIN "a 1024\nb 12x\nc 2048\n"
  OUT "a 1.00 KB\n" ERR_REGEX "^qxfmt bytes: line 2: '12x': not a whole number\n$" STATUS 1)
qxfmt_tool_test(invalid_abort_arguments ARGS bytes --invalid abort 1024 x 2048
  OUT "1.00 KB\n" ERR_REGEX "^qxfmt bytes: value 2: 'x': not a whole number\n$" STATUS 1)
qxfmt_tool_test(invalid_warn ARGS bytes --invalid=warn 1024 x 2048
  OUT "1.00 KB\nx\n2.00 KB\n" ERR_REGEX "^qxfmt bytes: value 2: 'x': not a whole number\n$")
qxfmt_tool_test(invalid_ignore ARGS bytes --invalid=ignore --field 3 STDIN "a b 1024\nshort\n"
  OUT "a b 1.00 KB\nshort\n")
qxfmt_tool_test(invalid_fail ARGS bytes --invalid=fail 1024 x OUT "1.00 KB\nx\n"
  ERR_REGEX "'x': not a whole number" STATUS 1)

# --- Line terminators ---------------------------------------------------------------
qxfmt_tool_test(zero_terminated SH "printf '1536\\0002048\\000' | qxfmt bytes -z | tr '\\0' '|'"
  OUT "1.50 KB|2.00 KB|")
# A newline is part of a NUL-terminated line, not a blank.
qxfmt_tool_test(zero_terminated_fields
  SH "printf 'a 1536\\000x\\n1 2048\\000' | qxfmt bytes -z --field 2 | tr '\\0' '|'"
  OUT "a 1.50 KB|x\n1 2.00 KB|")

# --- Bad values: reported with the line, copied unchanged, exit 1 ------------------
qxfmt_tool_test(bad_input_lines ARGS bytes
  STDIN "1536\n12x\n-5\n18446744073709551616\n+5\n0x10\n1e3\n1024\n"
  OUT "1.50 KB\n12x\n-5\n18446744073709551616\n+5\n0x10\n1e3\n1.00 KB\n"
  ERR_REGEX "^qxfmt bytes: line 2: '12x': not a whole number\nqxfmt bytes: line 3: '-5': negative\nqxfmt bytes: line 4: '18446744073709551616': out of range\nqxfmt bytes: line 5: '\\+5': not a whole number\nqxfmt bytes: line 6: '0x10': not a whole number\nqxfmt bytes: line 7: '1e3': not a whole number\n$"
  STATUS 1)
qxfmt_tool_test(bad_argument ARGS bytes 1024 many
  OUT "1.00 KB\nmany\n" ERR_REGEX "^qxfmt bytes: value 2: 'many': not a whole number\n$" STATUS 1)
qxfmt_tool_test(empty_argument SH "qxfmt bytes 1024 ''" OUT "1.00 KB\n\n"
  ERR_REGEX "^qxfmt bytes: value 2: '': empty value\n$" STATUS 1)
# A NUL or an escape byte in a value would cut or garble the message.
qxfmt_tool_test(control_bytes_escaped
  SH "printf '12\\000x\\n\\001\\033\\\\\\n' | qxfmt bytes | tr '\\000\\001\\033' 'NAE'"
  OUT "12Nx\nAE\\\n"
  ERR_REGEX "^qxfmt bytes: line 1: '12\\\\x00x': not a whole number\nqxfmt bytes: line 2: '\\\\x01\\\\x1b\\\\\\\\': not a whole number\n$")

# --- Numbers ---------------------------------------------------------------------
qxfmt_tool_test(number
  ARGS number --group 1234567 -9223372036854775808 18446744073709551615 1234567.891 -0.004 1e15
  OUT "1,234,567\n-9,223,372,036,854,775,808\n18,446,744,073,709,551,615\n1,234,567.89\n-0.00\n1,000,000,000,000,000.00\n")
qxfmt_tool_test(number_decimals ARGS number --decimals 3 1234.5678 7 0.125
  OUT "1234.568\n7.000\n0.125\n")
qxfmt_tool_test(number_decimals_of_counts ARGS number --decimals 2 --group 18446744073709551615 -12
  OUT "18,446,744,073,709,551,615.00\n-12.00\n")
qxfmt_tool_test(number_refuses_inexact ARGS number --decimals 7 9007199254740993 -9007199254740993 nan
  OUT "9007199254740993\n-9007199254740993.0000000\nnan\n"
  ERR_REGEX "^qxfmt number: value 1: '9007199254740993': too large to show with decimals exactly\nqxfmt number: value 3: 'nan': not a number\n$"
  STATUS 1)
qxfmt_tool_test(number_not_a_number ARGS number abc 12x1 OUT "abc\n12x1\n"
  ERR_REGEX "'abc': not a number\n.*'12x1': not a number\n$" STATUS 1)
qxfmt_tool_test(percent ARGS percent 12 -7 0.1234 12.3456 -2147483648 2147483648
  OUT "1,200%\n-700%\n12.34%\n1,234.56%\n-214,748,364,800%\n2147483648\n"
  ERR_REGEX "'2147483648': out of range" STATUS 1)
qxfmt_tool_test(percent_settings ARGS percent --no-group --decimals 0 12.3456 12345
  OUT "1235%\n1234500%\n")
qxfmt_tool_test(binary ARGS binary --width 8 0xA5 255 256
  OUT "1010 010 1\n1111 111 1\n256\n" ERR_REGEX "'256': does not fit 8 bits" STATUS 1)
qxfmt_tool_test(binary_wide ARGS binary 1 0x1234 --width 16
  OUT "0000 000 000 000 001\n0001 001 000 110 100\n")

# --- Sizes and rates ---------------------------------------------------------------
qxfmt_tool_test(bytes_unit_setting ARGS bytes --byte-format MB 1024 --decimals 3
  OUT "0.001 MB\n")
# --from reads size texts back into counts; --units shows in iec or si units.
qxfmt_tool_test(from_auto ARGS bytes --from auto --unit B --decimals 0
  1.5K 1.5KiB "1.5 KB" "1.15 GiB" 2500000000 "1,205,632.71 KB" 0 18446744073709551615
  OUT "1,500 B\n1,536 B\n1,536 B\n1,234,803,098 B\n2,500,000,000 B\n1,234,567,895 B\n0 B\n18,446,744,073,709,551,615 B\n")
qxfmt_tool_test(from_systems ARGS bytes --unit B --decimals 0 1.5K --from=iec
  OUT "1,536 B\n")
qxfmt_tool_test(from_si ARGS bits --from si --unit B --decimals 0 1.5K 1.5Kb
  OUT "1,500 b\n1,500 b\n")
qxfmt_tool_test(from_classic ARGS bytes --from classic --unit B --decimals 0 1.5K 1.5KB
  OUT "1,536 B\n1,536 B\n")
qxfmt_tool_test(from_refusals ARGS bytes --from auto 1.5X 18446744073709551616 -1K 1.5KiB --from si
  OUT "1.5X\n18446744073709551616\n-1K\n1.5KiB\n"
  ERR_REGEX "^qxfmt bytes: value 1: '1.5X': not a size[^\n]*\nqxfmt bytes: value 2: '18446744073709551616': out of range[^\n]*\nqxfmt bytes: value 3: '-1K': out of range[^\n]*\nqxfmt bytes: value 4: '1.5KiB': not a size"
  STATUS 1)
qxfmt_tool_test(from_rates ARGS byterate --from auto "1.5 KBps" 1.5MiB/s --decimals 1
  OUT "1.5 KBps\n1.5 MBps\n")
qxfmt_tool_test(misuse_from ARGS bytes --from=binary 1 OUT_REGEX "^$"
  ERR_REGEX "for '--from': expected auto, iec, si or classic" STATUS 2)
qxfmt_tool_test(units ARGS bytes --units iec --field 1 STDIN "1234567890 x\n"
  OUT "1.15 GiB x\n")
qxfmt_tool_test(units_values ARGS bytes --units=si 1234567890 1536 OUT "1.23 GB\n1.54 kB\n")
qxfmt_tool_test(units_classic_is_the_members ARGS bits --units classic --unit MB --decimals 3 123456789
  OUT "123.457 Mb\n")
qxfmt_tool_test(units_rates ARGS byterate --units iec 1536 -5 2.5e9 --decimals 1
  OUT "1.5 KiB/s\n-5.0 B/s\n2.3 GiB/s\n")
qxfmt_tool_test(misuse_units ARGS bytes --units auto 1 OUT_REGEX "^$"
  ERR_REGEX "for '--units': expected classic, iec or si" STATUS 2)
qxfmt_tool_test(misuse_abbreviation_of_unit ARGS bytes --un KB 1 OUT_REGEX "^$"
  ERR_REGEX "option '--un' is ambiguous; possibilities: '--unit' '--units'" STATUS 2)
# Every text the tool writes reads back to a count that it writes the same
# way: 20,000 counts of every magnitude, bytes and bits, classic and iec.
function(qxfmt_round_trip_test name command from)
  set(files round_trip_${name})
  qxfmt_tool_test(round_trip_${name}
    SH "awk 'BEGIN { srand(7)\n while (n++ < 20000) printf \"%d\\n\", int(rand() * 2 ^ (rand() * 62)) }' > ${files}.in && qxfmt ${command} < ${files}.in > ${files}.out && qxfmt ${command} --from ${from} < ${files}.out | cmp - ${files}.out && echo same"
    OUT "same\n")
endfunction()
qxfmt_round_trip_test(bytes bytes auto)
qxfmt_round_trip_test(bits bits auto)
qxfmt_round_trip_test(bytes_kb "bytes --unit KB --decimals 3" classic)
qxfmt_round_trip_test(bytes_iec "bytes --units iec" iec)
qxfmt_round_trip_test(bits_si "bits --units si" si)
qxfmt_tool_test(bits ARGS bits 999 1999 --decimals 0 OUT "999 b\n2 Kb\n")
qxfmt_tool_test(byterate ARGS byterate 1023 1024.0 1023.999 -5000 1e19 -9223372036854775808
  OUT "1023.00 Bps\n1.00 KBps\n1024.00 Bps\n-5000.00 Bps\n10000000000000000000.00 Bps\n-9223372036854775808.00 Bps\n")
qxfmt_tool_test(byterate_explicit ARGS byterate --unit MB --decimals 1 2.5e9
  OUT "2,384.2 MBps\n")
qxfmt_tool_test(bitrate ARGS bitrate --number-decimal-places 0 1999 1500000.0
  OUT "2 Kbps\n2 Mbps\n")

# --- Time --------------------------------------------------------------------------
qxfmt_tool_test(date ARGS date --style month 1591013045 1590883200
  OUT "Jun. 1, 2020\nMay 31, 2020\n")
qxfmt_tool_test(time ARGS time --resolution ms 1591013045123 1591013045.5
  OUT "12:04:05.123\n12:04:05.500\n")
qxfmt_tool_test(datetime ARGS datetime --resolution us 1591013045000042 1591013045.1234567
  OUT "2020/06/01 12:04:05.000042\n2020/06/01 12:04:05.123456\n")
qxfmt_tool_test(datetime_styles ARGS datetime --date-format dmy 1591013045
  OUT "01/06/2020 12:04:05\n")
qxfmt_tool_test(datetime_zone ARGS datetime 31507200 TZ XST-8
  OUT "1971/01/01 00:00:00\n")
qxfmt_tool_test(datetime_out_of_range ARGS datetime 31507199 0 -1
  OUT "31507199\n0\n-1\n"
  ERR_REGEX "'31507199': out of range.*'0': no time.*'-1': out of range" STATUS 1)
# --utc, --zone and --style rfc3339 go through the text face: any zone, years 1 to 9999.
qxfmt_tool_test(datetime_rfc3339_utc ARGS datetime --utc --style rfc3339 1591013045 -1 0
  OUT "2020-06-01T12:04:05Z\n1969-12-31T23:59:59Z\n1970-01-01T00:00:00Z\n")
qxfmt_tool_test(datetime_utc_styles ARGS datetime --utc --style month --resolution ms -86399999
  OUT "Dec. 31, 1969 00:00:00.001\n")
qxfmt_tool_test(datetime_named_zone ARGS datetime --zone Europe/Berlin --style rfc3339 --resolution us
  1591013045000042 -1000000000000000
  OUT "2020-06-01T14:04:05.000042+02:00\n1938-04-24T23:13:20.000000+01:00\n"
  NEEDS /usr/share/zoneinfo/Europe/Berlin)
qxfmt_tool_test(datetime_zone_keeps_style ARGS datetime --zone America/New_York --date-format mdy
  1591013045 OUT "06/01/2020 08:04:05\n" NEEDS /usr/share/zoneinfo/America/New_York)
qxfmt_tool_test(datetime_rfc3339_local ARGS datetime --style rfc3339 1591013045 TZ XST-8
  OUT "2020-06-01T20:04:05+08:00\n")
qxfmt_tool_test(date_and_time_face ARGS time --utc --style rfc3339 --resolution ns
  1591013045123456789 OUT "12:04:05.123456789Z\n")
qxfmt_tool_test(date_face ARGS date --utc -1 OUT "1969/12/31\n")
# Without --zone the texts are the members', found through the zone engine:
# the same as date -f (localtime_r) under TZ values of every form.
qxfmt_tool_test(datetime_like_date SH "sh ${CMAKE_CURRENT_SOURCE_DIR}/tests/datetime_like_date.sh"
  OUT "" NEEDS /usr/share/zoneinfo/Europe/Berlin)
qxfmt_tool_test(datetime_face_range ARGS datetime --utc 253402300799 253402300800
  OUT "9999/12/31 23:59:59\n253402300800\n"
  ERR_REGEX "^qxfmt datetime: value 2: '253402300800': out of range \\(years 1 to 9999\\)\n$"
  STATUS 1)
qxfmt_tool_test(misuse_zone ARGS datetime --zone Mars/Base 1 OUT_REGEX "^$"
  ERR_REGEX "invalid argument 'Mars/Base' for '--zone': expected a zone of the system's database"
  STATUS 2)
qxfmt_tool_test(misuse_style ARGS date --style iso 1 OUT_REGEX "^$"
  ERR_REGEX "expected rfc3339, ymd, ydm, mdy, month or dmy" STATUS 2)
qxfmt_tool_test(duration ARGS duration 0 5 3723 4294967295 4294967296 -1
  OUT "00:00:00\n00:00:05\n01:02:03\n1193046:28:15\n4294967296\n-1\n"
  ERR_REGEX "'4294967296': out of range.*'-1': negative" STATUS 1)
qxfmt_tool_test(duration_short ARGS duration --short --resolution ms 1500 -60000 0 4294967296000
  OUT "1.500\n-01:00.000\n0.000\n1193046:28:16.000\n")
qxfmt_tool_test(duration_style ARGS duration --style words 273906 -90 0
  OUT "3d 4h 5m 6s\n-1m 30s\n0s\n")
qxfmt_tool_test(duration_style_go ARGS duration --style go --resolution ns 1500 -4294967296000000000
  OUT "1.5µs\n-1193046h28m16s\n")
qxfmt_tool_test(duration_style_largest ARGS duration --style long --largest 1 --nearest 7140 5399
  OUT "2 hours\n1 hour\n")
qxfmt_tool_test(duration_from ARGS duration --from --style iso8601 1h30m "3 days 4 hours" PT0.5S
  -1.5h 2months 3x
  OUT "PT1H30M\nP3DT4H\nPT0.5S\n-PT1H30M\n2months\n3x\n"
  ERR_REGEX "'2months': years and months have no fixed length.*'3x': unknown unit" STATUS 1)
# Without --style the clock shows the resolution, truncated toward zero.
qxfmt_tool_test(duration_from_clock ARGS duration --from --resolution ms 1h30m 1.5s 1.0009s
  OUT "01:30:00.000\n00:00:01.500\n00:00:01.000\n")
qxfmt_tool_test(duration_from_go ARGS duration --from=go --style words 1h30m 1d
  OUT "1h 30m\n1d\n" ERR_REGEX "'1d': unknown unit" STATUS 1)
qxfmt_tool_test(misuse_duration_style ARGS duration --style hours 1 OUT_REGEX "^$"
  ERR_REGEX "expected clock, go, words, long or iso8601" STATUS 2)
qxfmt_tool_test(timerange ARGS timerange -3723004 1.5 0
  OUT "-01:02:03.004\n00:00:01.500\n00:00:00.000\n")

# --- Addresses -----------------------------------------------------------------------
# Integers are in network order, the first number in the highest byte.
qxfmt_tool_test(ip ARGS ip 192.168.000.001 0xC0A80001 3232235786 2130706433 0 4294967295 1.2.3 256.0.0.1
  OUT "192.168.0.1\n192.168.0.1\n192.168.1.10\n127.0.0.1\n0.0.0.0\n255.255.255.255\n1.2.3\n256.0.0.1\n"
  ERR_REGEX "'1.2.3': not an IPv4 address.*'256.0.0.1': not an IPv4 address" STATUS 1)
qxfmt_tool_test(ip_port ARGS ip --port 8080 10.0.0.1 OUT "10.0.0.1:8080\n")
qxfmt_tool_test(ip_with_port_text ARGS ip 010.000.000.001:00080 1.2.3.4:65536 5:80
  OUT "10.0.0.1:80\n1.2.3.4:65536\n5:80\n"
  ERR_REGEX "'1.2.3.4:65536': not a port.*'5:80': not an IPv4 address" STATUS 1)
qxfmt_tool_test(ip_bad_port ARGS ip --port 65536 10.0.0.1
  OUT_REGEX "^$" ERR_REGEX "invalid argument '65536' for '--port'" STATUS 2)
qxfmt_tool_test(mac
  ARGS mac 0a:1b:2c:3d:4e:5f aa:bb:cc:dd 0x554433221100 00-11-22-33-44-55 001122334455 0x1000000000000
  OUT "0A:1B:2C:3D:4E:5F\nAA:BB:CC:DD\n00:11:22:33:44:55\n00-11-22-33-44-55\n001122334455\n0x1000000000000\n"
  ERR_REGEX "'00-11-22-33-44-55': not a MAC address.*'001122334455': not a MAC address.*'0x1000000000000': does not fit 48 bits"
  STATUS 1)
qxfmt_tool_test(ipv6 ARGS ipv6 2001:0DB8:0:0:0:0:0:1 ::ffff:192.0.2.1 1::2::3
  OUT "2001:db8::1\n::ffff:c000:201\n1::2::3\n" ERR_REGEX "'1::2::3': not an IPv6 address" STATUS 1)
qxfmt_tool_test(ipv6_styles ARGS ipv6 --style full ::1 --port 443
  OUT "[0000:0000:0000:0000:0000:0000:0000:0001]:443\n")
# RFC 5952, as ip, ss and inet_ntop write it: no single zero group
# compressed, a dotted tail for mapped and compatible addresses.
qxfmt_tool_test(ipv6_rfc5952 ARGS ipv6 --style rfc5952 2001:db8:0:1:1:1:1:1 ::ffff:c000:201
  ::1.2.3.4 2001:0:0:1:0:0:0:1 [2001:DB8::0:1]:0443
  OUT "2001:db8:0:1:1:1:1:1\n::ffff:192.0.2.1\n::1.2.3.4\n2001:0:0:1::1\n[2001:db8::1]:443\n")
qxfmt_tool_test(ipv6_rfc5952_port ARGS ipv6 --style rfc5952 --port 80 ::ffff:c000:201
  OUT "[::ffff:192.0.2.1]:80\n")
qxfmt_tool_test(misuse_ipv6_style ARGS ipv6 --style short ::1 OUT ""
  ERR_REGEX "invalid argument 'short' for '--style': expected compressed, rfc5952, full or mixed"
  STATUS 2)
qxfmt_tool_test(ipv6_with_port_text ARGS ipv6 [0:0::1]:0443 [::1]:x [::1]
  OUT "[::1]:443\n[::1]:x\n[::1]\n"
  ERR_REGEX "'\\[::1\\]:x': not a port.*'\\[::1\\]': not an IPv6 address" STATUS 1)
qxfmt_tool_test(ipv6_zones
  ARGS ipv6 fe80::1%eth0 [FE80:0::1%2]:022 fe80::1% fe80::1%abcdefghijklmnop "fe80::1%a b" 1.2.3.4%x
  OUT "fe80::1%eth0\n[fe80::1%2]:22\nfe80::1%\nfe80::1%abcdefghijklmnop\nfe80::1%a b\n1.2.3.4%x\n"
  ERR_REGEX "'fe80::1%': empty zone id.*'fe80::1%abcdefghijklmnop': zone id longer than 15 bytes.*'fe80::1%a b': not a zone id.*'1.2.3.4%x': not an IPv6 address"
  STATUS 1)
qxfmt_tool_test(ipv6_zone_with_port_option ARGS ipv6 --style full --port 80 fe80::1%lo
  OUT "[fe80:0000:0000:0000:0000:0000:0000:0001%lo]:80\n")
qxfmt_tool_test(prefix
  ARGS prefix 192.0.2.0/24 10.1.2.3/8 10.1.2.3/255.0.0.0 2001:0DB8:0:0::/32 1.2.3.4/33
       1.2.3.4/255.0.255.0 fe80::1%eth0/64 1.2.3.4/08
  OUT "192.0.2.0/24\n10.1.2.3/8\n10.1.2.3/8\n2001:db8::/32\n1.2.3.4/33\n1.2.3.4/255.0.255.0\nfe80::1%eth0/64\n1.2.3.4/08\n"
  ERR_REGEX "'1.2.3.4/33': out of range.*'1.2.3.4/255.0.255.0': not a contiguous netmask.*'fe80::1%eth0/64': a prefix takes no zone id.*'1.2.3.4/08': not a prefix"
  STATUS 1)
qxfmt_tool_test(prefix_options ARGS prefix --masked --netmask --style full 10.1.2.3/8 2001:db8::1/32
  OUT "10.0.0.0/255.0.0.0\n2001:0db8:0000:0000:0000:0000:0000:0000/32\n")
qxfmt_tool_test(prefix_strict ARGS prefix --strict 10.0.0.0/8 10.1.2.3/8
  OUT "10.0.0.0/8\n10.1.2.3/8\n" ERR_REGEX "'10.1.2.3/8': host bits set" STATUS 1)
qxfmt_tool_test(mask ARGS mask 24 /20 0 32 255.255.240.0 0.0.0.0 255.255.255.255 255.0.255.0 33
  OUT "255.255.255.0\n255.255.240.0\n0.0.0.0\n255.255.255.255\n20\n0\n32\n255.0.255.0\n33\n"
  ERR_REGEX "'255.0.255.0': not a contiguous mask.*'33': not a prefix length" STATUS 1)
qxfmt_tool_test(check_valid ARGS check ip 192.168.0.1 001.002.003.004 OUT "valid\nvalid\n")
qxfmt_tool_test(check_invalid ARGS check port 80 65536 OUT "valid\ninvalid\n" STATUS 1)
qxfmt_tool_test(check_standard_input ARGS check ipv6 STDIN "::1\nfe80::1%eth0\n2001:db8::\n"
  OUT "valid\ninvalid\nvalid\n" STATUS 1)
# An empty shell variable must not pass a check.
foreach(kind ip ipv6 mac port mask)
  qxfmt_tool_test(check_empty_${kind} SH "qxfmt check ${kind} ''" OUT "invalid\n" STATUS 1)
endforeach()
qxfmt_tool_test(check_blank_line ARGS check ip STDIN "1.2.3.4\n\n" OUT "valid\ninvalid\n" STATUS 1)
qxfmt_tool_test(check_unknown_kind ARGS check ipx 1 OUT_REGEX "^$"
  ERR_REGEX "unknown kind 'ipx'" STATUS 2)

# --- Batch: a file of command lines ------------------------------------------------
# The README's sample, run as its quick start runs it.
qxfmt_tool_test(batch_sample ARGS batch ${CMAKE_CURRENT_SOURCE_DIR}/sample-input.txt
  OUT_FILE ${CMAKE_CURRENT_SOURCE_DIR}/tests/sample-output.txt)
qxfmt_tool_test(batch_bad_lines ARGS batch
  STDIN "bytes 5 x\nfrobnicate 1\n\n  # a note\nbytes\nbytes --unit ZB 1\nbytes 2048\n"
  OUT "qxfmt bytes 5 x\n  5.00 B\n  x\n\n  # a note\nqxfmt bytes\nqxfmt bytes --unit ZB 1\nqxfmt bytes 2048\n  2.00 KB\n"
  ERR_REGEX "^qxfmt bytes: standard input:1: 'x': not a whole number\nqxfmt batch: standard input:2: unknown command 'frobnicate'\nqxfmt bytes: standard input:5: no COUNT\n.*qxfmt bytes: standard input:6: invalid argument 'ZB'"
  STATUS 1)
qxfmt_tool_test(batch_settings_per_line ARGS batch
  STDIN "bytes --byte-format MB --decimals 3 1024\nbytes 1024\n"
  OUT "qxfmt bytes --byte-format MB --decimals 3 1024\n  0.001 MB\nqxfmt bytes 1024\n  1.00 KB\n")
# A message comes after the command line it is about.
qxfmt_tool_test(batch_message_order SH "printf 'bytes 1\\ncheck ipx 1\\nbytes 2\\n' | qxfmt batch 2>&1"
  OUT "qxfmt bytes 1\n  1.00 B\nqxfmt check ipx 1\nqxfmt check: standard input:2: unknown kind 'ipx': expected ip, ipv6, mac, port or mask\nTry 'qxfmt check --help' for more information.\nqxfmt bytes 2\n  2.00 B\n"
  STATUS 1)
qxfmt_tool_test(batch_missing_file ARGS batch /nonexistent/commands.txt
  OUT_REGEX "^$" ERR_REGEX "cannot open '/nonexistent/commands.txt'" STATUS 1)

# --- The examples of the README and docs/tool.md print what they show ---------------
add_test(NAME tool.doc_examples
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/doc_examples.sh $<TARGET_FILE_DIR:qxfmt_tool>
          README.md docs/tool.md
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})

# The comparison with numfmt runs (its figures are not checked: the machine decides them).
qxfmt_tool_test(compare_script SH "${CMAKE_CURRENT_SOURCE_DIR}/compare qxfmt 20000"
  OUT_REGEX "^\\| case \\|.*\n\\| counts \\|[^\n]*x \\|\n\\| field 3 of 4 \\|[^\n]*x \\|\n\\| sizes read back \\|[^\n]*x \\|\n$")

# The comparison of datetime with date -f runs, its texts checked.
qxfmt_tool_test(datetime_bench_script SH "${PROJECT_SOURCE_DIR}/bench/tool_datetime qxfmt 2000"
  OUT_REGEX "^\\| instants \\(TZ=Europe/Berlin\\) \\|.*\n(\\| [0-9-]+ \\|[^\n]*x \\|\n)+$"
  NEEDS /usr/share/zoneinfo/Europe/Berlin)

# --- Prompt output: each line shown before the next one arrives -------------------
add_executable(qxfmt_prompt_output_test ${CMAKE_CURRENT_SOURCE_DIR}/tests/prompt_output_test.cpp)
target_compile_options(qxfmt_prompt_output_test PRIVATE -Wall -Wextra -Wpedantic -Wconversion)
add_test(NAME tool.prompt_output COMMAND qxfmt_prompt_output_test $<TARGET_FILE:qxfmt_tool>)

# --- Installed -----------------------------------------------------------------------
if(QXFMT_INSTALL_TEST)
  add_test(NAME tool.installed
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
            -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/installed_tool
            -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/installed_tool.cmake)
endif()
