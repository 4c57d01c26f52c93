// The aircraft installation menu: the 80 slots in four columns of twenty,
// each with its mark from "aircraft.dat" and the aircraft file the scan
// found for it.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_MENU_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_MENU_H_

#include <cstdint>

#include "aircraft/aircraft_state.h"
#include "platform/dos.h"

namespace tarnwick {

// Draws the menu, reading the marks afresh from "aircraft.dat" each time,
// and reads answers until one is X (returns 99) or the number of a slot
// that has an aircraft (returns 1 to 80). Any other answer draws the menu
// again, without a message. An "aircraft.dat" that is there but cannot be
// read is said, with its cause, before each drawing that shows every slot
// empty in its place (menu/not_done.h, say_not_shown). Called and left at
// home (newfiles\spdata).
int16_t show_aircraft_menu(Dos& dos, const AircraftState& state);

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_MENU_H_
