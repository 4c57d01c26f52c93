/*
 * Gathers a slot's removal and its new mark into one operation before running it, so that files
 * and mark change together or not at all.
 */
#include "aircraft/aircraft_removal.h"

#include "aircraft/aircraft_dat.h"
#include "aircraft/aircraft_units.h"
#include "addons/addon_engine.h"

namespace tarnwick {

Outcome remove_aircraft(Dos& dos, int slot, AddOnKinds kinds) {
  Operation operation;
  operation.what = NotDone::kAircraftRemoved;
  operation.kinds = kinds;
  operation.out.push_back(slot_removal(dos, slot));
  record_slot_marks(&operation, {{slot, kEmptyMark}});
  return run_operation(dos, operation);
}

}  // namespace tarnwick
