#!/usr/bin/env python3
"""Turns the examples of README.md and docs/ into C++ sources for the docs test.

Usage: docs_check.py [--without-fmt] OUT_DIR DOC...

Writes into OUT_DIR one source per ```cpp block (a translation unit of its
own, with the block's own #include lines and nothing else but the checker's
header) and one source per document with "call | text" rows, and prints the
names of the sources it wrote, one a line. The rules of a checked example are
at the top of docs/README.md. Every generated line carries a #line directive,
so that a compile error names the document and its line. With --without-fmt
the blocks that include {fmt} or spdlog are left out.
"""

import os
import re
import sys

CHECK = re.compile(r'^(?P<code>.*?)\s*//\s*(?P<u>u?)"(?P<text>(?:[^"\\]|\\.)*)"')
NOT_CHECKED = re.compile(r"<!--\s*not checked\b.*?-->")
SETUP = re.compile(r"^<!--\s*setup:\s*(?P<code>.*?)\s*-->\s*$")
DECLARED = re.compile(r"^\s*(?:const\s+)?[A-Za-z_][\w:<>]*\s*\*?\s*(?P<name>[A-Za-z_]\w*)\s*=")
MEMBER = re.compile(r"^(Format[A-Z]\w*|Reset)\(")


def slug(path):
    return re.sub(r"[^A-Za-z0-9]", "_", path)


def literal(text):
    """A C++ string literal of `text` as the document shows it."""
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def line_directive(doc, number):
    return '#line %d "%s"\n' % (number, doc)


# --- ```cpp blocks ----------------------------------------------------------


def block_source(doc, start, lines):
    """One block as a translation unit: its #include lines, then its other
    lines in a function; a line ending in // "text" or // u"text" checks
    the statement it ends (or, alone, the statement above)."""
    includes = []
    body = []
    statement = []  # (line number, code) of a statement not ended yet
    last = None  # (line number, code of the last statement, its index in body)
    for number, line in lines:
        if line.startswith("#include"):
            includes.append(line_directive(doc, number) + line + "\n")
            continue
        match = CHECK.match(line)
        code = match.group("code") if match else re.sub(r"\s*//.*$", "", line)
        if match and not code.strip():
            if last is None:
                sys.exit("%s:%d: a text with no statement above it" % (doc, number))
            body[last[2]] = check_line(doc, last[0], last[1], match.group("text"))
            continue
        if not code.strip():
            body.append(line_directive(doc, number) + "  " + line + "\n")
            continue
        statement.append((number, code))
        if not code.rstrip().endswith((";", "{", "}")):
            continue
        first = statement[0][0]
        whole = " ".join(piece.strip() for _, piece in statement)
        statement = []
        if match:
            body.append(check_line(doc, first, whole, match.group("text")))
        else:
            body.append(line_directive(doc, first) + "  " + whole + "\n")
        last = (first, whole, len(body) - 1)
    if statement:
        sys.exit("%s:%d: a statement with no end (a missing ';'?)" % (doc, statement[0][0]))
    name = "%s_%d" % (slug(doc), start)
    return (
        "// Generated from %s:%d by tests/docs_check.py: do not edit.\n" % (doc, start)
        + "".join(includes)
        + '#line 1 "docs_check.h"\n#include "docs_check.h"\n\n'
        + "namespace {\n\nvoid Example() {\n"
        + "".join(body)
        + "}\n\n"
        + 'const bool kRegistered = qxfmt_docs::Register("%s:%d", Example);\n\n' % (doc, start)
        + "}  // namespace\n"
    ), name


def check_line(doc, number, statement, text):
    """The statement with its value checked: a declaration keeps its
    statement and checks the name it declares."""
    where = literal("%s:%d" % (doc, number))
    statement = statement.rstrip().rstrip(";").rstrip()
    declared = DECLARED.match(statement)
    if declared and not statement.lstrip().startswith(("auto [", "return")):
        name = declared.group("name")
        return (line_directive(doc, number) + "  %s;\n" % statement
                + line_directive(doc, number)
                + "  qxfmt_docs::Check(%s, %s, %s, %s);\n"
                % (where, literal(name), name, literal_checked(text)))
    return (line_directive(doc, number)
            + "  qxfmt_docs::Check(%s, %s, %s, %s);\n"
            % (where, literal(statement), statement, literal_checked(text)))


def literal_checked(text):
    # The text in the comment is written as in C++ already.
    return '"' + text + '"'


# --- "call | text" rows -----------------------------------------------------


def spans(cell):
    """The backticked pieces at the start of a cell, separated by commas;
    the first piece of prose ends them."""
    pieces = []
    rest = cell.strip()
    while rest.startswith("`"):
        end = rest.find("`", 1)
        if end < 0:
            break
        pieces.append(rest[1:end])
        after = rest[end + 1:]
        rest = after.lstrip()
        if rest.startswith(","):
            rest = rest[1:].lstrip()
        elif not (rest.startswith("`") and after[:1] == " "):
            break
    return pieces


def texts(cell):
    cell = cell.strip()
    if re.match(r"^(the )?empty( text)?\b", cell):
        return [""]
    return spans(cell)


def cells(row):
    parts = row.strip().strip("|").split("|")
    return [p.strip() for p in parts]


def row_source(doc, number, row, setup):
    columns = cells(row)
    if len(columns) < 2:
        sys.exit("%s:%d: a row with fewer than two cells" % (doc, number))
    code = spans(columns[0])
    prepare = [c for c in code if c.rstrip().endswith(";")]
    calls = [c for c in code if not c.rstrip().endswith(";")]
    shown = texts(columns[1])
    if not calls:
        sys.exit("%s:%d: no call in backticks (or mark the row <!-- not checked: why -->)"
                 % (doc, number))
    if len(shown) == 1 and len(calls) > 1:
        shown = shown * len(calls)
    if len(shown) != len(calls):
        sys.exit("%s:%d: %d calls but %d texts" % (doc, number, len(calls), len(shown)))
    where = literal("%s:%d" % (doc, number))
    out = "TEST(DocsRows, %s_%d) {\n  qxfmt_docs::RowScope scope;\n" % (slug(doc), number)
    out += "  CQXDataFormat format;\n  static_cast<void>(format);\n"
    for piece in setup + prepare:
        out += line_directive(doc, number) + "  %s\n" % piece
    for call, text in zip(calls, shown):
        expression = "format." + call if MEMBER.match(call) else call
        out += line_directive(doc, number)
        out += "  qxfmt_docs::Check(%s, %s, %s, %s);\n" % (where, literal(call), expression,
                                                       literal(text))
    return out + "}\n\n"


ROWS_PREAMBLE = """// Generated from the "call | text" rows of %s by tests/docs_check.py: do not edit.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <qxfmt/qxfmt.h>
#include <qxfmt/text.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "docs_check.h"

#if QXFMT_DOCS_WITH_FMT
#include <qxfmt/fmt.h>
#endif

namespace {

// The names a row may use as they stand: the face's, the chrono units and
// the members called on `format`.
using namespace qxfmt;
using qxfmt::clock;
using std::chrono::hours;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::nanoseconds;
using std::chrono::seconds;
using qint64 = long long;

"""


def rows_source(doc, rows):
    return (ROWS_PREAMBLE % doc
            + "".join(row_source(doc, number, row, setup) for number, row, setup in rows)
            + "}  // namespace\n")


# --- Reading the documents --------------------------------------------------


def read(doc, root):
    with open(os.path.join(root, doc), encoding="utf-8") as f:
        lines = f.read().split("\n")
    blocks = []  # (start line, [(number, line)])
    rows = []  # (number, row, setup)
    block = None
    in_table = False
    setup = []
    skip_next_block = False
    for index, line in enumerate(lines):
        number = index + 1
        if block is not None:
            if line.startswith("```"):
                blocks.append(block)
                block = None
            else:
                block[1].append((number, line))
            continue
        if line.startswith("```cpp"):
            block = ("skip" if skip_next_block else number, [])
            skip_next_block = False
            continue
        if NOT_CHECKED.fullmatch(line.strip()):
            skip_next_block = True
            continue
        found = SETUP.match(line)
        if found:
            setup.append(found.group("code"))
            continue
        if re.match(r"^\|\s*call\s*\|\s*text\s*\|", line):
            in_table = True
            # "With `statement;` ...:" just above the table sets up its rows.
            above = index - 1
            while above >= 0 and not lines[above].strip():
                above -= 1
            if above >= 0 and lines[above].startswith("With "):
                setup += [c for c in re.findall(r"`([^`]*)`", lines[above])
                          if c.rstrip().endswith(";")]
            continue
        if in_table:
            if not line.startswith("|"):
                in_table = False
                setup = []
                continue
            if re.match(r"^\|[-:| ]+\|\s*$", line) or NOT_CHECKED.search(line):
                continue
            rows.append((number, line, list(setup)))
            continue
        if line.strip():
            setup = []
    return [b for b in blocks if b[0] != "skip"], rows


def main():
    args = sys.argv[1:]
    without_fmt = args[0] == "--without-fmt"
    if without_fmt:
        args = args[1:]
    out_dir = args[0]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    os.makedirs(out_dir, exist_ok=True)
    written = []
    for path in args[1:]:
        doc = os.path.relpath(os.path.abspath(path), root)
        blocks, rows = read(doc, root)
        for start, lines in blocks:
            if without_fmt and any(re.search(r"fmt/|spdlog", l) for _, l in lines):
                continue
            source, name = block_source(doc, start, lines)
            written.append(write(out_dir, "docs_block_%s.cpp" % name, source))
        if rows:
            written.append(write(out_dir, "docs_rows_%s.cpp" % slug(doc), rows_source(doc, rows)))
    print("\n".join(written))


def write(out_dir, name, text):
    """Rewrites a source only when it changed, so a configure run rebuilds
    nothing it need not."""
    path = os.path.join(out_dir, name)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return path
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


if __name__ == "__main__":
    main()
