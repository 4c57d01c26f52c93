// What an aircraft slot brings into the simulator, as the add-on engine
// sees it: the slot is one unit ("PLANE_07") of every "*.air" file of its
// folder, which goes to the pilots folder, and every "*.?af" file, which
// goes to the texture folder.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_UNITS_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_UNITS_H_

#include <string>
#include <string_view>
#include <vector>

#include "menu/addon_engine.h"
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
// false when the folder cannot be entered. Entered and left at home.
bool slot_files(Dos& dos, int slot, std::vector<ArrivalGroup>* groups);

// The same files as ledger keys, in the order a removal names them.
std::vector<std::string> slot_removal_order(const std::vector<ArrivalGroup>& groups);

// The slots "aircraft.dat" marks installed, with their files, for carrying
// a store of an earlier release over.
std::vector<UnitIn> installed_aircraft_units(Dos& dos);

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_UNITS_H_
