#include "terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#ifdef __APPLE__
#include <util.h>  // openpty, where macOS keeps it
#else
#include <pty.h>
#endif
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace tarnwick::test {
namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

bool same_settings(const struct termios& a, const struct termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
         a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

TerminalSession::TerminalSession(const std::string& binary,
                                 const std::filesystem::path& dir) {
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
  tcgetattr(slave_, &at_start_);
  child_ = fork();
  if (child_ == 0) {
    // The session's leader stands for the user's shell: the program runs
    // as its job, in a process group of its own in the foreground, so that
    // Ctrl-Z stops it as it stops a job (a stop is ignored in a group
    // without a parent in the session). The leader waits for it and ends
    // as it ended; it outlives a hang-up, which ends the program.
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    close(master_);
    signal(SIGHUP, SIG_IGN);
    pid_t program = fork();
    if (program == 0) {
      signal(SIGHUP, SIG_DFL);
      setpgid(0, 0);
      signal(SIGTTOU, SIG_IGN);
      tcsetpgrp(slave_, getpid());
      signal(SIGTTOU, SIG_DFL);
      dup2(slave_, STDIN_FILENO);
      dup2(slave_, STDOUT_FILENO);
      dup2(slave_, STDERR_FILENO);
      if (slave_ > STDERR_FILENO) close(slave_);
      if (chdir(dir.c_str()) != 0) _exit(126);
      execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
      signal(WTERMSIG(status), SIG_DFL);
      raise(WTERMSIG(status));
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
  }
}

bool TerminalSession::continue_program() {
  if (master_ < 0) return false;
  pid_t program_group = tcgetpgrp(master_);
  return program_group > 0 && kill(-program_group, SIGCONT) == 0;
}

TerminalSession::~TerminalSession() {
  if (child_ > 0 && !reaped_) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

bool TerminalSession::settings_now(struct termios* out) const {
  return slave_ >= 0 && tcgetattr(slave_, out) == 0;
}

void TerminalSession::type(std::string_view keys) {
  while (!keys.empty() && master_ >= 0) {
    ssize_t put = write(master_, keys.data(), keys.size());
    if (put <= 0) return;
    keys.remove_prefix(static_cast<size_t>(put));
  }
}

void TerminalSession::collect(double seconds) {
  if (master_ < 0) return;
  struct pollfd wait_for_output {master_, POLLIN, 0};
  int timeout_ms = static_cast<int>(seconds * 1000);
  while (poll(&wait_for_output, 1, timeout_ms) > 0) {
    char buffer[4096];
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return;
    output_.append(buffer, static_cast<size_t>(got));
    timeout_ms = 0;
  }
}

bool TerminalSession::wait_for(std::string_view text, double seconds) {
  Clock::time_point start = Clock::now();
  for (;;) {
    if (output_.find(text, mark_) != std::string::npos) return true;
    double left = seconds - seconds_since(start);
    if (left <= 0) return false;
    collect(left < 0.05 ? left : 0.05);
  }
}

void TerminalSession::hang_up() {
  if (master_ >= 0) close(master_);
  master_ = -1;
  // The far side is gone; the parent's own hold on the near side would
  // keep the terminal alive, so let go of it too.
  if (slave_ >= 0) close(slave_);
  slave_ = -1;
}

bool TerminalSession::wait_for_exit(double seconds, int* status) {
  Clock::time_point start = Clock::now();
  while (!reaped_) {
    collect(0);
    pid_t done = waitpid(child_, status, WNOHANG);
    if (done == child_) {
      reaped_ = true;
      break;
    }
    if (seconds_since(start) > seconds) return false;
    usleep(10000);
  }
  return true;
}

}  // namespace tarnwick::test
