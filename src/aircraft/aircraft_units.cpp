#include "aircraft/aircraft_units.h"

#include "aircraft/aircraft_slots.h"
#include "aircraft/slot_marks.h"
#include "menu/folder_guard.h"
#include "addons/ledger.h"
#include "platform/dos_names.h"

namespace tarnwick {

std::string slot_unit(int slot) { return aircraft_folder_labels()[static_cast<size_t>(slot)]; }

Outcome slot_files(Dos& dos, int slot, std::vector<ArrivalGroup>* groups) {
  groups->clear();
  const std::string& path = aircraft_folder_paths()[static_cast<size_t>(slot)];
  FolderGuard guard(dos);
  if (Outcome entered = dos.change_dir(path); !entered) return entered;
  for (const AircraftKind& kind : kAircraftKinds) {
    FileSearch search = dos.find_first_file(kind.pattern);
    // A folder that could not be listed is no empty folder.
    if (!search.outcome) {
      guard.go_home();
      return search.outcome;
    }
    ArrivalGroup group;
    for (auto name = search.first; name; name = dos.find_next_file()) {
      group.files.push_back({std::string(kind.folder), *name, path + "\\" + *name});
    }
    groups->push_back(std::move(group));
  }
  guard.go_home();
  return Outcome::success();
}

std::vector<std::string> slot_removal_order(const std::vector<ArrivalGroup>& groups) {
  std::vector<std::string> keys;
  for (const ArrivalGroup& group : groups) {
    for (const UnitFile& file : group.files) keys.push_back(ledger_key(file.folder, file.name));
  }
  return keys;
}

UnitOut slot_removal(Dos& dos, int slot) {
  // What the folder no longer holds goes too, since the ledger knows it.
  std::vector<ArrivalGroup> groups;
  slot_files(dos, slot, &groups);
  return {slot_unit(slot), slot_removal_order(groups), true, 1, 1};
}

void record_slot_marks(Operation* operation, std::vector<SlotMark> marks) {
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
  for (int slot = 1; slot <= kAircraftFolderCount; ++slot) {
    if (!marks.installed(slot)) continue;
    UnitIn unit{slot_unit(slot), {}};
    if (slot_files(dos, slot, &unit.groups)) units->push_back(std::move(unit));
  }
  return Outcome::success();
}

}  // namespace tarnwick
