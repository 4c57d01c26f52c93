// What each field of a ledger line may be: exactly the forms the program
// itself writes, so that a damaged or hand-made line can never make an
// operation move a file the ledger has no business with. The units and
// the simulator folders are those the kinds of add-on name (addon_kind.h).
#ifndef TARNWICK_ADDONS_LEDGER_RULES_H_
#define TARNWICK_ADDONS_LEDGER_RULES_H_

#include <string_view>

#include "addons/addon_kind.h"

namespace tarnwick {

// One of the simulator folders `kinds` bring files into ("PANELS").
bool is_ledger_folder(std::string_view folder, AddOnKinds kinds);

// A unit one of `kinds` names: PANEL_01 to PANEL_40, TYPE_A to TYPE_L,
// PLANE_01 to PLANE_80, SOUND_P, SOUND_J for the managers' rows.
bool is_ledger_unit(std::string_view unit, AddOnKinds kinds);

// The store's kept versions, from home: "ORIGINAL\VERSIONS\V" and seven
// digits ".KEP".
inline constexpr std::string_view kVersionsFromHome = "ORIGINAL\\VERSIONS\\";
bool is_kept_version_path(std::string_view under);
// The number of kept version `under` (upper case); 0 for a path that is none.
unsigned kept_version_number(std::string_view under);

// What may lie under file `name` of simulator folder `folder` (both as the
// ledger spells them): "-"; a kept version; the first-start backup of that
// very file; a file of a unit's add-on folder, of a kind that brings files
// into `folder`: of the same name, or any name where that kind's files
// take a name of the simulator's (a sound folder's); the ORIGINAL\FOLDER\NAME
// of that very file that a store from before the ledger kept. All upper
// case.
bool is_ledger_under(std::string_view under, std::string_view folder, std::string_view name,
                     AddOnKinds kinds);

}  // namespace tarnwick

#endif  // TARNWICK_ADDONS_LEDGER_RULES_H_
