// Runs Go at test time (tests/go/go_oracle.cmake says where it is): Go's own
// answers, to compare the library's with.
#ifndef QXFMT_TESTS_GO_ORACLE_H_
#define QXFMT_TESTS_GO_ORACLE_H_

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace qxfmt::testing {

// A text on which the library answers otherwise than Go on purpose, and
// why; each Go test lists its own in one table.
struct DesignDifference {
  std::string_view text;
  std::string_view why;
};

template <class Table>
bool IsDesignDifference(const Table& differences, std::string_view text) {
  for (const DesignDifference& d : differences) {
    if (d.text == text) return true;
  }
  return false;
}

inline bool HaveGo() { return std::string_view(QXFMT_GO_EXECUTABLE).size() > 0; }

// A file under tests/go/, and one in the build tree's Go work directory.
inline std::string GoSource(std::string_view name) {
  return std::string(QXFMT_GO_SOURCES) + "/" + std::string(name);
}
inline std::string GoWork(std::string_view name) {
  return std::string(QXFMT_GO_WORK) + "/" + std::string(name);
}

// Runs `go ARGS` (ARGS already quoted for the shell) in the work directory
// with its own cache, offline; returns its standard output, and false in
// `ok` when it failed.
inline std::string RunGo(const std::string& args, bool& ok, const std::string& env = "") {
  const std::string work = QXFMT_GO_WORK;
  const std::string command = "cd '" + work + "' && GOCACHE='" + work + "/cache' GOPATH='" + work +
                              "/path' GOPROXY=off GOFLAGS= GO111MODULE=auto " + env + " '" +
                              QXFMT_GO_EXECUTABLE + "' " + args;
  std::string out;
  ok = false;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ok = pclose(pipe) == 0;
  }
  return out;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "68656c6c6f" to "hello".
inline std::string FromHex(std::string_view hex) {
  std::string out;
  auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out += static_cast<char>(nibble(hex[i]) * 16 + nibble(hex[i + 1]));
  }
  return out;
}

}  // namespace qxfmt::testing

#endif  // QXFMT_TESTS_GO_ORACLE_H_
