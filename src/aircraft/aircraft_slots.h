// The 80 aircraft slots and their folders newfiles\aircraft\plane_01 to
// plane_80, and the way from home (newfiles\spdata) into a slot folder and
// back.
//
// Both tables are indexed by slot number 1 to 80; entry 0 is no slot and
// stays empty. They are built once, on first use, and never change.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_SLOTS_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_SLOTS_H_

#include <array>
#include <string>

#include "menu/folder_guard.h"
#include "menu/tree.h"

namespace tarnwick {

using SlotTable = std::array<std::string, kAircraftFolderCount + 1>;

// "..\\aircraft\\plane_07": the slot folder seen from home.
const SlotTable& aircraft_folder_paths();
// "PLANE_07": the slot folder's name, as a listing reports it.
const SlotTable& aircraft_folder_labels();

// The slot whose label is `upper_name` exactly, or 0 for none.
int slot_of_label(std::string_view upper_name);

// Enters slot `slot`'s folder from home through `guard`. False when it
// cannot be entered, with the guard's message; the program is then home
// again (see folder_guard.h).
bool enter_slot_folder(FolderGuard& guard, int slot);

// From a slot folder back home: the "cd ..\\..\\spdata" line, and home by
// the guard should that line have led anywhere else.
void leave_slot_folder(Dos& dos, FolderGuard& guard);

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_SLOTS_H_
