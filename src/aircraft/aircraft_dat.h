// "aircraft.dat", the record of which aircraft slots are installed: "&",
// one mark per slot (80 lines, "-" for an empty slot), "&". Kept in home
// (newfiles\spdata) in DOS text form.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_DAT_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_DAT_H_

#include "platform/dos.h"

namespace tarnwick {

inline constexpr int kAircraftSlotCount = 80;

// Writes the default "aircraft.dat" (all 80 slots empty) into the current
// directory, put in place whole. Success when the whole file reached the
// disk; otherwise the file keeps what it had (or stays missing) and the
// outcome names the cause.
Outcome write_default_aircraft_dat(Dos& dos);

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_DAT_H_
