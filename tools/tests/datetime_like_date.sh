#!/bin/sh
# qxfmt date, time and datetime, without --zone, against GNU date -f (whose
# texts come from localtime_r) on the same instants, in every date style
# and resolution, under TZ values of every form: zone names, a path, ":NAME",
# rule strings, a value that is no zone, the empty value and TZ unset.
#   datetime_like_date.sh  (qxfmt first in PATH; QXFMT_TEST_QUICK shrinks it)
set -eu
count=20000
[ -n "${QXFMT_TEST_QUICK:-}" ] && count=1000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Instants across the members' range (1970-12-31 16:00:00 to 2999-12-31
# 16:00:00 UTC), its two ends, and every hour around the 2020 changes of
# the northern and southern zones, with milliseconds.
awk -v n="$count" 'BEGIN {
  srand(19)
  print "31507200000"; print "32503651200999"
  # %.0f, as %d may stop at 2^31 in mawk.
  for (t = 1583020800; t < 1604188800; t += 3600) printf "%.0f%03d\n", t, t % 1000
  for (i = 0; i < n; i++) printf "%.0f%03d\n", 31507200 + int(rand() * 32472144000), int(rand() * 1000)
}' >"$work/ms"
awk '{ printf "@%s.%s\n", substr($0, 1, length($0) - 3), substr($0, length($0) - 2) }' "$work/ms" >"$work/date_in"
sed 's/...$//' "$work/ms" >"$work/s"

fail=0
check() {  # name, qxfmt output file, date format
  LC_ALL=C date -f "$work/date_in" "+$3" | sed 's/^May\./May/' >"$work/expected"
  if ! cmp -s "$work/expected" "$2"; then
    echo "TZ='${TZ-(unset)}' $1 differs from date -f '+$3':"
    diff "$work/expected" "$2" | head -5
    fail=1
  fi
}

run() {
  qxfmt datetime <"$work/s" >"$work/got"
  check "datetime" "$work/got" "%Y/%m/%d %H:%M:%S"
  qxfmt datetime --resolution ms <"$work/ms" >"$work/got"
  check "datetime --resolution ms" "$work/got" "%Y/%m/%d %H:%M:%S.%3N"
  qxfmt datetime --style mdy <"$work/s" >"$work/got"
  check "datetime --style mdy" "$work/got" "%m/%d/%Y %H:%M:%S"
  qxfmt datetime --style ydm <"$work/s" >"$work/got"
  check "datetime --style ydm" "$work/got" "%Y/%d/%m %H:%M:%S"
  qxfmt date --style dmy <"$work/s" >"$work/got"
  check "date --style dmy" "$work/got" "%d/%m/%Y"
  qxfmt date --style month <"$work/s" >"$work/got"
  check "date --style month" "$work/got" "%b. %-d, %Y"
  qxfmt time --resolution ms <"$work/ms" >"$work/got"
  check "time --resolution ms" "$work/got" "%H:%M:%S.%3N"
}

for zone in UTC Europe/Berlin America/New_York Australia/Lord_Howe Asia/Kolkata \
  Pacific/Chatham America/Sao_Paulo Africa/Casablanca Europe/Dublin \
  :Europe/Paris /usr/share/zoneinfo/Asia/Tehran \
  'EST5EDT,M3.2.0,M11.1.0' '<+08>-8' 'IST-2IDT,M3.4.4/26,M10.5.0' ABC5DEF garbage ''; do
  TZ=$zone
  export TZ
  run
done
unset TZ
run
exit $fail
