// The upgrade of a 2.1 tree: moves everything of the old "newpanel" folder
// under the FS5 root into the NEWFILES tree and then removes the old folder.
//
// The panel folders go to newfiles\newpanel, the old sound_j, sound_p and
// spdata folders' files to newfiles\sound_j, newfiles\sound_p and
// newfiles\spdata ("plane.dat" and the backups as they are); "aircraft.dat"
// starts over with all 80 slots empty, and plane_01 to plane_10 are made.
// Entered in the old "newpanel", left at the FS5 root.
//
// The old folder is removed only when every step succeeded, every one of
// its files is found in its new place with the same bytes (symbolic links
// are no files of it: they are neither copied nor looked for) and all of
// the new tree is on the disk; otherwise it stays, the upgrade says where
// and why it stopped, and the marker in "newfiles" makes the next start
// repeat it. The outcome names the cause.
#ifndef TARNWICK_SHELL_UPGRADE_TREE_H_
#define TARNWICK_SHELL_UPGRADE_TREE_H_

#include <string>

#include "platform/dos.h"

namespace tarnwick {

Outcome upgrade_tree(Dos& dos);

// Run at the FS5 root: success when every file below the old "newpanel"
// has arrived in the NEWFILES tree with the same bytes. Otherwise
// `*first_missing` names the first that has not (its path below the FS5
// root), and the cause is kNotFound, or the cause of a read error. Each
// folder is read once, so the cost grows with the number of files.
Outcome check_old_tree_arrived(Dos& dos, std::string* first_missing);

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_UPGRADE_TREE_H_
