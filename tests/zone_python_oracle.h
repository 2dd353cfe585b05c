// Python's zoneinfo (an independent reader of zone files) as an oracle:
// runs a short script under /usr/bin/python3 and gives its output lines.
#ifndef QXFMT_TESTS_ZONE_PYTHON_ORACLE_H_
#define QXFMT_TESTS_ZONE_PYTHON_ORACLE_H_

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace qxfmt::testing {

inline bool HasPython() { return access("/usr/bin/python3", X_OK) == 0; }

// The lines `script` prints when given `input` (a file it finds as
// sys.argv[1]); empty when Python is missing or the script fails.
inline std::vector<std::string> RunPython(const std::string& script, const std::string& input) {
  char path[] = "/tmp/qxfmt_zoneinfo_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  close(fd);
  std::ofstream(path) << input;
  char script_path[] = "/tmp/qxfmt_zoneinfo_py_XXXXXX";
  const int script_fd = mkstemp(script_path);
  if (script_fd < 0) {
    std::remove(path);
    return {};
  }
  close(script_fd);
  std::ofstream(script_path) << script;
  const std::string command = std::string("/usr/bin/python3 ") + script_path + " " + path;
  std::vector<std::string> lines;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
      std::string s(line);
      if (!s.empty() && s.back() == '\n') s.pop_back();
      lines.push_back(s);
    }
    if (pclose(pipe) != 0) lines.clear();
  }
  std::remove(path);
  std::remove(script_path);
  return lines;
}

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
