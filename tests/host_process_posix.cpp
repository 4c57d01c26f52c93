// The test's own process and the programs it starts, on a POSIX host. The
// built program is started through the shell, with standard input and
// output redirected to files beside `dir`.
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>

#include "test_support.h"

namespace tarnwick::test {
namespace {

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

int run_binary(const std::string& program, const fs::path& dir, const std::string& input,
               const std::string& args, std::string* output) {
  fs::path in = dir.parent_path() / "input.txt";
  fs::path out = dir.parent_path() / "output.txt";
  write_file(in, input);
  std::string command = "cd " + quoted(dir.string()) + " && " + quoted(program) + " " + args +
                        " < " + quoted(in.string()) + " > " + quoted(out.string());
  int status = std::system(command.c_str());
  *output = read_file(out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long peak_memory_kib() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
#ifdef __APPLE__
  return usage.ru_maxrss / 1024;  // bytes there, KiB elsewhere
#else
  return usage.ru_maxrss;
#endif
}

}  // namespace tarnwick::test
