// The run's state: what the managers keep from one visit to the next (the
// panel table, the panel selection, the aircraft name table). Owned by
// `main` for the whole run and handed down; there are no globals.
#ifndef TARNWICK_SHELL_PROGRAM_STATE_H_
#define TARNWICK_SHELL_PROGRAM_STATE_H_

#include "aircraft/aircraft_state.h"
#include "panels/panel_state.h"

namespace tarnwick {

struct ProgramState {
  PanelState panels;
  AircraftState aircraft;
};

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_PROGRAM_STATE_H_
