// Installing an aircraft from its slot folder into the simulator.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_INSTALL_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_INSTALL_H_

#include "addons/addon_kind.h"
#include "platform/dos.h"

namespace tarnwick {

// Installs slot `slot` (1 to 80, not marked "X"): copies every "*.air" file
// of its folder into the simulator's pilots folder and every "*.?af" file
// into its texture folder, and marks the slot "X" in "aircraft.dat", in one
// operation of the add-on engine (addon_engine.h): whatever a file covers
// is kept first, and when something cannot be done nothing is, and one
// line says what and why.
//
// When the folder holds a "*.0af" file, the lowest-numbered other slot
// that is marked "X" and whose folder holds a file of that name is taken
// out in the same operation, as removing it would (aircraft_removal.h),
// since both would use that one texture file; at most one slot goes. Its
// lines come first on the screen, as the removal's own, and both marks
// are written to "aircraft.dat" at once. So a failure, a kill or a power
// cut leaves both slots as they were or as asked, never the other slot
// removed and this one not installed.
//
// When the slot folder cannot be entered the guard says so, and when it
// cannot be listed a line says why; either way nothing is copied or
// marked. The ledger is read by the rules of `kinds`. Called and left at
// home (newfiles\spdata).
void install_aircraft(Dos& dos, int slot, AddOnKinds kinds);

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_INSTALL_H_
