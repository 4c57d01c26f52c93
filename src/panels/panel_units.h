// What a panel installation brings into the simulator, as the add-on
// engine sees it: each panel folder is a unit of its own ("PANEL_05") for
// its gauges, pictures, pilots and textures, and each plane type's panel
// file is a unit too ("TYPE_A"), since types that share a folder have
// panel files of their own.
#ifndef TARNWICK_PANELS_PANEL_UNITS_H_
#define TARNWICK_PANELS_PANEL_UNITS_H_

#include <string>
#include <string_view>
#include <vector>

#include "addons/addon_engine.h"
#include "panels/plane_types.h"
#include "platform/dos.h"

namespace tarnwick {

// The kinds of files a panel folder brings and the simulator folder each
// goes to, in the order of the old copy lines.
struct PanelKind {
  std::string_view pattern;
  std::string_view folder;
};
inline constexpr PanelKind kPanelKinds[] = {
    {"*.bin", "PANELS"}, {"*.gau", "PANELS"}, {"*.icn", "PANELS"}, {"*.pcx", "PANELS"},
    {"*.pix", "PANELS"}, {"*.stn", "PILOTS"}, {"*.pan", "TEXTURE"},
};
// The order in which a restore takes the kinds out and names them.
inline constexpr size_t kRemovalOrder[] = {0, 1, 3, 2, 4, 5, 6};

std::string panel_unit(int folder);
std::string type_unit(char letter);

// The files of panel folder `folder` (1 to 40), one group per kind, seen
// from home; when the folder cannot be entered or listed, the cause (and
// `groups` is not to be trusted). Entered and left at home.
Outcome panel_folder_files(Dos& dos, int folder, std::vector<ArrivalGroup>* groups);

// The same files as ledger keys, in the order a restore names them.
std::vector<std::string> removal_order(const std::vector<ArrivalGroup>& groups);

// The units that "plane.dat" says are installed, with the files they
// brought (the panel files from their backups' point of view: the type's
// file in "panels"), for carrying a store of an earlier release over:
// added to `*units`. A folder that cannot be read brings nothing; it
// never fails.
Outcome installed_panel_units(Dos& dos, std::vector<UnitIn>* units);

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_PANEL_UNITS_H_
