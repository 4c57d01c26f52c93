// The two data files in their default state, written into the current
// directory in DOS text form (CR LF line ends) and put in place whole.
//   plane.dat:    "A 0 Default" to "L 0 Default", one a line, then "&"
//                 with no line end: every plane type has its own panel.
//   aircraft.dat: "&", 80 lines "-", "&": all 80 slots empty.
// Each returns true when the whole file reached the disk; otherwise the
// file keeps what it had (or stays missing).
#ifndef TARNWICK_SHELL_DATA_FILES_H_
#define TARNWICK_SHELL_DATA_FILES_H_

#include "platform/dos.h"

namespace tarnwick {

inline constexpr int kAircraftSlotCount = 80;

bool write_default_plane_dat(Dos& dos);
bool write_default_aircraft_dat(Dos& dos);

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_DATA_FILES_H_
