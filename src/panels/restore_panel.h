// Restore of a plane type's own panel: the simulator's panel file is put
// back from its backup, the type's record says "0 Default" again, and what
// the type's old panel folder brought into the simulator is taken out
// again, unless it is still needed.
#ifndef TARNWICK_PANELS_RESTORE_PANEL_H_
#define TARNWICK_PANELS_RESTORE_PANEL_H_

#include "panels/panel_state.h"
#include "platform/dos.h"

namespace tarnwick {

// Restores the type of `letter`, whatever panel it has now.
//
// What the type's old folder brought in stays in the simulator when
// another type's record holds the old folder, when the highest-numbered
// panel folder that holds the old folder's first picture is used by
// another type, or when `selection` (the panel about to be installed;
// folder 0 on a plain restore) is from the old folder. Otherwise every file
// of the old folder of the kinds an installation copies is deleted from the
// simulator's folder it went to, with a line "removed NAME" for each file
// deleted, and the simulator's own special pictures and textures are copied
// back from their backups. The record becomes "0 Default" last, so that it
// names the old folder for as long as its files may be in the simulator.
//
// When the panel file could not be put back, nothing else is done; when the
// record could not be written, it still names the old folder. Either way a
// line says so and the outcome names the cause. The panel folders are only
// looked at. Entered and left at home.
Outcome restore_panel(Dos& dos, const PanelSelection& selection, char letter);

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_RESTORE_PANEL_H_
