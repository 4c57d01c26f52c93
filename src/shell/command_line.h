// What the command line asks for. With no arguments the program runs its
// menus; `--help` and `--version` print and end with status 0, and
// `--status` reports on the FS5 root, all three wherever they are run and
// touching nothing, as does `--history [N]`, which shows the last N lines
// of the history (all of them without N). `--add` and the arguments after
// it are its own (add_command.h). Anything else (an unknown option, an
// operand, two options) is refused with a one-line usage and status 2, touching nothing.
#ifndef TARNWICK_SHELL_COMMAND_LINE_H_
#define TARNWICK_SHELL_COMMAND_LINE_H_

#include <string>
#include <string_view>

namespace tarnwick {

enum class Request { kRunMenus, kHelp, kVersion, kStatus, kVerify, kHistory, kAdd, kRefused };

struct CommandLine {
  Request request = Request::kRunMenus;
  std::string refused_argument;  // for kRefused: the argument not understood
  int history_lines = 0;         // for kHistory: the last so many (0: all)
};

CommandLine parse_command_line(int argc, const char* const* argv);

// Exit statuses of the command line's own.
inline constexpr int kExitUsage = 2;

// The texts printed: the help (several lines), the version line, and the
// one line that refuses an argument.
std::string help_text();
std::string version_text();
std::string refusal_text(std::string_view argument);

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_COMMAND_LINE_H_
