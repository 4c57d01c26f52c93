// The PANEL SELECTION MENU: the panel table in three columns of numbered
// cells, from which the user picks the panel to install by its number.
#ifndef TARNWICK_PANELS_PANEL_SELECTION_MENU_H_
#define TARNWICK_PANELS_PANEL_SELECTION_MENU_H_

#include <cstdint>

#include "panels/panel_state.h"
#include "platform/dos.h"

namespace tarnwick {

// Shows the menu and reads numbers until one names a filled entry, which
// then becomes `state.selected_panel`; returns its number (1 to 40). Any
// other answer redraws the menu. X (or 99, or the end of input) returns 99
// and leaves the selection as it was. Changes no folder and no file.
int16_t choose_panel(Dos& dos, PanelState& state);

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_PANEL_SELECTION_MENU_H_
