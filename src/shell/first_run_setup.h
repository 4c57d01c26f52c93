// The first-run setup: builds the NEWFILES tree in a fresh FS5 root.
//
// It makes newfiles\spdata with the default "plane.dat" and "aircraft.dat"
// and a backup of each of the 23 simulator files that exists (a missing one
// is simply not copied), then newfiles\newpanel with panel_01 to panel_10,
// newfiles\aircraft with plane_01 to plane_10, and newfiles\sound_j and
// newfiles\sound_p. Entered and left at the FS5 root.
//
// A marker in "newfiles" stands there until every step has succeeded and
// all of the tree is on the disk, so that a start after a crash or a
// failure runs the setup again; every step is safe to repeat, since no
// manager runs while the marker stands. A step that fails (a backup that
// could not be read or written, a folder that could not be made or
// entered) stops the setup at the root; it then says where and why, and
// the outcome names the cause.
#ifndef TARNWICK_SHELL_FIRST_RUN_SETUP_H_
#define TARNWICK_SHELL_FIRST_RUN_SETUP_H_

#include <string>

#include "platform/dos.h"
#include "menu/tree.h"

namespace tarnwick {

Outcome first_run_setup(Dos& dos);

// The command line, run in home, that makes the backup of `file`:
// "copy ..\\..\\panels\\cesn_s.pnl cesn_s.org".
std::string backup_command(const SimulatorBackup& file);

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_FIRST_RUN_SETUP_H_
