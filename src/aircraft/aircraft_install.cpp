#include "aircraft/aircraft_install.h"

#include <array>
#include <string>
#include <vector>

#include "aircraft/aircraft_dat.h"
#include "aircraft/aircraft_slots.h"
#include "aircraft/aircraft_units.h"
#include "aircraft/slot_marks.h"
#include "addons/addon_engine.h"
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

void install_aircraft(Dos& dos, int slot, AddOnKinds kinds) {
  FolderGuard guard(dos);
  if (!enter_slot_folder(guard, slot)) return;
  FileSearch texture = dos.find_first_file(kFirstTexture);
  leave_slot_folder(dos, guard);
  Operation operation;
  operation.what = NotDone::kAircraftInstalled;
  operation.kinds = kinds;
  if (!texture.outcome) {
    say_not_done(dos, operation.what, slot_unit(slot), texture.outcome.cause);
    return;
  }
  std::vector<SlotMark> marks;
  // The slot that shares the texture goes in the same operation, so that
  // both slots end as they were or as asked, never with neither installed.
  int other = texture ? conflicting_slot(dos, slot, *texture.first) : 0;
  if (other != 0) {
    operation.out.push_back(slot_removal(dos, other));
    marks.push_back({other, kEmptyMark});
  }
  UnitIn unit{slot_unit(slot), {}};
  if (Outcome listed = slot_files(dos, slot, &unit.groups); !listed) {
    say_not_done(dos, operation.what, slot_unit(slot), listed.cause);
    return;
  }
  operation.in.push_back(std::move(unit));
  marks.push_back({slot, kInstalledMark});
  record_slot_marks(&operation, std::move(marks));
  // The record is confirmed last, as the copy of its new form said.
  if (run_operation(dos, operation)) say_files_copied(dos.console(), 1);
}

}  // namespace tarnwick
