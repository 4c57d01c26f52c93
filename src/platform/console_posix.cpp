// The standard console on a POSIX terminal or pipe.
//
// A key is read by switching the terminal to non-canonical, unechoed mode
// for exactly one byte. Whatever ends the program while the terminal is in
// that mode (Ctrl-C, a kill, a hang-up) puts the terminal's own settings
// back first; Ctrl-C, SIGTERM and SIGQUIT then end the program as the
// signal does. A hang-up counts as the end of input, so the program leaves
// through its ordinary exit path. An input in non-blocking mode is waited
// for, as a blocking one would be.
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/console.h"

namespace tarnwick {
namespace {

struct termios saved_terminal;
volatile sig_atomic_t terminal_changed = 0;
volatile sig_atomic_t hung_up = 0;

void restore_terminal() {
  if (terminal_changed) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
    terminal_changed = 0;
  }
}

void on_fatal_signal(int signal_number) {
  restore_terminal();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void on_hang_up(int) {
  restore_terminal();
  hung_up = 1;
}

// Waits until standard input has something to read (or has ended); for
// an input in non-blocking mode, whose reads say "not yet" at once.
void wait_for_input() {
  struct pollfd wanted {};
  wanted.fd = STDIN_FILENO;
  wanted.events = POLLIN;
  while (!hung_up && poll(&wanted, 1, -1) < 0 && errno == EINTR) {
  }
}

bool not_yet(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

void install_handlers() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = on_fatal_signal;
  for (int sig : {SIGINT, SIGTERM, SIGQUIT}) sigaction(sig, &action, nullptr);
  action.sa_handler = on_hang_up;  // no SA_RESTART: a waiting read returns
  sigaction(SIGHUP, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

class StandardConsoleIo : public ConsoleIo {
 public:
  StandardConsoleIo()
      : input_terminal_(isatty(STDIN_FILENO) == 1),
        output_terminal_(isatty(STDOUT_FILENO) == 1) {
    install_handlers();
  }

  long read_input(char* buffer, size_t size) override {
    for (;;) {
      if (hung_up) return 0;
      ssize_t got = ::read(STDIN_FILENO, buffer, size);
      if (got >= 0) return static_cast<long>(got);
      if (not_yet(errno)) {
        wait_for_input();
        continue;
      }
      if (errno != EINTR) return 0;
    }
  }

  void write_output(const char* data, size_t size) override {
    while (size > 0 && !hung_up) {
      ssize_t put = ::write(STDOUT_FILENO, data, size);
      if (put < 0) {
        if (errno == EINTR) continue;
        return;  // nobody is reading any more; nothing to do about it
      }
      data += put;
      size -= static_cast<size_t>(put);
    }
  }

  bool input_is_terminal() const override { return input_terminal_; }
  bool output_is_terminal() const override { return output_terminal_; }

  int read_terminal_key() override {
    if (hung_up) return -1;
    struct termios raw;
    if (tcgetattr(STDIN_FILENO, &saved_terminal) != 0) return -1;
    raw = saved_terminal;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    terminal_changed = 1;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) {
      terminal_changed = 0;
      return -1;
    }
    unsigned char key = 0;
    int result = -1;
    for (;;) {
      if (hung_up) break;
      ssize_t got = ::read(STDIN_FILENO, &key, 1);
      if (got == 1) result = key;
      if (got < 0 && not_yet(errno)) {
        wait_for_input();
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      break;
    }
    restore_terminal();
    return result;
  }

 private:
  bool input_terminal_;
  bool output_terminal_;
};

}  // namespace

ConsoleIo& standard_console_io() {
  static StandardConsoleIo io;
  return io;
}

}  // namespace tarnwick
