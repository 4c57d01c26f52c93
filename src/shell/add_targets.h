// Where `--add` may put a unit: the panel and slot folders that are free.
//
// A numbered folder is free when it is empty (or not there at all) and
// nothing names it: no plane type's record in plane.dat (a panel folder),
// no installed mark in aircraft.dat (a slot), and no layer of the ledger,
// which may keep a file of an add-on folder as the version to put back, so
// that writing into that folder could spoil a later restore. A folder that
// holds anything, even a name DOS cannot see, is not free, and neither is
// a link.
#ifndef TARNWICK_SHELL_ADD_TARGETS_H_
#define TARNWICK_SHELL_ADD_TARGETS_H_

#include <string>

#include "add/unit_finder.h"
#include "aircraft/aircraft_dat.h"
#include "addons/ledger.h"
#include "panels/plane_dat.h"
#include "platform/dos.h"

namespace tarnwick {

// What names the numbered folders, read from home.
struct FolderClaims {
  PlaneRecords records{};
  AircraftItems slots = fresh_aircraft_items();
  Ledger ledger;
};

// Reads the claims from home ("newfiles\spdata" below the current
// directory, the FS5 root). A file there that cannot be read fails, with
// its name in `*file` ("PLANE.DAT"): nothing may be taken for free then.
Outcome load_folder_claims(Dos& dos, FolderClaims* out, std::string* file);

enum class Claimant { kNone, kPlaneDat, kAircraftDat, kLedger };

// Who names folder `number` of the folders for `kind` (panel or aircraft).
Claimant claimant_of(const FolderClaims& claims, UnitKind kind, int number);

// A numbered folder as the disk holds it.
struct NumberedFolder {
  std::string parent;     // the host folder of the numbered folders
  std::string disk_name;  // its on-disk name, empty when it is not there
  bool empty = false;     // there, a real folder, and holding nothing
};

// The state of folder `number` for `kind`; fails when the parent folder
// ("newfiles\newpanel") or the folder cannot be read.
Outcome look_at_folder(Dos& dos, UnitKind kind, int number, NumberedFolder* out);

// "panel", "plane"; 40 or 80; "newfiles\newpanel" from the FS5 root.
std::string_view folder_stem(UnitKind kind);
int folder_count(UnitKind kind);
std::string_view folders_parent(UnitKind kind);

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_ADD_TARGETS_H_
