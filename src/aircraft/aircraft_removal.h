// Removing an installed aircraft from the simulator.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_REMOVAL_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_REMOVAL_H_

#include "platform/dos.h"

namespace tarnwick {

// Deletes what installing slot `slot` (1 to 80) put into the simulator,
// named after what the slot folder holds now: the first "*.air" file from
// the pilots folder, and every "*.?af" file, however many, from the texture
// folder, writing "removed NAME" for each file deleted (the aircraft file
// first, then the textures in name order). A file that is not there is
// passed over in silence. Then marks the slot "-" in "aircraft.dat".
//
// When the slot folder, or the pilots or texture folder, cannot be entered,
// the guard says so, nothing more is deleted and the mark stays as it was,
// since the files may still be installed. The slot folder itself is never
// changed. Called and left at home (newfiles\spdata).
void remove_aircraft(Dos& dos, int slot);

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_REMOVAL_H_
