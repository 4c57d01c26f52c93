// The upgrade of a 2.1 tree: moves everything of the old "newpanel" folder
// under the FS5 root into the NEWFILES tree and then removes the old folder.
//
// The panel folders go to newfiles\newpanel, the old sound_j, sound_p and
// spdata folders' files to newfiles\sound_j, newfiles\sound_p and
// newfiles\spdata ("plane.dat" and the backups as they are); "aircraft.dat"
// starts over with all 80 slots empty, and plane_01 to plane_10 are made.
// Entered in the old "newpanel", left at the FS5 root.
//
// The old folder is removed only when every one of its files is found in
// its new place with the same bytes; otherwise it stays, a message says so,
// and the marker in "newfiles" makes the next start repeat the upgrade.
#ifndef TARNWICK_SHELL_UPGRADE_TREE_H_
#define TARNWICK_SHELL_UPGRADE_TREE_H_

#include "platform/dos.h"

namespace tarnwick {

void upgrade_tree(Dos& dos);

// Run at the FS5 root: true when every file below the old "newpanel" has
// arrived in the NEWFILES tree with the same bytes.
bool old_tree_arrived(Dos& dos);

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_UPGRADE_TREE_H_
