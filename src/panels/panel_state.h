// What the Panel manager keeps for the whole run: the panel table filled by
// the first scan of the panel folders, and the current panel selection.
// Held in the program's state (shell/program_state.h), not in globals.
#ifndef TARNWICK_PANELS_PANEL_STATE_H_
#define TARNWICK_PANELS_PANEL_STATE_H_

namespace tarnwick {

struct PanelState {};

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_PANEL_STATE_H_
