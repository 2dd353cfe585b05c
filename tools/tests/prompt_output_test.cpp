// Runs qxfmt with a pipe on each side and feeds it one line at a time, as
// `tail -f log | qxfmt bytes --field 3 | grep x` does: each line's text
// must come out before the next line is written, though standard output is
// a pipe, not a terminal.
//   prompt_output_test QXFMT
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Reads from `fd` until `expected` has arrived, or fails after 5 seconds.
bool Await(int fd, const std::string& expected, std::string& got) {
  got.clear();
  while (got.size() < expected.size()) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) return false;
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got == expected;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prompt_output_test QXFMT\n");
    return 2;
  }
  int to_tool[2], from_tool[2];
  if (pipe(to_tool) != 0 || pipe(from_tool) != 0) return 2;
  const pid_t child = fork();
  if (child == 0) {
    dup2(to_tool[0], STDIN_FILENO);
    dup2(from_tool[1], STDOUT_FILENO);
    close(to_tool[1]);
    close(from_tool[0]);
    execl(argv[1], argv[1], "bytes", "--field", "3", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(to_tool[0]);
  close(from_tool[1]);

  const char* const lines[][2] = {{"eth0 rx 1536 ok\n", "eth0 rx 1.50 KB ok\n"},
                                  {"eth1 tx 1234567890 ok\n", "eth1 tx 1.15 GB ok\n"},
                                  {"eth0 rx 12x bad\n", "eth0 rx 12x bad\n"},
                                  {"eth2 rx 0 ok\n", "eth2 rx 0.00 B ok\n"}};
  int failures = 0;
  for (const auto& [in, out] : lines) {
    if (write(to_tool[1], in, std::strlen(in)) != static_cast<ssize_t>(std::strlen(in))) return 2;
    std::string got;
    if (!Await(from_tool[0], out, got)) {
      std::fprintf(stderr, "after writing '%.*s', qxfmt showed '%s', expected '%.*s' at once\n",
                   static_cast<int>(std::strlen(in) - 1), in, got.c_str(),
                   static_cast<int>(std::strlen(out) - 1), out);
      ++failures;
      break;
    }
  }
  close(to_tool[1]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 1) {  // 1: the bad value
    std::fprintf(stderr, "qxfmt ended with status %d, expected 1\n", status);
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
