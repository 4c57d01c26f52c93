// What the Aircraft manager keeps for the whole run: the aircraft name
// table filled by the first scan of the slot folders. Held in the program's
// state (shell/program_state.h), not in globals.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_STATE_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_STATE_H_

namespace tarnwick {

struct AircraftState {};

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_STATE_H_
