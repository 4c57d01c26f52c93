// The test's own process and the programs it starts, on a POSIX host. The
// built program is started through the shell, with standard input and
// output redirected to files in a scratch folder of the call's own (not
// beside `dir`, where tests run side by side could share them).
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "test_support.h"

namespace tarnwick::test {
namespace {

using Clock = std::chrono::steady_clock;

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

int run_binary(const std::string& program, const fs::path& dir, const std::string& input,
               const std::string& args, std::string* output) {
  TempDir redirects;
  fs::path in = redirects.path() / "input.txt";
  fs::path out = redirects.path() / "output.txt";
  write_file(in, input);
  std::string command = "cd " + quoted(dir.string()) + " && " + quoted(program) + " " + args +
                        " < " + quoted(in.string()) + " > " + quoted(out.string());
  int status = std::system(command.c_str());
  *output = read_file(out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool run_binary_killed_after(const std::string& program, const fs::path& dir,
                             const std::string& input, std::chrono::microseconds delay,
                             double* seconds) {
  TempDir redirects;
  fs::path input_file = redirects.path() / "input.txt";
  write_file(input_file, input);
  Clock::time_point started = Clock::now();
  pid_t child = fork();
  if (child == 0) {
    int in = open(input_file.c_str(), O_RDONLY);
    int out = open("/dev/null", O_WRONLY);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  bool killed = false;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (Clock::now() - started >= delay) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      killed = WIFSIGNALED(status);
      break;
    }
  }
  if (seconds != nullptr) *seconds = std::chrono::duration<double>(Clock::now() - started).count();
  return killed;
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
