# Turns the usage examples of README.md and docs/README.md into a test, so
# that every text they promise stays true. Each ```cpp block is a whole
# example that compiles as it stands. In a block, a line
#   format.FormatByte(1536, 2);            // u"1.50 KB"
#   const char16_t* size = format.X(...);  // u"1.50 KB"
# becomes a check that the call (or the variable) gives that text; a comment
# line holding only // u"..." checks the statement above it. A UTF-8 text,
# // "1.15 GB", is checked the same way against a std::string result. A
# statement may run over several lines. Every other line is kept as code,
# so the block must compile as it stands; a block that uses {fmt} or spdlog
# is left out where the build has neither. The texts assume TZ=UTC0 and the
# C locale, as the examples say.
#
#   qxfmt_docs_examples(OUT_FILE DOC...)

function(qxfmt_docs_examples out_file)
  set(tests "")
  set(block_count 0)
  foreach(doc IN LISTS ARGN)
    file(READ "${doc}" text)
    # Semicolons are list separators in CMake: hold them aside meanwhile.
    string(REPLACE ";" "@SEMI@" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(in_block FALSE)
    set(body "")
    set(last "")
    set(statement_so_far "")
    foreach(line IN LISTS lines)
      if(NOT in_block)
        if(line MATCHES "^```cpp")
          set(in_block TRUE)
          set(body "")
          set(last "")
          set(statement_so_far "")
        endif()
        continue()
      endif()
      if(line MATCHES "^```")
        set(in_block FALSE)
        math(EXPR block_count "${block_count} + 1")
        file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}" "${doc}")
        string(CONCAT test
          "// ${name}, example ${block_count}\n"
          "TEST(DocsExamples, Block${block_count}) {\n"
          "  qxfmt::testing::ScopedZone zone(\"UTC0\")@SEMI@\n"
          "${body}}\n")
        if(body MATCHES "(fmt|spdlog)::")
          string(APPEND tests "#if QXFMT_DOCS_WITH_FMT\n${test}#endif\n\n")
        else()
          string(APPEND tests "${test}\n")
        endif()
        continue()
      endif()
      if(line MATCHES "^#include")
        continue()
      endif()
      if(line MATCHES "^ *// u?\"([^\"]*)\"")
        # The text of the statement above, which then runs only inside the
        # check (a lone expression would be evaluated twice).
        string(REPLACE "\"" "\\\"" shown "${last}")
        set(alone "  ${last}@SEMI@\n")
        string(LENGTH "${body}" body_length)
        string(LENGTH "${alone}" alone_length)
        if(body_length GREATER_EQUAL alone_length)
          math(EXPR tail_start "${body_length} - ${alone_length}")
          string(SUBSTRING "${body}" ${tail_start} -1 tail)
          if(tail STREQUAL alone)
            string(SUBSTRING "${body}" 0 ${tail_start} body)
          endif()
        endif()
        string(APPEND body "  EXPECT_EQ(Shown(${last}), \"${CMAKE_MATCH_1}\") << \"${shown}\"@SEMI@\n")
        continue()
      endif()
      if(line MATCHES "^(.*)@SEMI@ *// u?\"([^\"]*)\"")
        set(statement "${statement_so_far}${CMAKE_MATCH_1}")
        set(statement_so_far "")
        set(expected "${CMAKE_MATCH_2}")
        if(statement MATCHES "^ *[A-Za-z_:0-9 ]+ *\\* *([A-Za-z_0-9]+) *= *(.*)$")
          string(APPEND body "  ${statement}@SEMI@\n")
          set(checked "${CMAKE_MATCH_1}")
        else()
          string(STRIP "${statement}" checked)
        endif()
        string(REPLACE "\"" "\\\"" shown "${checked}")
        string(APPEND body "  EXPECT_EQ(Shown(${checked}), \"${expected}\") << \"${shown}\"@SEMI@\n")
        set(last "${checked}")
        continue()
      endif()
      # A statement that goes on over the next lines is checked whole, so
      # its lines are held until it ends.
      if(line MATCHES "^ *[^ /].*,$" OR NOT statement_so_far STREQUAL "")
        string(STRIP "${line}" piece)
        string(APPEND statement_so_far "${piece} ")
        if(NOT line MATCHES "@SEMI@")
          continue()
        endif()
        string(REGEX REPLACE "@SEMI@.*$" "@SEMI@" line "${statement_so_far}")
        set(statement_so_far "")
      endif()
      string(APPEND body "  ${line}\n")
      if(line MATCHES "^ *[A-Za-z_:0-9 ]+ *\\* *([A-Za-z_0-9]+) *= *")
        set(last "${CMAKE_MATCH_1}")  # a declared text: check the variable
      elseif(line MATCHES "^ *([^ /][^@]*)@SEMI@")
        string(STRIP "${CMAKE_MATCH_1}" last)
      endif()
    endforeach()
  endforeach()
  if(block_count EQUAL 0)
    message(FATAL_ERROR "no ```cpp example found in ${ARGN}")
  endif()
  string(CONCAT source
    "// Generated from the examples of the reference: do not edit.\n"
    "#include <gtest/gtest.h>\n\n"
    "#include <arpa/inet.h>\n"
    "#include <netinet/in.h>\n"
    "#include <qxfmt/qxfmt.h>\n"
    "#include <qxfmt/text.h>\n\n"
    "#include <chrono>\n"
    "#include <string>\n"
    "#include <string_view>\n\n"
    "#if QXFMT_DOCS_WITH_FMT\n"
    "#include <qxfmt/fmt.h>\n"
    "#include <spdlog/spdlog.h>\n"
    "#endif\n\n"
    "#include \"test_support.h\"\n"
    "#include \"time_zone.h\"\n\n"
    "namespace {\n\n"
    "using qxfmt::testing::Utf8@SEMI@\n\n"
    "// What an example's comment shows: the text of a UTF-16 or UTF-8 result.\n"
    "[[maybe_unused]] std::string Shown(const char16_t* text) { return Utf8(text)@SEMI@ }\n"
    "[[maybe_unused]] std::string Shown(std::u16string_view text) { return Utf8(text)@SEMI@ }\n"
    "[[maybe_unused]] std::string Shown(std::string_view text) { return std::string(text)@SEMI@ }\n\n"
    "${tests}"
    "}  // namespace\n")
  string(REPLACE "@SEMI@" ";" source "${source}")
  # Rewritten only when it changes, so that a configure run rebuilds nothing.
  file(CONFIGURE OUTPUT "${out_file}" CONTENT "${source}" @ONLY)
endfunction()
