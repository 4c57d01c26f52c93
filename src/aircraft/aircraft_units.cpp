/*
 * Turns slot numbers and the marks of "aircraft.dat" into the units and record text an add-on
 * operation works on. Removal and the gathering of installed slots share one folder lookup. New
 * marks are only attached here; their text is made when the operation calls back.
 */
#include "aircraft/aircraft_units.h"

#include "addons/unit_files.h"
#include "aircraft/aircraft_slots.h"
#include "aircraft/slot_marks.h"
#include "platform/dos_names.h"

namespace tarnwick {

std::string slot_unit(int slot) {
  return numbered_unit(kSlotUnits[0], slot);
}

Outcome slot_files(Dos& dos, int slot, std::vector<ArrivalGroup>* groups) {
  return unit_files(dos, kAircraftAddOns, aircraft_folder_paths()[static_cast<size_t>(slot)],
                    groups);
}

UnitOut slot_removal(Dos& dos, int slot) {
  // What the folder no longer holds goes too, since the ledger knows it.
  std::vector<ArrivalGroup> groups;
  // The outcome is dropped because the groups only give the order of removal, so an unreadable
  // folder does not stop it.
  slot_files(dos, slot, &groups);
  return {slot_unit(slot), removal_order(kAircraftAddOns, groups), true, 1, 1};
}

void record_slot_marks(Operation* operation, std::vector<SlotMark> marks) {
  // The closure owns the marks, since it runs after this function has returned.
  operation->new_records = [marks = std::move(marks)](Dos& on, std::vector<RecordText>* records,
                                                      std::string* file) {
    *file = dos_upper(kAircraftDat);
    std::string text, before;
    Outcome made = slot_marks_text(on, marks, &text, &before);
    if (made) records->push_back({std::string(kAircraftDat), std::move(text), std::move(before)});
    return made;
  };
}

Outcome installed_aircraft_units(Dos& dos, std::vector<UnitIn>* units) {
  AircraftItems marks = read_slot_marks(dos);
  if (Outcome read = marks.unread(); !read) {
    say_not_done(dos, NotDone::kLedgerRead, dos_upper(kAircraftDat), read.cause);
    return read;
  }
  for (int slot = 1; slot <= kAircraftFolderCount; ++slot) {
    if (!marks.installed(slot)) continue;
    UnitIn unit{slot_unit(slot), {}};
    // A folder that fails skips its own slot; later slots are still gathered.
    if (slot_files(dos, slot, &unit.groups)) units->push_back(std::move(unit));
  }
  return Outcome::success();
}

}  // namespace tarnwick
