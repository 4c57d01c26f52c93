#include "aircraft/aircraft_install.h"

#include <array>
#include <optional>
#include <string>

#include "aircraft/aircraft_dat.h"
#include "aircraft/aircraft_removal.h"
#include "aircraft/aircraft_slots.h"
#include "aircraft/aircraft_units.h"
#include "aircraft/slot_marks.h"
#include "menu/addon_engine.h"
#include "menu/folder_guard.h"
#include "platform/interpreter.h"

namespace tarnwick {
namespace {

constexpr std::string_view kFirstTexture = "*.0af";

// The first slot, in slot order, that is marked "X" and whose folder holds
// a file named `texture`; 0 for none. Slot `slot` itself counts as holding
// it, but is not marked "X".
int conflicting_slot(Dos& dos, int slot, const std::string& texture) {
  std::array<bool, kAircraftFolderCount + 1> holds_texture{};
  const SlotTable& paths = aircraft_folder_paths();
  for (int other = 1; other <= kAircraftFolderCount; ++other) {
    std::string path = paths[static_cast<size_t>(other)] + "\\" + texture;
    holds_texture[static_cast<size_t>(other)] = dos.find_first_file(path).first.has_value();
  }
  holds_texture[static_cast<size_t>(slot)] = true;
  AircraftItems marks = read_slot_marks(dos);
  for (int other = 1; other <= kAircraftFolderCount; ++other) {
    if (holds_texture[static_cast<size_t>(other)] && marks.installed(other)) return other;
  }
  return 0;
}

}  // namespace

void install_aircraft(Dos& dos, int slot) {
  FolderGuard guard(dos);
  if (!enter_slot_folder(guard, slot)) return;
  std::optional<std::string> texture = dos.find_first_file(kFirstTexture).first;
  leave_slot_folder(dos, guard);
  // A slot that could not be removed still holds the texture: installing
  // over it would leave it marked with another slot's file.
  if (texture) {
    int other = conflicting_slot(dos, slot, *texture);
    if (other != 0 && !remove_aircraft(dos, other)) return;
  }
  Operation operation;
  operation.what = NotDone::kAircraftInstalled;
  UnitIn unit{slot_unit(slot), {}};
  if (!slot_files(dos, slot, &unit.groups)) {
    say_not_done(dos, operation.what, slot_unit(slot), Cause::kNotFound);
    return;
  }
  operation.in.push_back(std::move(unit));
  operation.records = {{std::string(kAircraftDat), std::string(kSlotMarksTemp)}};
  operation.stage_records = [slot](Dos& on, std::string* file) {
    *file = "AIRCRAFT.DAT";
    return stage_slot_mark(on, slot, kInstalledMark);
  };
  // The record is confirmed last, as the copy of its new form said.
  if (run_operation(dos, operation)) say_files_copied(dos.console(), 1);
}

}  // namespace tarnwick
