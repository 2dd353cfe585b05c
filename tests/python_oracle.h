// Python under /usr/bin/python3 (Debian's, with its modules) as an oracle:
// runs a short script and gives the lines it prints.
#ifndef QXFMT_TESTS_PYTHON_ORACLE_H_
#define QXFMT_TESTS_PYTHON_ORACLE_H_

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
  char path[] = "/tmp/qxfmt_python_in_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  close(fd);
  std::ofstream(path) << input;
  char script_path[] = "/tmp/qxfmt_python_py_XXXXXX";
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

}  // namespace qxfmt::testing

#endif  // QXFMT_TESTS_PYTHON_ORACLE_H_
