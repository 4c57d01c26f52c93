// tarnwick: the add-on manager for FS 5.1, run in the simulator's folder.
// Arguments are ignored; the exit status is always 0.
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/raw_fs.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"

int main() {
  tarnwick::HostFs fs;
  tarnwick::Console console(tarnwick::standard_console_io());
  tarnwick::Dos dos(fs, console, tarnwick::host_start_dir());
  tarnwick::ProgramState state;
  tarnwick::run_program(dos, state);
  return 0;
}
