// The scan of the panel folders: every panel file ("*.pnl") found in the
// folders "panel_01" to "panel_40" of "newpanel", in folder order and, in a
// folder, in name order, goes into the run's panel table. It runs at most
// once per run (on the first Change); panel files added or removed later
// are seen by the next run.
#ifndef TARNWICK_PANELS_PANEL_SCAN_H_
#define TARNWICK_PANELS_PANEL_SCAN_H_

#include "panels/panel_state.h"
#include "platform/dos.h"

namespace tarnwick {

// True once `scan_panel_folders` has listed the folders in this run.
inline bool panel_table_scanned(const PanelTable& table) { return table.scanned; }

// Clears the screen, says that it reads the folders, and fills `table`
// afresh from entry 1; marks it scanned. The folders are found through the
// listing "dirlist.lst" in home (left there; the program removes it when
// it ends); a listed name counts only when it is a folder label, and only
// the label's own folder path is ever entered. Panel files beyond the
// table's 40 entries are ignored. A listing that home could not hold is
// said (menu/not_done.h, listing_saved) and leaves the table empty and
// not scanned, so the next Change tries again. Entered and left at home.
void scan_panel_folders(Dos& dos, PanelTable& table);

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_PANEL_SCAN_H_
