// The Aircraft manager's entry: the aircraft installation menu, and the
// installation or removal of the slot chosen there, until the user leaves
// with X. Entered and left at the FS5 root; works from home
// (newfiles\spdata) in between. The slot folders are scanned on the first
// visit of the run only (`state` remembers what was found).
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_MANAGER_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_MANAGER_H_

#include "addons/addon_kind.h"
#include "aircraft/aircraft_state.h"
#include "platform/dos.h"

namespace tarnwick {

// A chosen slot marked "X" is removed, any other installed. When home
// cannot be entered, the guard says so and the manager returns at once.
// Its operations read the ledger by the rules of `kinds`.
void run_aircraft_manager(Dos& dos, AircraftState& state, AddOnKinds kinds);

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_MANAGER_H_
