// What each field of a ledger line may be: exactly the forms the program
// itself writes, so that a damaged or hand-made line can never make an
// operation move a file the ledger has no business with.
#ifndef TARNWICK_ADDONS_LEDGER_RULES_H_
#define TARNWICK_ADDONS_LEDGER_RULES_H_

#include <string_view>

namespace tarnwick {

// One of the simulator folders add-ons bring files into ("PANELS").
bool is_ledger_folder(std::string_view folder);

// A unit a kind of add-on can name: PANEL_01 to PANEL_40, TYPE_A to
// TYPE_L, PLANE_01 to PLANE_80, SOUND_P, SOUND_J.
bool is_ledger_unit(std::string_view unit);

// A kept version of the store: "ORIGINAL\VERSIONS\V" and seven digits
// ".KEP".
bool is_kept_version_path(std::string_view under);

// What may lie under file `name` of simulator folder `folder` (both as the
// ledger spells them): "-"; a kept version; the first-start backup of that
// very file; the file of that name in a panel folder, an aircraft slot or
// (for SOUND) a sound folder; the ORIGINAL\FOLDER\NAME of that very file
// that a store from before the ledger kept. All upper case.
bool is_ledger_under(std::string_view under, std::string_view folder, std::string_view name);

}  // namespace tarnwick

#endif  // TARNWICK_ADDONS_LEDGER_RULES_H_
