# Turns the usage examples of README.md and docs/README.md into a test, so
# that every text they promise stays true. Each ```cpp block that builds a
# formatter (a line "CQXDataFormat format;") is a whole example; other
# blocks are fragments and are left alone. In such a block, a line
#   format.FormatByte(1536, 2);            // u"1.50 KB"
#   const char16_t* size = format.X(...);  // u"1.50 KB"
# becomes a check that the call (or the variable) gives that text; a comment
# line holding only // u"..." checks the statement above it. Every other
# line is kept as code, so the block must compile as it stands. The texts
# assume TZ=UTC0 and the C locale, as the examples say.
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
    foreach(line IN LISTS lines)
      if(NOT in_block)
        if(line MATCHES "^```cpp")
          set(in_block TRUE)
          set(body "")
          set(last "")
        endif()
        continue()
      endif()
      if(line MATCHES "^```")
        set(in_block FALSE)
        if(NOT body MATCHES "(^|\n) *CQXDataFormat format@SEMI@")
          continue()
        endif()
        math(EXPR block_count "${block_count} + 1")
        file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}" "${doc}")
        string(APPEND tests
          "// ${name}, example ${block_count}\n"
          "TEST(DocsExamples, Block${block_count}) {\n"
          "  qxfmt::testing::ScopedZone zone(\"UTC0\")@SEMI@\n"
          "${body}}\n\n")
        continue()
      endif()
      if(line MATCHES "^#include")
        continue()
      endif()
      if(line MATCHES "^ *// u\"([^\"]*)\"")
        # The text of the statement above.
        string(REPLACE "\"" "\\\"" shown "${last}")
        string(APPEND body "  EXPECT_EQ(Utf8(${last}), \"${CMAKE_MATCH_1}\") << \"${shown}\"@SEMI@\n")
        continue()
      endif()
      if(line MATCHES "^(.*)@SEMI@ *// u\"([^\"]*)\"")
        set(statement "${CMAKE_MATCH_1}")
        set(expected "${CMAKE_MATCH_2}")
        if(statement MATCHES "^ *[A-Za-z_:0-9 ]+ *\\* *([A-Za-z_0-9]+) *= *(.*)$")
          string(APPEND body "  ${statement}@SEMI@\n")
          set(checked "${CMAKE_MATCH_1}")
        else()
          string(STRIP "${statement}" checked)
        endif()
        string(REPLACE "\"" "\\\"" shown "${checked}")
        string(APPEND body "  EXPECT_EQ(Utf8(${checked}), \"${expected}\") << \"${shown}\"@SEMI@\n")
        set(last "${checked}")
        continue()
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
    "#include <qxfmt/qxfmt.h>\n\n"
    "#include \"test_support.h\"\n"
    "#include \"time_zone.h\"\n\n"
    "namespace {\n\n"
    "using qxfmt::testing::Utf8@SEMI@\n\n"
    "${tests}"
    "}  // namespace\n")
  string(REPLACE "@SEMI@" ";" source "${source}")
  # Rewritten only when it changes, so that a configure run rebuilds nothing.
  file(CONFIGURE OUTPUT "${out_file}" CONTENT "${source}" @ONLY)
endfunction()
