// What an aircraft slot brings into the simulator, as the add-on engine
// sees it, and the Aircraft manager's row of the kinds of add-on
// (addon_kind.h): the slot is one unit ("PLANE_07") of every "*.air" file
// of its folder, which goes to the pilots folder, and every "*.?af" file,
// which goes to the texture folder.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_UNITS_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_UNITS_H_

#include <string>
#include <vector>

#include "addons/addon_engine.h"
#include "addons/addon_kind.h"
#include "aircraft/aircraft_dat.h"
#include "aircraft/slot_marks.h"
#include "menu/tree.h"
#include "platform/dos.h"

namespace tarnwick {

// The slots "aircraft.dat" marks installed, with their files, for carrying
// a tree from before the ledger over: added to `*units`. A folder that
// cannot be read brings nothing; an "aircraft.dat" that is there but
// cannot be read fails, said in one line.
Outcome installed_aircraft_units(Dos& dos, std::vector<UnitIn>* units);

// The slot folders NEWFILES\AIRCRAFT\PLANE_01 to PLANE_80.
inline constexpr UnitForm kSlotUnits[] = {
    {kAircraftFolderStem, kAircraftFolderCount, "", kAircraftDir, true},
};

// In the order of the old copy lines, which is also the order a removal
// names the files in.
inline constexpr BroughtFiles kAircraftBrought[] = {
    {"*.air", "PILOTS", 1, true},
    {"*.?af", "TEXTURE", 2, true},
};

// The working copies a stopped run can leave: that of "aircraft.dat" from a
// release before the journal carried the records, and the 80-slot form a
// start makes of a 40-slot one.
inline constexpr std::string_view kWidenedAircraftDat = "temp.dat";
inline constexpr WorkingCopy kAircraftWorkingCopies[] = {{"aircraft.tmp", false},
                                                         {kWidenedAircraftDat, false}};

inline constexpr AddOnKind kAircraftAddOns = {
    kSlotUnits,
    kAircraftBrought,
    kAircraftDat,
    write_default_aircraft_dat,
    kAircraftWorkingCopies,
    installed_aircraft_units,
};

// "PLANE_07" for slot 7 (1 to 80).
std::string slot_unit(int slot);

// The files of slot `slot`'s folder, one group per kind, seen from home;
// when the folder cannot be entered or listed, the cause (and `groups` is
// not to be trusted). Entered and left at home.
Outcome slot_files(Dos& dos, int slot, std::vector<ArrivalGroup>* groups);

// Slot `slot` as an operation takes it out: every file the ledger knows
// it brought, named "removed NAME" as it goes, first in the order its
// folder holds them now (a folder that is gone names them in the ledger's
// order), and then the copy line of the new "aircraft.dat", as the old
// removal said them. At home.
UnitOut slot_removal(Dos& dos, int slot);

// Makes `operation` write `marks` into "aircraft.dat" with its files,
// under its journal: one record write for every slot it changes.
void record_slot_marks(Operation* operation, std::vector<SlotMark> marks);

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_UNITS_H_
