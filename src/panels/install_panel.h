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

// Installs `selection` for the type of `letter`. The panel file is copied
// as DOS text (carriage returns dropped, a byte 26 ends it, every line feed
// written as CR LF) into the working copy "tmp.pnl", which goes to home,
// takes the type's panel file name there and is copied over the simulator's
// panel file; home is left without panel files. Then the folder's gauges,
// pictures, pilots and textures are copied. The panel folder keeps all its
// files. Entered and left at home.
//
// Nothing of the simulator is touched unless the panel file could be read
// and its working copy was made whole. The type's record is rewritten just
// before the panel file is sent, and put back when it could not be sent;
// the other files follow only then. So "plane.dat" never names less than
// the simulator holds, and tells the truth whenever it could be written.
// When something was not done a line says so and the outcome names the
// cause.
Outcome install_panel(Dos& dos, const PanelSelection& selection, char letter);

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_INSTALL_PANEL_H_
