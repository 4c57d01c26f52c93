// The built program on a pseudo-terminal, driven as a user at a keyboard
// would drive it: bytes typed go to the terminal's input, and what the
// program writes is collected until a text shows up or time runs out.
#ifndef TARNWICK_TESTS_TERMINAL_SESSION_H_
#define TARNWICK_TESTS_TERMINAL_SESSION_H_

#include <sys/types.h>
#include <termios.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace tarnwick::test {

class TerminalSession {
 public:
  // Starts `binary` in folder `dir` as the foreground job of a new session
  // whose controlling terminal is a new pseudo-terminal (its leader waits
  // for the program and ends with the program's status).
  TerminalSession(const std::string& binary, const std::filesystem::path& dir);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // The terminal's settings as the program found them.
  const struct termios& settings_at_start() const { return at_start_; }
  // The terminal's settings now (read through the terminal's own side).
  bool settings_now(struct termios* out) const;

  void type(std::string_view keys);
  // Collects output until `text` has appeared after the mark, or
  // `seconds` pass; true when it appeared.
  bool wait_for(std::string_view text, double seconds = 5);
  // Output since the last `mark()`.
  std::string since_mark() const { return output_.substr(mark_); }
  void mark() { mark_ = output_.size(); }
  const std::string& output() const { return output_; }

  // Continues the program after a stop, as the shell's "fg" does; true
  // when the signal was sent.
  bool continue_program();

  // Closes the terminal's far side, as closing a terminal window does.
  void hang_up();
  // Waits up to `seconds` for the program to end; true when it did, with
  // its wait status in `*status`.
  bool wait_for_exit(double seconds, int* status);

 private:
  // Reads what is there, waiting at most `seconds` for the first byte.
  void collect(double seconds);

  int master_ = -1;
  int slave_ = -1;
  pid_t child_ = -1;
  bool reaped_ = false;
  struct termios at_start_ {};
  std::string output_;
  size_t mark_ = 0;
};

// True when the settings a program could change (modes and control
// characters) are equal.
bool same_settings(const struct termios& a, const struct termios& b);

}  // namespace tarnwick::test

#endif  // TARNWICK_TESTS_TERMINAL_SESSION_H_
