#!/usr/bin/env bash
# Runs the qxfmt examples written in Markdown files and checks what they
# print, so the documents stay true:
#   doc_examples.sh TOOL_DIR FILE...
# Two forms are examples: in a ```sh block (indented or not), a line
# "$ COMMAND" followed by the lines it prints (standard output; up to the
# next "$ " or the block's end); and in prose or tables, "`COMMAND` gives `TEXT`" (also "prints",
# "shows"), where COMMAND starts with a qxfmt command's name. Commands run
# under bash from the current folder with TZ=UTC and qxfmt first in PATH.
set -uo pipefail
tool_dir=$1
shift
export PATH="$tool_dir:$PATH" TZ=UTC LC_ALL=C

commands="number percent binary bytes bits byterate bitrate date time datetime duration timerange"
commands+=" ip mac ipv6 mask prefix check batch"

# Records "where US command US expected RS".
extract() {
  awk -v commands="$commands" '
    BEGIN { n = split(commands, list, " "); for (i = 1; i <= n; i++) known[list[i]] = 1 }
    function flush() {
      if (cmd != "") printf "%s:%d\037%s\037%s\036", FILENAME, at, cmd, out
      cmd = ""; out = ""; lines = 0
    }
    # Blocks may be indented (inside a list item): the indent is not output.
    /^ *```/ {
      if (block) { flush(); block = 0 }
      else if ($0 ~ /^ *```(sh|console)$/) { block = 1; indent = index($0, "`") - 1 }
      next
    }
    block { line = substr($0, 1, indent) ~ /^ *$/ ? substr($0, indent + 1) : $0 }
    block && line ~ /^\$ / { flush(); cmd = substr(line, 3); at = FNR; next }
    block && cmd != "" { out = lines++ ? out "\n" line : line; next }
    block { next }
    {
      rest = $0
      while (match(rest, /`[^`]+` (gives|prints|shows) `[^`]*`/)) {
        example = substr(rest, RSTART, RLENGTH)
        rest = substr(rest, RSTART + RLENGTH)
        split(example, part, "`")
        split(part[2], words, " ")
        if (words[1] == "qxfmt") c = part[2]
        else if (words[1] in known) c = "qxfmt " part[2]
        else continue
        printf "%s:%d\037%s\037%s\036", FILENAME, FNR, c, part[4]
      }
    }
    END { flush() }
  ' "$@"
}

checked=0
failed=0
while IFS=$'\037' read -r -d $'\036' where command expected; do
  # An example in a named zone needs the system's zone file: CI installs
  # the database; elsewhere the example is skipped, saying why.
  if [[ $command =~ --zone[=\ ]([A-Za-z_/+-]+) ]] &&
    [[ ! -e /usr/share/zoneinfo/${BASH_REMATCH[1]} ]] && [[ ${CI:-} != true ]]; then
    echo "$where: skipped: no zone file /usr/share/zoneinfo/${BASH_REMATCH[1]}"
    continue
  fi
  got=$(bash -c "$command" 2>/dev/null)
  checked=$((checked + 1))
  if [[ $got != "$expected" ]]; then
    failed=$((failed + 1))
    printf '%s: $ %s\n--- documented\n%s\n--- printed\n%s\n---\n' "$where" "$command" "$expected" "$got"
  fi
done < <(extract "$@")

echo "$checked examples checked, $failed differ"
# A parser that finds nothing would pass quietly: the documents hold dozens.
if ((checked < 20)); then
  echo "too few examples found in $*" >&2
  exit 1
fi
((failed == 0))
