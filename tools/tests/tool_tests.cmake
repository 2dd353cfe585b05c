# Tests that run the built qxfmt as a user would: one per behaviour.
#
# qxfmt_tool_test(NAME ARGS word... [STDIN text]
#                 [OUT text | OUT_FILE file | OUT_REGEX regex] [ERR_REGEX regex]
#                 [STATUS n] [TZ zone])
# OUT (or the file OUT_FILE) is the exact standard output; standard error must match ERR_REGEX, or
# be empty when none is given; STATUS defaults to 0; TZ to UTC.
function(qxfmt_tool_test name)
  cmake_parse_arguments(T "" "STDIN;OUT;OUT_FILE;OUT_REGEX;ERR_REGEX;STATUS;TZ" "ARGS" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/tool_tests)
  set(input /dev/null)
  if(DEFINED T_STDIN)
    set(input ${dir}/${name}.in)
    file(WRITE ${input} "${T_STDIN}")
  endif()
  list(JOIN T_ARGS "|" args)
  set(defs -DTOOL=$<TARGET_FILE:qxfmt_tool> "-DARGS=${args}" -DINPUT=${input})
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
  set_tests_properties(tool.${name} PROPERTIES ENVIRONMENT "TZ=${T_TZ}")
endfunction()

# --- Conventions: help, version, misuse ----------------------------------------
qxfmt_tool_test(help ARGS --help OUT_REGEX "^Usage: qxfmt COMMAND.*Commands:")
qxfmt_tool_test(version ARGS --version OUT "qxfmt ${PROJECT_VERSION}\n")
qxfmt_tool_test(command_help ARGS bytes --help
  OUT_REGEX "^Usage: qxfmt bytes \\[OPTION\\]\\.\\.\\. \\[COUNT\\]\\.\\.\\..*--unit=UNIT.*--field=N.*Exit status")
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
qxfmt_tool_test(misuse_value_for_flag ARGS number --group=yes 5
  OUT_REGEX "^$" ERR_REGEX "option '--group' doesn't allow an argument" STATUS 2)
qxfmt_tool_test(misuse_field_zero ARGS bytes --field 0
  OUT_REGEX "^$" ERR_REGEX "invalid argument '0' for '--field'" STATUS 2)

# --- Where values come from ------------------------------------------------------
qxfmt_tool_test(arguments ARGS bytes 1536 1234567890 0
  OUT "1.50 KB\n1.15 GB\n0.00 B\n")
qxfmt_tool_test(options_after_values ARGS bytes 1234567890 --unit=KB --decimals 0
  OUT "1,205,632 KB\n")
qxfmt_tool_test(double_dash ARGS number -- -5 --group OUT "-5\n--group\n" ERR_REGEX
  "'--group': not a whole number" STATUS 1)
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

# --- Bad values: reported with the line, copied unchanged, exit 1 ------------------
qxfmt_tool_test(bad_input_lines ARGS bytes
  STDIN "1536\n12x\n-5\n18446744073709551616\n+5\n0x10\n1e3\n1024\n"
  OUT "1.50 KB\n12x\n-5\n18446744073709551616\n+5\n0x10\n1e3\n1.00 KB\n"
  ERR_REGEX "^qxfmt bytes: line 2: '12x': not a whole number\nqxfmt bytes: line 3: '-5': negative\nqxfmt bytes: line 4: '18446744073709551616': out of range\nqxfmt bytes: line 5: '\\+5': not a whole number\nqxfmt bytes: line 6: '0x10': not a whole number\nqxfmt bytes: line 7: '1e3': not a whole number\n$"
  STATUS 1)
qxfmt_tool_test(bad_argument ARGS bytes 1024 many
  OUT "1.00 KB\nmany\n" ERR_REGEX "^qxfmt bytes: 'many': not a whole number\n$" STATUS 1)

# --- Numbers ---------------------------------------------------------------------
qxfmt_tool_test(number
  ARGS number --group 1234567 -9223372036854775808 18446744073709551615 1234567.891 -0.004 1e15
  OUT "1,234,567\n-9,223,372,036,854,775,808\n18,446,744,073,709,551,615\n1,234,567.89\n-0.00\n1,000,000,000,000,000.00\n")
qxfmt_tool_test(number_decimals ARGS number --decimals 3 1234.5678 7 0.125
  OUT "1234.568\n7.000\n0.125\n")
qxfmt_tool_test(number_decimals_of_counts ARGS number --decimals 2 --group 18446744073709551615 -12
  OUT "18,446,744,073,709,551,615.00\n-12.00\n")
qxfmt_tool_test(number_refuses_inexact ARGS number --decimals 7 9007199254740993 -9007199254740993 nan
  OUT "9007199254740993\n-9007199254740993\nnan\n"
  ERR_REGEX "'9007199254740993': too large to show with decimals exactly\n.*'-9007199254740993': too large.*'nan': not a whole number"
  STATUS 1)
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
qxfmt_tool_test(bits ARGS bits 999 1999 --decimals 0 OUT "999 b\n2 Kb\n")
qxfmt_tool_test(byterate ARGS byterate 1023 1024.0 1023.999 -5000 1e19
  OUT "1023.00 Bps\n1.00 KBps\n1024.00 Bps\n-5000.00 Bps\n10000000000000000000.00 Bps\n")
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
qxfmt_tool_test(duration ARGS duration 0 5 3723 4294967295 4294967296 -1
  OUT "00:00:00\n00:00:05\n01:02:03\n1193046:28:15\n4294967296\n-1\n"
  ERR_REGEX "'4294967296': out of range.*'-1': negative" STATUS 1)
qxfmt_tool_test(duration_short ARGS duration --short --resolution ms 1500 -60000 0 4294967296000
  OUT "1.500\n-01:00.000\n0.000\n1193046:28:16.000\n")
qxfmt_tool_test(timerange ARGS timerange -3723004 1.5 0
  OUT "-01:02:03.004\n00:00:01.500\n00:00:00.000\n")

# --- Addresses -----------------------------------------------------------------------
qxfmt_tool_test(ip ARGS ip 192.168.000.001 0x0100A8C0 16777343 1.2.3 256.0.0.1
  OUT "192.168.0.1\n192.168.0.1\n127.0.0.1\n1.2.3\n256.0.0.1\n"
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
qxfmt_tool_test(ipv6_with_port_text ARGS ipv6 [0:0::1]:0443 [::1]:x [::1]
  OUT "[::1]:443\n[::1]:x\n[::1]\n"
  ERR_REGEX "'\\[::1\\]:x': not a port.*'\\[::1\\]': not an IPv6 address" STATUS 1)
qxfmt_tool_test(mask ARGS mask 24 /20 0 32 255.255.240.0 255.0.255.0 33
  OUT "255.255.255.0\n255.255.240.0\n0.0.0.0\n255.255.255.255\n20\n255.0.255.0\n33\n"
  ERR_REGEX "'255.0.255.0': not a contiguous mask.*'33': not a prefix length" STATUS 1)
qxfmt_tool_test(check_valid ARGS check ip 192.168.0.1 001.002.003.004 OUT "valid\nvalid\n")
qxfmt_tool_test(check_invalid ARGS check port 80 65536 OUT "valid\ninvalid\n" STATUS 1)
qxfmt_tool_test(check_standard_input ARGS check ipv6 STDIN "::1\nfe80::1%eth0\n2001:db8::\n"
  OUT "valid\ninvalid\nvalid\n" STATUS 1)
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
qxfmt_tool_test(batch_missing_file ARGS batch /nonexistent/commands.txt
  OUT_REGEX "^$" ERR_REGEX "cannot open '/nonexistent/commands.txt'" STATUS 1)

# --- Installed -----------------------------------------------------------------------
if(QXFMT_INSTALL_TEST)
  add_test(NAME tool.installed
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
            -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/installed_tool
            -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/installed_tool.cmake)
endif()
