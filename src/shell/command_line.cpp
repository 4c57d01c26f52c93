/*
 * Turns the arguments into a CommandLine and builds the texts for help, version and refusal; it
 * prints nothing itself and leaves that to the caller. `--add` and `--history` are handled first
 * because they may be followed by more arguments. What remains must be a single option found in
 * kOptions, or it is refused with the offending argument named.
 */
#include "shell/command_line.h"

namespace tarnwick {
namespace {

struct Option {
  std::string_view spelling;
  Request request;
};

constexpr Option kOptions[] = {
    {"--help", Request::kHelp},
    {"-h", Request::kHelp},
    {"--version", Request::kVersion},
    {"--status", Request::kStatus},
    {"--verify", Request::kVerify},
};

// Shared by the help and the refusal, which each add their own line end.
constexpr std::string_view kUsage =
    "usage: tarnwick [--status | --verify | --history [N] | --help | -h | --version | "
    "--add FILE|FOLDER ...]";

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
  if (argc <= 1) return {};
  std::string_view first = argv[1];
  // Tested ahead of any check on argc, so whatever follows `--add` passes through unjudged.
  if (first == "--add") return {Request::kAdd, "", 0};
  if (first == "--history") {
    if (argc == 2) return {Request::kHistory, "", 0};
    std::string_view count = argv[2];
    // Digits alone rule out a sign, and at most six of them (999999) keep std::stoi below from
    // throwing or overflowing.
    bool number = !count.empty() && count.size() <= 6 &&
                  count.find_first_not_of("0123456789") == std::string_view::npos;
    // A surplus argument is reported before a bad count: "--history x y" names y.
    if (argc > 3) return {Request::kRefused, argv[3]};
    // Zero is refused because history_lines uses 0 for the whole history; "000" is refused
    // likewise, while "012" gives 12.
    if (!number || std::stoi(std::string(count)) == 0) return {Request::kRefused, argv[2]};
    return {Request::kHistory, "", std::stoi(std::string(count))};
  }
  // The second argument is blamed even when the first is unknown too: "--bogus --help" names
  // "--help".
  if (argc > 2) return {Request::kRefused, argv[2]};
  for (const Option& option : kOptions) {
    if (first == option.spelling) return {option.request, ""};
  }
  return {Request::kRefused, std::string(first)};
}

std::string help_text() {
  return std::string(kUsage) +
         "\n\n"
         "Installs and restores add-on instrument panels, engine sounds and\n"
         "aircraft for the DOS flight simulator FS 5.1. Run it with no option in\n"
         "the simulator's folder (the one holding FS5.COM) to use its menus.\n"
         "\n"
         "  --status   report what is installed and what disagrees, changing\n"
         "             nothing; exit status 0 when everything agrees, 1 when\n"
         "             something was found, 2 when the folder could not be read\n"
         "  --add FILE|FOLDER [--as panel|aircraft|prop|jet] [--to NN] [--dry-run]\n"
         "             unpack the add-ons of a zip file or an unpacked folder into\n"
         "             free add-on folders, for the menus to install; --as says\n"
         "             what it is (sounds need prop or jet), --to names the\n"
         "             folder, --dry-run only says what it would unpack\n"
         "  --verify   read every installed file, kept version and backup, and\n"
         "             say which are no longer as installed; changing nothing;\n"
         "             exit status as --status\n"
         "  --history [N]\n"
         "             show the history of add-on operations, oldest first, or\n"
         "             only the last N; changing nothing\n"
         "  --help     show this help\n"
         "  --version  show the version\n"
         "\n"
         "The manual page tarnwick(1) and README.md tell the rest.\n";
}

// TARNWICK_VERSION has to be a string literal, as it is joined to its neighbours at compile time.
std::string version_text() { return "tarnwick " TARNWICK_VERSION "\n"; }

std::string refusal_text(std::string_view argument) {
  return "tarnwick: '" + std::string(argument) + "' is not understood; " +
         std::string(kUsage) + "\n";
}

}  // namespace tarnwick
