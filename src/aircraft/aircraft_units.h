// What an aircraft slot brings into the simulator, as the add-on engine
// sees it: the slot is one unit ("PLANE_07") of every "*.air" file of its
// folder, which goes to the pilots folder, and every "*.?af" file, which
// goes to the texture folder.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_UNITS_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_UNITS_H_

#include <string>
#include <string_view>
#include <vector>

#include "aircraft/slot_marks.h"
#include "addons/addon_engine.h"
#include "platform/dos.h"

namespace tarnwick {

struct AircraftKind {
  std::string_view pattern;
  std::string_view folder;
};
// In the order of the old copy lines, which is also the order a removal
// names the files in.
inline constexpr AircraftKind kAircraftKinds[] = {
    {"*.air", "PILOTS"},
    {"*.?af", "TEXTURE"},
};

std::string slot_unit(int slot);

// The files of slot `slot`'s folder, one group per kind, seen from home;
// when the folder cannot be entered or listed, the cause (and `groups` is
// not to be trusted). Entered and left at home.
Outcome slot_files(Dos& dos, int slot, std::vector<ArrivalGroup>* groups);

// The same files as ledger keys, in the order a removal names them.
std::vector<std::string> slot_removal_order(const std::vector<ArrivalGroup>& groups);

// Slot `slot` as an operation takes it out: every file the ledger knows
// it brought, named "removed NAME" as it goes, first in the order its
// folder holds them now (a folder that is gone names them in the ledger's
// order), and then the copy line of the new "aircraft.dat", as the old
// removal said them. At home.
UnitOut slot_removal(Dos& dos, int slot);

// Makes `operation` write `marks` into "aircraft.dat" (through its working
// copy) with its files: one record write for every slot it changes.
void record_slot_marks(Operation* operation, std::vector<SlotMark> marks);

// The slots "aircraft.dat" marks installed, with their files, for carrying
// a store of an earlier release over: added to `*units`. A folder that
// cannot be read brings nothing; it never fails.
Outcome installed_aircraft_units(Dos& dos, std::vector<UnitIn>* units);

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_UNITS_H_
