// The program from start to end: the "Stand By" line, the start-up check,
// then the main menu again and again until X, then the exit path, which
// removes the listing files from home (when home can be entered; nowhere
// else) and returns to the FS5 root. When the start-up check ends the
// program (not an FS5 root, a setup or upgrade that could not finish, a
// data file that could not be made) no main menu is shown.
//
// `run_program` returns instead of exiting, so a test can run the whole
// program in-process; the caller exits with status 0.
#ifndef TARNWICK_SHELL_MAIN_LOOP_H_
#define TARNWICK_SHELL_MAIN_LOOP_H_

#include <cstdint>

#include "platform/dos.h"
#include "shell/program_state.h"

namespace tarnwick {

// Runs the program in the current directory of `dos`, the FS5 root, with
// the run's state `state`.
void run_program(Dos& dos, ProgramState& state);

// Draws the main menu until the answer is 1, 2, 3 or X; returns it (X as 99).
int16_t main_menu(Dos& dos);

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_MAIN_LOOP_H_
