// The status report (`tarnwick --status`): what is installed in the FS5
// root of the current directory, and what disagrees, for a user or a
// script. It reads and changes nothing: no file, folder or record is made,
// repaired or removed, not even what the next start would mend.
//
// Grouped, it says which panel each plane type has (its folder and file),
// which sound each kind has (the simulator's own, or the file of SOUND_P or
// SOUND_J it equals) and which aircraft slots are installed; then every
// finding: a backup missing or empty, a record that disagrees with the
// files it names, a leftover of a run that was killed, an unfinished setup
// or upgrade, and a name in an add-on folder that DOS cannot see (a long
// name, a device name, a case twin, a link that leads out of the root),
// which the menus pass over without a word.
//
// The exit status: kAllAgrees, kFoundSomething, or kCouldNotRead when the
// folder is no FS5 root or a file or folder of it could not be read.
#ifndef TARNWICK_SHELL_STATUS_REPORT_H_
#define TARNWICK_SHELL_STATUS_REPORT_H_

#include <string>
#include <string_view>

#include "addons/addon_kind.h"
#include "platform/dos.h"
#include "shell/addon_kinds.h"

namespace tarnwick {

inline constexpr int kAllAgrees = 0;
inline constexpr int kFoundSomething = 1;
inline constexpr int kCouldNotRead = 2;

// The unit's own copy of the file `name` it brought, from the FS5 root,
// for the units of `kinds` that copy files as they are (a panel folder's
// shared files, an aircraft slot); empty for the others, whose files are
// checked against the records.
std::string unit_copy_of(std::string_view unit, std::string_view name,
                         AddOnKinds kinds = addon_kinds());

// True when the current directory of `dos` is an FS5 root; otherwise says
// so in the one line the reports give, and the caller ends with
// kCouldNotRead.
bool in_fs5_root_or_say(Dos& dos);

// Writes the report to the console of `dos`, whose current directory is
// the FS5 root, and returns the exit status. With `program_running`
// (another tarnwick holds the root now), its working files, temporaries
// and journal are its work in progress, not leftovers, and the report
// says so instead. Its checks of the ledger, the leftovers and the names
// follow the rows of `kinds` (addon_kind.h).
int report_status(Dos& dos, bool program_running = false, AddOnKinds kinds = addon_kinds());

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_STATUS_REPORT_H_
