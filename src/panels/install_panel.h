// Installation of the selected panel for one plane type: the gauges,
// pictures, pilots and textures of the panel's folder are copied into the
// simulator's "panels", "pilots" and "texture" folders, the panel file is
// put in the place of the type's own panel file, and "plane.dat" records
// the folder and the file for the type.
#ifndef TARNWICK_PANELS_INSTALL_PANEL_H_
#define TARNWICK_PANELS_INSTALL_PANEL_H_

#include "panels/panel_state.h"
#include "platform/dos.h"

namespace tarnwick {

// Success when the panel file of `selection` can be opened for reading in
// its folder; otherwise the cause (not there, or unreadable).
Outcome check_panel_file(Dos& dos, const PanelSelection& selection);

// Installs `selection` for the type of `letter`, with the command lines in
// their old order: the folder's gauges, pictures, pilots and textures are
// copied into the simulator; the panel file's DOS text copy (carriage
// returns dropped, a byte 26 ends it, every line feed written as CR LF),
// the working copy "tmp.pnl", goes to home, takes the type's panel file
// name there and is copied over the simulator's panel file; home is left
// without panel files. The panel folder keeps all its files. Entered and
// left at home.
//
// Nothing of the simulator is touched unless the panel file could be read
// and its working copy was made whole (that copy prints nothing, so making
// it first changes no screen). The type's record is rewritten before any
// file reaches the simulator, so "plane.dat" never names less than the
// simulator holds and a restore can always take the panel out again.
// When something was not done a line says so and the outcome names the
// cause.
Outcome install_panel(Dos& dos, const PanelSelection& selection, char letter);

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_INSTALL_PANEL_H_
