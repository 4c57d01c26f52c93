// Installation of the selected panel for one plane type: the gauges,
// pictures, pilots and textures of the panel's folder are copied into the
// simulator's "panels", "pilots" and "texture" folders, the panel file is
// put in the place of the type's own panel file, and "plane.dat" records
// the folder and the file for the type.
#ifndef TARNWICK_PANELS_INSTALL_PANEL_H_
#define TARNWICK_PANELS_INSTALL_PANEL_H_

#include "addons/addon_kind.h"
#include "panels/panel_state.h"
#include "platform/dos.h"

namespace tarnwick {

// Installs `selection` for the type of `letter`, with the command lines in
// their old order: the folder's gauges, pictures, pilots and textures are
// copied into the simulator; the panel file's DOS text copy (carriage
// returns dropped, a byte 26 ends it, every line feed written as CR LF),
// the working copy "tmp.pnl", goes to home, takes the type's panel file
// name there and is copied over the simulator's panel file; home is left
// without panel files. The panel folder keeps all its files. Entered and
// left at home.
//
// The whole installation is one operation of the add-on engine
// (addon_engine.h): every simulator file it covers is kept first, and the
// files, the ledger and the type's record change together or not at all.
// When something was not done, one line says what, on which file and why,
// and the outcome names the cause; a panel file that cannot be read stops
// it before anything changes. "plane.dat", the ledger (by the rules of
// `kinds`) and the panel file are read once each.
Outcome install_panel(Dos& dos, const PanelSelection& selection, char letter, AddOnKinds kinds);

// The menu's "Change Panel": when "plane.dat" says the type has an add-on
// panel, a Change, that is its restore (restore_panel.h) and the
// installation of `selection` as one operation, so that the type ends
// with its old panel or its new one, never with neither (the screen shows
// what the restore and the installation showed one after the other);
// otherwise the installation alone. "plane.dat" and the ledger are read
// once each, for the choice, the plan and the operation, and so is the
// panel file.
Outcome change_panel(Dos& dos, const PanelSelection& selection, char letter, AddOnKinds kinds);

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_INSTALL_PANEL_H_
