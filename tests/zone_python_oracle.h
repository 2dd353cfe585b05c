// Python's zoneinfo (an independent reader of zone files) as an oracle.
#ifndef QXFMT_TESTS_ZONE_PYTHON_ORACLE_H_
#define QXFMT_TESTS_ZONE_PYTHON_ORACLE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "python_oracle.h"

namespace qxfmt::testing {

// zoneinfo's "offset dst abbreviation" at each instant in the zone file at
// `file`, one line per instant.
inline std::vector<std::string> ZoneinfoOffsets(const std::string& file,
                                                const std::vector<std::int64_t>& instants) {
  std::string input = file + "\n";
  for (std::int64_t t : instants) input += std::to_string(t) + "\n";
  return RunPython(
      "import sys, datetime, zoneinfo\n"
      "lines = open(sys.argv[1]).read().split()\n"
      "z = zoneinfo.ZoneInfo.from_file(open(lines[0], 'rb'))\n"
      "for t in lines[1:]:\n"
      "    d = datetime.datetime.fromtimestamp(int(t), tz=z)\n"
      "    print(int(d.utcoffset().total_seconds()), int(bool(d.dst())), d.tzname())\n",
      input);
}

}  // namespace qxfmt::testing

#endif  // QXFMT_TESTS_ZONE_PYTHON_ORACLE_H_
