// "plane.dat", the record of which panel each plane type has: one line per
// type, "A 0 Default" to "L 0 Default" in the default state, then "&" with
// no line end. Kept in home (newfiles\spdata) in DOS text form.
#ifndef TARNWICK_PANELS_PLANE_DAT_H_
#define TARNWICK_PANELS_PLANE_DAT_H_

#include "platform/dos.h"

namespace tarnwick {

// Writes the default "plane.dat" (every type has its own panel) into the
// current directory, put in place whole. Success when the whole file
// reached the disk; otherwise the file keeps what it had (or stays missing)
// and the outcome names the cause.
Outcome write_default_plane_dat(Dos& dos);

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_PLANE_DAT_H_
