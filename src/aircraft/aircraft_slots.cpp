/*
 * Builds two tables of the slot folders, paths from home and upper-case labels, and uses them to
 * turn a listed name into a slot number and to enter a slot's folder. The way back is a fixed
 * relative path, so it works only from a folder two levels below newfiles.
 */
#include "aircraft/aircraft_slots.h"

#include "platform/dos_names.h"

namespace tarnwick {
namespace {

constexpr std::string_view kSlotFolderFromHome = "..\\aircraft\\";
constexpr std::string_view kSlotFolderToHome = "cd ..\\..\\spdata";

SlotTable build_table(bool labels) {
  SlotTable table;
  for (int slot = 1; slot <= kAircraftFolderCount; ++slot) {
    std::string folder = numbered_folder(kAircraftFolderStem, slot);
    table[static_cast<size_t>(slot)] =
        labels ? dos_upper(folder) : std::string(kSlotFolderFromHome) + folder;
  }
  return table;
}

}  // namespace

const SlotTable& aircraft_folder_paths() {
  static const SlotTable paths = build_table(false);
  return paths;
}

const SlotTable& aircraft_folder_labels() {
  static const SlotTable labels = build_table(true);
  return labels;
}

int slot_of_label(std::string_view upper_name) {
  const SlotTable& labels = aircraft_folder_labels();
  // Starts at 1 because entry 0 is an empty string: the empty word that ends the scan's listing
  // would match it. The match is exact, so "PLANE_7" gives 0.
  for (int slot = 1; slot <= kAircraftFolderCount; ++slot) {
    if (labels[static_cast<size_t>(slot)] == upper_name) return slot;
  }
  return 0;
}

bool enter_slot_folder(FolderGuard& guard, int slot) {
  return guard.enter("cd " + aircraft_folder_paths()[static_cast<size_t>(slot)]);
}

void leave_slot_folder(Dos& dos, FolderGuard& guard) {
  dos.run_command(kSlotFolderToHome);
  if (!guard.at_home()) guard.go_home();
}

}  // namespace tarnwick
