// Restore of a plane type's own panel: the simulator's panel file is put
// back from its backup, the type's record says "0 Default" again, and what
// the type's old panel folder brought into the simulator is taken out
// again, unless it is still needed.
#ifndef TARNWICK_PANELS_RESTORE_PANEL_H_
#define TARNWICK_PANELS_RESTORE_PANEL_H_

#include "addons/addon_engine.h"
#include "addons/addon_kind.h"
#include "addons/ledger.h"
#include "panels/panel_state.h"
#include "panels/plane_dat.h"
#include "platform/dos.h"

namespace tarnwick {

// Restores the type of `letter`, whatever panel it has now.
//
// The type's panel file comes back as it was before its add-on covered it
// (or, when no add-on covers it, as its backup has it), in the same
// operation as the rest.
// What the type's old folder brought in goes with the last type whose
// record holds that folder, unless `selection` (the panel about to be
// installed; folder 0 on a plain restore) is from the old folder: each of
// its files is put back to the version underneath (another installed
// folder's, or the simulator's own) or deleted when there was none, with a
// line "removed NAME" for each file that was there. The record becomes
// "0 Default" in the same operation, whole or not at all (addon_engine.h):
// when something could not be done, nothing was, and one line says what,
// on which file and why. The panel folders are only looked at. "plane.dat"
// and the ledger (by the rules of `kinds`) are read once each, for the
// plan and the operation both. Entered and left at home.
Outcome restore_panel(Dos& dos, const PanelSelection& selection, char letter, AddOnKinds kinds);

// The first half of a restore, for an operation that goes on (a Change):
// writes the restore's line feed and adds to `operation` what the restore
// puts back and takes out, changing nothing yet, by the records as
// `plane_dat` read them and the ledger, which it reads (by the rules of
// `operation->kinds`) into `*ledger` and hands to the operation. (A type
// whose panel file no add-on covers and which has no backup runs the old
// copy lines, which then copy nothing and say so, as the old program did.)
// When the records or the ledger could not be read it says so (as `what`
// was not done) and fails.
Outcome plan_restore(Dos& dos, const PanelSelection& selection, char letter, NotDone what,
                     const PlaneDatRead& plane_dat, LedgerRead* ledger, Operation* operation);

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_RESTORE_PANEL_H_
