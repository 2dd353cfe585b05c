# Turns the ```c blocks of docs/c.md (and the README) into one C11 program, so that every
# text the page promises stays true. Each block becomes a function; a line
#   qxfmt_bytes(buf, sizeof buf, 1234567890, NULL);   // "1.15 GB"
# runs the statement and checks that `buf` then holds that text; a line
# holding only // "..." checks `buf` after the statement above. Every other
# line is kept as code; #include lines are left to the program's own. A
# block that declares no `buf` gets one of 128 bytes.
#
#   qxfmt_c_docs_examples(OUT_FILE DOC...)

function(qxfmt_c_docs_examples out_file)
  set(blocks "")
  set(calls "")
  set(count 0)
  foreach(doc IN LISTS ARGN)
    file(RELATIVE_PATH doc_name "${PROJECT_SOURCE_DIR}" "${doc}")
    file(READ "${doc}" text)
    # Semicolons are list separators in CMake: hold them aside meanwhile.
    string(REPLACE ";" "@SEMI@" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(in_block FALSE)
    set(line_number 0)
    foreach(line IN LISTS lines)
      math(EXPR line_number "${line_number} + 1")
      if(NOT in_block)
        if(line STREQUAL "```c")
          set(in_block TRUE)
          set(body "")
        endif()
        continue()
      endif()
      if(line MATCHES "^```")
        set(in_block FALSE)
        math(EXPR count "${count} + 1")
        set(declare "  char buf[128]@SEMI@\n")
        if(body MATCHES "char buf\\[")
          set(declare "")
        endif()
        string(APPEND blocks "static void doc_block_${count}(void) {\n${declare}${body}}\n\n")
        string(APPEND calls "  doc_block_${count}()@SEMI@\n")
        continue()
      endif()
      if(line MATCHES "^#include")
        continue()
      endif()
      if(line MATCHES "^ *// \"(.*)\" *$")
        string(APPEND body "  doc_check(\"${doc_name}\", ${line_number}, buf, \"${CMAKE_MATCH_1}\")@SEMI@\n")
      elseif(line MATCHES "^(.*@SEMI@) *// \"(.*)\" *$")
        string(APPEND body "  ${CMAKE_MATCH_1}\n  doc_check(\"${doc_name}\", ${line_number}, buf, \"${CMAKE_MATCH_2}\")@SEMI@\n")
      else()
        string(APPEND body "  ${line}\n")
      endif()
    endforeach()
  endforeach()
  string(CONCAT program
    "/* Generated from the ```c blocks of ${ARGN}, checked. */\n"
    "#define _POSIX_C_SOURCE 200809L\n"
    "#include <qxfmt/qxfmt_c.h>\n#include <stdint.h>\n#include <stdio.h>\n"
    "#include <stdlib.h>\n#include <string.h>\n\n"
    "#pragma GCC diagnostic ignored \"-Wformat\"\n"
    "#pragma GCC diagnostic ignored \"-Wformat-extra-args\"\n\n"
    "static int failures@SEMI@\n\n"
    "static void doc_check(const char *doc, int line, const char *buf, const char *want) {\n"
    "  if (strcmp(buf, want) != 0) {\n"
    "    fprintf(stderr, \"%s:%d: \\\"%s\\\", want \\\"%s\\\"\\n\", doc, line, buf, want)@SEMI@\n"
    "    ++failures@SEMI@\n  }\n}\n\n"
    "${blocks}"
    "int main(void) {\n${calls}"
    "  if (failures == 0) printf(\"C examples: ${count} blocks checked\\n\")@SEMI@\n"
    "  return failures == 0 ? 0 : 1@SEMI@\n}\n")
  string(REPLACE "@SEMI@" ";" program "${program}")
  file(WRITE "${out_file}.new" "${program}")
  file(COPY_FILE "${out_file}.new" "${out_file}" ONLY_IF_DIFFERENT)
endfunction()
