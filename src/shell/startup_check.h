// The start-up check, run once before the first main menu.
//
// It makes sure the program runs in an FS5 root ("fs5.com" is there; if not
// it says so, with no line end, and the program ends) and tells the state
// of the tree apart:
//  - fresh (no "newfiles", no "newpanel"): the first-run setup builds it;
//  - old 2.1 layout (only "newpanel"): the upgrade converts it;
//  - installed ("newfiles"): listing files in "newfiles" are removed, a
//    missing "plane.dat" or "aircraft.dat" is written anew (plane.dat first),
//    and a 40-slot "aircraft.dat" is converted to the 80-slot form.
// A setup or upgrade that a crash or a failure interrupted (its marker is
// still in "newfiles") is run again from the top. A "newfiles" without
// "spdata" gets a new "spdata" with default data files. Hidden temporaries
// that killed runs left in the folders the program writes into are removed
// first. The check returns with the current directory at the FS5 root.
//
// It returns kEndProgram, and no manager may run, when the program is not
// in an FS5 root, when a setup or upgrade could not finish (it has said
// where and why; the next start finishes it), or when a data file could
// not be made, read or converted (it has said which and why).
//
// What it sweeps, which records it makes, what it carries over from a tree
// from before the ledger and how it reads the ledger follow the rows of
// `kinds` (addon_kind.h).
#ifndef TARNWICK_SHELL_STARTUP_CHECK_H_
#define TARNWICK_SHELL_STARTUP_CHECK_H_

#include "addons/addon_kind.h"
#include "platform/dos.h"
#include "shell/addon_kinds.h"

namespace tarnwick {

enum class StartupOutcome { kGoOn, kEndProgram };

StartupOutcome startup_check(Dos& dos, AddOnKinds kinds = addon_kinds());

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_STARTUP_CHECK_H_
