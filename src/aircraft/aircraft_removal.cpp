#include "aircraft/aircraft_removal.h"

#include <string>
#include <vector>

#include "aircraft/aircraft_dat.h"
#include "aircraft/aircraft_units.h"
#include "aircraft/slot_marks.h"
#include "menu/addon_engine.h"
#include "platform/interpreter.h"

namespace tarnwick {

Outcome remove_aircraft(Dos& dos, int slot) {
  // The names are said in the order the slot folder holds them now; what
  // the folder no longer holds goes too, since the ledger knows it.
  std::vector<ArrivalGroup> groups;
  slot_files(dos, slot, &groups);
  Operation operation;
  operation.what = NotDone::kAircraftRemoved;
  operation.out.push_back({slot_unit(slot), slot_removal_order(groups), true, 1});
  operation.records = {{std::string(kAircraftDat), std::string(kSlotMarksTemp)}};
  operation.stage_records = [slot](Dos& on, std::string* file) {
    *file = "AIRCRAFT.DAT";
    return stage_slot_mark(on, slot, kEmptyMark);
  };
  Outcome removed = run_operation(dos, operation);
  if (removed) say_files_copied(dos.console(), 1);
  return removed;
}

}  // namespace tarnwick
