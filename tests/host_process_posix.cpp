// The test's own process and the programs it starts, on a POSIX host. The
// built program is started through the shell, with standard input and
// output redirected to files in a scratch folder of the call's own (not
// beside `dir`, where tests run side by side could share them).
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "test_support.h"

namespace tarnwick::test {
namespace {

using Clock = std::chrono::steady_clock;

// Inside single quotes the shell expands nothing, so only a single quote needs care: it closes the
// text, adds an escaped quote and opens it again. Thus a'b becomes 'a'\''b'.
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
  // `args` goes in unquoted, so the shell splits and expands it. If `cd` fails, the program is not
  // run.
  std::string command = "cd " + quoted(dir.string()) + " && " + quoted(program) + " " + args +
                        " < " + quoted(in.string()) + " > " + quoted(out.string());
  int status = std::system(command.c_str());
  *output = read_file(out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// True only if the signal ended the program; one that finishes before `delay` gives false. Polling
// without sleeping keeps the kill close to the wanted moment.
bool run_binary_killed_after(const std::string& program, const fs::path& dir,
                             const std::string& input, std::chrono::microseconds delay,
                             double* seconds) {
  TempDir redirects;
  fs::path input_file = redirects.path() / "input.txt";
  write_file(input_file, input);
  // Taken before the fork, so both `delay` and `seconds` include starting the program.
  Clock::time_point started = Clock::now();
  pid_t child = fork();
  if (child == 0) {
    // Opened before the change of folder, so a relative path would still be found. The child
    // leaves by `_exit`, which skips the parent's exit handlers and unflushed buffers.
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
      // The program may have ended by itself just before the signal; the status tells which came
      // first.
      killed = WIFSIGNALED(status);
      break;
    }
  }
  if (seconds != nullptr) *seconds = std::chrono::duration<double>(Clock::now() - started).count();
  return killed;
}

// `ended` means the child has been reaped: its pid may then be reused, so it must not be waited
// for or signalled again.
struct RunningBinary::Process {
  pid_t pid = -1;
  int input = -1;  // the pipe's end that feeds its standard input
  int status = -1;
  bool ended = false;
};

RunningBinary::RunningBinary(const std::string& program, const fs::path& dir)
    : process_(std::make_unique<Process>()),
      output_file_(scratch_.path() / "output.txt") {
  signal(SIGPIPE, SIG_IGN);  // a program that ended just stops reading
  int feed[2];
  if (pipe(feed) != 0) return;
  // If the child kept the writing end too, it would never see the end of its own input.
  fcntl(feed[1], F_SETFD, FD_CLOEXEC);
  pid_t child = fork();
  if (child == 0) {
    int out = open(output_file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    dup2(feed[0], STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // With no reader left here, writing after the program's end fails instead of filling the pipe
  // and blocking.
  close(feed[0]);
  if (child < 0) {
    close(feed[1]);
    return;
  }
  process_->pid = child;
  process_->input = feed[1];
}

RunningBinary::~RunningBinary() {
  if (process_->pid > 0 && !process_->ended) kill();
  if (process_->input >= 0) close(process_->input);
}

bool RunningBinary::started() const { return process_->pid > 0; }

// A pipe may take only part of the text, so the rest is sent again; a full pipe blocks until the
// program reads.
void RunningBinary::send(std::string_view input) {
  while (!input.empty() && process_->input >= 0) {
    ssize_t put = write(process_->input, input.data(), input.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    input.remove_prefix(static_cast<size_t>(put));
  }
}

// Noticing the end also reaps the child, so the status is kept for `finish`.
bool RunningBinary::running() {
  if (process_->pid <= 0 || process_->ended) return false;
  int status = 0;
  if (waitpid(process_->pid, &status, WNOHANG) != process_->pid) return true;
  process_->ended = true;
  process_->status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return false;
}

// Closing the pipe first gives the program its end of input; waiting before that could hang both
// sides. Returns -1 if it never started or was killed.
int RunningBinary::finish() {
  if (process_->input >= 0) {
    close(process_->input);
    process_->input = -1;
  }
  if (process_->pid > 0 && !process_->ended) {
    int status = 0;
    waitpid(process_->pid, &status, 0);
    process_->ended = true;
    process_->status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return process_->status;
}

void RunningBinary::kill() {
  if (process_->pid <= 0 || process_->ended) return;
  ::kill(process_->pid, SIGKILL);
  int status = 0;
  waitpid(process_->pid, &status, 0);
  process_->ended = true;
  process_->status = -1;
}

// The highest use over the process's whole life, so it never falls between calls; child processes
// are not counted.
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
