/*
 * Turns slots into the units, file groups and ledger keys that the add-on engine works with. Files
 * are found by searching the slot folder once for each aircraft kind, and the order of kinds
 * carries through to the removal keys.
 */
#include "aircraft/aircraft_units.h"

#include "aircraft/aircraft_slots.h"
#include "aircraft/slot_marks.h"
#include "menu/folder_guard.h"
#include "menu/ledger.h"

namespace tarnwick {

std::string slot_unit(int slot) { return aircraft_folder_labels()[static_cast<size_t>(slot)]; }

bool slot_files(Dos& dos, int slot, std::vector<ArrivalGroup>* groups) {
  // Cleared before anything can fail, so a folder that cannot be entered leaves no groups;
  // remove_aircraft ignores the result and relies on this.
  groups->clear();
  const std::string& path = aircraft_folder_paths()[static_cast<size_t>(slot)];
  FolderGuard guard(dos);
  if (!dos.change_dir(path)) return false;
  for (const AircraftKind& kind : kAircraftKinds) {
    ArrivalGroup group;
    for (auto name = dos.find_first_file(kind.pattern).first; name; name = dos.find_next_file()) {
      // The source path is relative to home, not to the slot folder being searched, so it holds
      // only after go_home below.
      group.files.push_back({std::string(kind.folder), *name, path + "\\" + *name});
    }
    groups->push_back(std::move(group));
  }
  guard.go_home();
  return true;
}

std::vector<std::string> slot_removal_order(const std::vector<ArrivalGroup>& groups) {
  std::vector<std::string> keys;
  for (const ArrivalGroup& group : groups) {
    for (const UnitFile& file : group.files) keys.push_back(ledger_key(file.folder, file.name));
  }
  return keys;
}

std::vector<UnitIn> installed_aircraft_units(Dos& dos) {
  std::vector<UnitIn> units;
  AircraftItems marks = read_slot_marks(dos);
  for (int slot = 1; slot <= kAircraftFolderCount; ++slot) {
    if (!marks.installed(slot)) continue;
    UnitIn unit{slot_unit(slot), {}};
    // A slot marked installed is left out when its folder cannot be entered.
    if (slot_files(dos, slot, &unit.groups)) units.push_back(std::move(unit));
  }
  return units;
}

}  // namespace tarnwick
