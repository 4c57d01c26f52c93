#include "aircraft/aircraft_manager.h"

namespace tarnwick {

void run_aircraft_manager(Dos&, AircraftState&) {}

}  // namespace tarnwick
