// Installing an aircraft from its slot folder into the simulator.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_INSTALL_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_INSTALL_H_

#include "platform/dos.h"

namespace tarnwick {

// Installs slot `slot` (1 to 80, not marked "X"): copies every "*.air" file
// of its folder into the simulator's pilots folder and every "*.?af" file
// into its texture folder, and marks the slot "X" in "aircraft.dat", in one
// operation of the add-on engine (addon_engine.h): whatever a file covers
// is kept first, and when something cannot be done nothing is, and one
// line says what and why.
//
// First, when the folder holds a "*.0af" file, the lowest-numbered other
// slot that is marked "X" and whose folder holds a file of that name is
// removed (see aircraft_removal.h), since both would use that one texture
// file; at most one slot is removed. When that removal cannot be done,
// it says why and nothing is installed.
//
// When the slot folder cannot be entered the guard says so and nothing is
// copied or marked. Called and left at home (newfiles\spdata).
void install_aircraft(Dos& dos, int slot);

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_INSTALL_H_
