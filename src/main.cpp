// tarnwick: the add-on manager for FS 5.1, run in the simulator's folder.
// Arguments are ignored. The exit status is 0, or 1 when another tarnwick
// already runs in this folder.
#include <string>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/raw_fs.h"
#include "platform/root_lock.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "shell/shell_messages.h"

int main() {
  tarnwick::HostFs fs;
  tarnwick::Console console(tarnwick::standard_console_io());
  std::string root = tarnwick::host_start_dir();
  // One program per folder, for the whole run, before anything is looked
  // at: a second one ends at once and touches nothing.
  tarnwick::RootLock lock;
  if (!lock.take(root)) {
    console.write(tarnwick::shell_messages::kAlreadyRunning);
    console.flush();
    return 1;
  }
  tarnwick::Dos dos(fs, console, root);
  tarnwick::ProgramState state;
  tarnwick::run_program(dos, state);
  return 0;
}
