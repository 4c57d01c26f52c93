// The Aircraft manager's entry: the aircraft installation menu. Entered and
// left at the FS5 root; works from home (newfiles\spdata) in between.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_MANAGER_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_MANAGER_H_

#include "aircraft/aircraft_state.h"
#include "platform/dos.h"

namespace tarnwick {

void run_aircraft_manager(Dos& dos, AircraftState& state);

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_MANAGER_H_
