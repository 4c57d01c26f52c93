// The scan of the slot folders: which of plane_01 to plane_80 under
// newfiles\aircraft hold an aircraft, and under which file name.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_SCAN_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_SCAN_H_

#include "aircraft/aircraft_state.h"
#include "platform/dos.h"

namespace tarnwick {

// Fills every entry of `state.aircraft_names` afresh: entry 0 becomes a
// blank (the scan is done), entry N the first "*.air" file of folder
// plane_NN when the listing of newfiles\aircraft ("dirlist.lst", kept in
// home) names that folder, in any case, and it holds one; otherwise a blank.
// Folders of other names (PLANE_81, PLANE_7, ...) are passed over. A listed
// folder that cannot be entered stays blank, and no other folder is
// searched in its place. A listing that home could not hold is said
// (menu/not_done.h, listing_saved) and leaves every slot blank and entry 0
// the scan-needed mark, so the next visit tries again. Called and left at
// home (newfiles\spdata).
void scan_aircraft_folders(Dos& dos, AircraftState& state);

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_SCAN_H_
