// The standard console on a POSIX terminal or pipe.
//
// A key is read by switching the terminal to non-canonical, unechoed mode
// for exactly one key press (the bytes of an escape sequence arrive
// together, so the rest of one is waited for only briefly). Whatever ends
// the program while the terminal is in that mode (Ctrl-C, a kill, a
// hang-up) puts the terminal's own settings back first; Ctrl-C, SIGTERM and
// SIGQUIT then end the program as the signal does. A hang-up counts as the
// end of input, so the program leaves through its ordinary exit path. A
// stop (Ctrl-Z) puts the terminal's settings back before the program
// stops; on continue the key mode is set again if a key was being read,
// and the read in progress says so (kContinued), so that the screen is
// drawn again, still in key mode. An input in non-blocking mode is waited for, as a blocking
// one would be.
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/console.h"

namespace tarnwick {
namespace {

struct termios saved_terminal;
struct termios key_mode;
volatile sig_atomic_t terminal_changed = 0;
volatile sig_atomic_t hung_up = 0;
volatile sig_atomic_t continued = 0;

// How long the rest of an escape sequence may take to follow its Escape.
constexpr int kSequenceWaitMs = 100;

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

void on_stop(int);

void install_stop_handler() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = on_stop;  // no SA_RESTART: a waiting read returns
  sigaction(SIGTSTP, &action, nullptr);
}

// Stops as the default action would, with the terminal as it was found;
// runs on once continued.
void on_stop(int) {
  int saved_errno = errno;
  bool in_key_mode = terminal_changed;
  restore_terminal();
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // stopped here until continued
  install_stop_handler();
  if (in_key_mode && tcsetattr(STDIN_FILENO, TCSANOW, &key_mode) == 0) terminal_changed = 1;
  continued = 1;
  errno = saved_errno;
}

// True once after the program was stopped and continued.
bool take_continued() {
  if (!continued) return false;
  continued = 0;
  return true;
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
  install_stop_handler();
  signal(SIGPIPE, SIG_IGN);
}

// The bytes of one key press, read in key mode.
class TerminalKeyBytes : public KeyBytes {
 public:
  int next() override {
    for (;;) {
      if (hung_up) return -1;
      if (take_continued()) return kContinued;
      unsigned char byte = 0;
      ssize_t got = ::read(STDIN_FILENO, &byte, 1);
      if (got == 1) return byte;
      if (got < 0 && not_yet(errno)) {
        wait_for_input();
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      return -1;
    }
  }

  int next_soon() override {
    struct pollfd wanted {};
    wanted.fd = STDIN_FILENO;
    wanted.events = POLLIN;
    if (hung_up || poll(&wanted, 1, kSequenceWaitMs) != 1) return -1;
    unsigned char byte = 0;
    return ::read(STDIN_FILENO, &byte, 1) == 1 ? byte : -1;
  }
};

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
      if (take_continued()) return kContinued;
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

  void enter_key_mode() override { set_key_mode(); }
  void leave_key_mode() override { restore_terminal(); }

  // Key mode stays after the key press, for the next one of the same read
  // (after a continue the stop handler has set it again).
  int read_terminal_key() override {
    if (hung_up) return -1;
    if (take_continued()) return kContinued;
    if (!set_key_mode()) return -1;
    TerminalKeyBytes bytes;
    return read_key_press(bytes);
  }

 private:
  // Key mode from now until the key is read (it may be set already, by
  // enter_key_mode or on a continue); false when the terminal refused it.
  static bool set_key_mode() {
    if (terminal_changed) return true;
    if (tcgetattr(STDIN_FILENO, &saved_terminal) != 0) return false;
    key_mode = saved_terminal;
    key_mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    key_mode.c_cc[VMIN] = 1;
    key_mode.c_cc[VTIME] = 0;
    terminal_changed = 1;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &key_mode) != 0) {
      terminal_changed = 0;
      return false;
    }
    return true;
  }

  bool input_terminal_;
  bool output_terminal_;
};

}  // namespace

ConsoleIo& standard_console_io() {
  static StandardConsoleIo io;
  return io;
}

}  // namespace tarnwick
