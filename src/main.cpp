// tarnwick: the add-on manager for FS 5.1, run in the simulator's folder.
//
// With no arguments it runs its menus and ends with status 0, or with 1
// when another tarnwick already runs in this folder. The options
// (`--help`, `--version`, `--status`, `--add`) and the refusal of anything else are
// settled first, before anything is read or changed (command_line.h).
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/raw_fs.h"
#include "platform/root_lock.h"
#include "shell/add_command.h"
#include "shell/command_line.h"
#include "shell/history_report.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "shell/shell_messages.h"
#include "shell/status_report.h"
#include "shell/verify_report.h"

int main(int argc, char** argv) {
  tarnwick::CommandLine command_line = tarnwick::parse_command_line(argc, argv);
  tarnwick::Console console(tarnwick::standard_console_io());
  switch (command_line.request) {
    case tarnwick::Request::kHelp:
      console.write(tarnwick::help_text());
      return 0;
    case tarnwick::Request::kVersion:
      console.write(tarnwick::version_text());
      return 0;
    case tarnwick::Request::kRefused:
      std::fputs(tarnwick::refusal_text(command_line.refused_argument).c_str(), stderr);
      return tarnwick::kExitUsage;
    case tarnwick::Request::kStatus:
    case tarnwick::Request::kHistory:
    case tarnwick::Request::kVerify:
    case tarnwick::Request::kAdd:
    case tarnwick::Request::kRunMenus:
      break;
  }
  tarnwick::HostFs fs;
  std::string root = tarnwick::host_start_dir();
  // The report only reads, so it needs no lock and may run beside the menus.
  if (command_line.request == tarnwick::Request::kStatus) {
    tarnwick::Dos dos(fs, console, root);
    return tarnwick::report_status(dos, tarnwick::root_lock_held(root));
  }
  if (command_line.request == tarnwick::Request::kVerify) {
    tarnwick::Dos dos(fs, console, root);
    return tarnwick::report_verify(dos);
  }
  if (command_line.request == tarnwick::Request::kHistory) {
    tarnwick::Dos dos(fs, console, root);
    return tarnwick::report_history(dos, command_line.history_lines);
  }
  if (command_line.request == tarnwick::Request::kAdd) {
    tarnwick::Dos dos(fs, console, root);
    return tarnwick::add_command_main(argc, argv, dos);
  }
  // One program per folder, for the whole run, before anything is looked
  // at: a second one ends at once and touches nothing.
  tarnwick::RootLock lock;
  if (!tarnwick::take_root_lock(lock, root)) {
    console.write(tarnwick::shell_messages::kAlreadyRunning);
    console.flush();
    return 1;
  }
  tarnwick::Dos dos(fs, console, root);
  tarnwick::ProgramState state;
  tarnwick::run_program(dos, state);
  return 0;
}
