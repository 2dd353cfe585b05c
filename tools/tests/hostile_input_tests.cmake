# The tool on inputs that used to break it: lines of any width or length,
# files that cannot be read, words that would garble or flood a message,
# and a memory limit.

# Every field of a line formats, however many there are: the formatter gives
# its slots back after each field.
qxfmt_tool_test(every_field_of_a_wide_line
  SH "yes 1536 | head -n 3000 | paste -sd' ' - | qxfmt bytes --field 1- | tr ' ' '\\n' | grep -c '^KB$'"
  OUT "3000\n")

# A line is held up to 1 MiB (its terminator not counted); a longer one is
# reported as --invalid says, not shown, and the run goes on.
qxfmt_tool_test(line_at_the_limit
  SH "(printf 1536 && head -c 1048572 /dev/zero | tr '\\0' ' ' && echo && printf 1536 && head -c 1048573 /dev/zero | tr '\\0' ' ' && echo && echo 2048) | qxfmt bytes"
  OUT "1.50 KB\n2.00 KB\n"
  ERR_REGEX "^qxfmt bytes: line 2: longer than 1048576 bytes \\(1 MiB\\): not shown\n$" STATUS 1)
qxfmt_tool_test(line_too_long_abort
  SH "(head -c 2000000 /dev/zero | tr '\\0' 7 && echo && echo 2048) | qxfmt bytes --invalid=abort"
  OUT "" ERR_REGEX "^qxfmt bytes: line 1: longer than 1048576 bytes \\(1 MiB\\): not shown\n$"
  STATUS 1)
qxfmt_tool_test(line_too_long_warn
  SH "(echo 1 && head -c 2000000 /dev/zero && echo && echo 2048) | qxfmt bytes --invalid=warn"
  OUT "1.00 B\n2.00 KB\n" ERR_REGEX "^qxfmt bytes: line 2: longer than" STATUS 0)
qxfmt_tool_test(batch_line_too_long
  SH "(head -c 1048577 /dev/zero | tr '\\0' x && echo && echo bytes 1) | qxfmt batch"
  OUT "qxfmt bytes 1\n  1.00 B\n"
  ERR_REGEX "^qxfmt batch: standard input:1: longer than 1048576 bytes \\(1 MiB\\): not run\n$"
  STATUS 1)

# A read error is a failure with its reason, for a batch file as for
# standard input.
qxfmt_tool_test(batch_directory ARGS batch /
  OUT "" ERR_REGEX "^qxfmt batch: /: read error: Is a directory\n$" STATUS 1)
qxfmt_tool_test(batch_unreadable_file ARGS batch /proc/self/mem
  OUT "" ERR_REGEX "^qxfmt batch: /proc/self/mem: read error: Input/output error\n$" STATUS 1)
qxfmt_tool_test(read_error_standard_input SH "qxfmt bytes < /"
  OUT "" ERR_REGEX "^qxfmt bytes: read error: Is a directory\n$" STATUS 1)

# Words in messages: control bytes escaped, cut after 60 bytes with "…" on
# a character's first byte.
string(REPEAT "a" 60 sixty_a)
string(REPEAT "9" 60 sixty_9)
string(REPEAT "9" 59 fifty_nine_9)
string(REPEAT "€" 19 nineteen_euro)
qxfmt_tool_test(usage_word_escaped SH "qxfmt \"$(printf '\\033c\\007')\" 1"
  OUT "" ERR_REGEX "^qxfmt: unknown command '\\\\x1bc\\\\x07'\nTry 'qxfmt --help' for more information.\n$"
  STATUS 2)
qxfmt_tool_test(usage_option_escaped SH "qxfmt bytes \"--$(printf '\\033')x\" 1"
  OUT "" ERR_REGEX "^qxfmt bytes: unrecognized option '--\\\\x1bx'\nTry" STATUS 2)
qxfmt_tool_test(usage_word_cut SH "qxfmt $(head -c 100000 /dev/zero | tr '\\0' a) 1"
  OUT "" ERR_REGEX "^qxfmt: unknown command '${sixty_a}…'\nTry 'qxfmt --help' for more information.\n$"
  STATUS 2)
qxfmt_tool_test(usage_word_cut_whole_characters
  SH "qxfmt bytes --unit a$(printf '€%.0s' $(seq 30)) 1"
  OUT "" ERR_REGEX "^qxfmt bytes: invalid argument 'a${nineteen_euro}…' for '--unit'" STATUS 2)
qxfmt_tool_test(value_cut ARGS bytes x${sixty_9}
  OUT "x${sixty_9}\n" ERR_REGEX "^qxfmt bytes: value 1: 'x${fifty_nine_9}…': not a whole number\n$"
  STATUS 1)

# Memory: an endless line stays within 1 GiB of address space, and running
# out of memory is a message and status 1, not an abort. Address-space
# limits and the sanitizers' shadow memory do not mix.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  qxfmt_tool_test(endless_line
    SH "head -c 600000000 /dev/zero | (ulimit -v 1048576 && qxfmt bytes)"
    OUT "" ERR_REGEX "^qxfmt bytes: line 1: longer than 1048576 bytes \\(1 MiB\\): not shown\n$"
    STATUS 1)
  qxfmt_tool_test(endless_batch_line
    SH "head -c 600000000 /dev/zero | (ulimit -v 1048576 && qxfmt batch)"
    OUT "" ERR_REGEX "^qxfmt batch: standard input:1: longer than 1048576 bytes \\(1 MiB\\): not run\n$"
    STATUS 1)
  # 500,000 fields need some 25 MB; the tool itself starts in 8.
  qxfmt_tool_test(out_of_memory
    SH "yes 1 | head -n 500000 | paste -sd' ' - | (ulimit -v 16384 && qxfmt bytes --field 1- > /dev/null)"
    OUT "" ERR_REGEX "^qxfmt: out of memory\n$" STATUS 1)
endif()
