// What a panel installation brings into the simulator, as the add-on
// engine sees it, and the Panel manager's row of the kinds of add-on
// (addon_kind.h): each panel folder is a unit of its own ("PANEL_05") for
// its gauges, pictures, pilots and textures, and each plane type's panel
// file is a unit too ("TYPE_A"), since types that share a folder have
// panel files of their own.
#ifndef TARNWICK_PANELS_PANEL_UNITS_H_
#define TARNWICK_PANELS_PANEL_UNITS_H_

#include <string>
#include <vector>

#include "addons/addon_engine.h"
#include "addons/addon_kind.h"
#include "menu/tree.h"
#include "panels/plane_dat.h"
#include "platform/dos.h"

namespace tarnwick {

// The units that "plane.dat" says are installed, with the files they
// brought (the panel files from their backups' point of view: the type's
// file in "panels"), for carrying a tree from before the ledger over:
// added to `*units`. A folder that cannot be read brings nothing; a
// "plane.dat" that is there but cannot be read fails, said in one line.
Outcome installed_panel_units(Dos& dos, std::vector<UnitIn>* units);

// The panel folders NEWFILES\NEWPANEL\PANEL_01 to PANEL_40, and the plane
// types A to L, whose panel files come from those folders.
inline constexpr UnitForm kPanelUnitForms[] = {
    {kPanelFolderStem, kPanelFolderCount, "", kPanelsDir, true},
    {"type", 0, "ABCDEFGHIJKL", "", false},
};
inline constexpr const UnitForm& kPanelFolderUnits = kPanelUnitForms[0];
inline constexpr const UnitForm& kPlaneTypeUnits = kPanelUnitForms[1];

// The kinds of files a panel folder brings and the simulator folder each
// goes to, in the order of the old copy lines; a restore takes them out
// and names them by rank.
inline constexpr BroughtFiles kPanelBrought[] = {
    {"*.bin", "PANELS", 1, true},  {"*.gau", "PANELS", 2, true}, {"*.icn", "PANELS", 4, true},
    {"*.pcx", "PANELS", 3, true},  {"*.pix", "PANELS", 5, true}, {"*.stn", "PILOTS", 6, true},
    {"*.pan", "TEXTURE", 7, true},
};

// The panel file on its way (the installation's DOS text copy), and the
// working copy of "plane.dat" that a run of a release before the journal
// carried the records could leave.
inline constexpr std::string_view kPanelFileCopy = "tmp.pnl";
inline constexpr WorkingCopy kPanelWorkingCopies[] = {{kPanelFileCopy, false},
                                                      {"plane.tmp", false}};

inline constexpr AddOnKind kPanelAddOns = {
    kPanelUnitForms,         kPanelBrought,       kPlaneDat,
    write_default_plane_dat, kPanelWorkingCopies, installed_panel_units,
};

// "PANEL_07" for folder 7 (1 to 40); "TYPE_A" for the type of letter 'A'.
std::string panel_unit(int folder);
std::string type_unit(char letter);

// The files of panel folder `folder` (1 to 40), one group per kind, seen
// from home; when the folder cannot be entered or listed, the cause (and
// `groups` is not to be trusted). Entered and left at home.
Outcome panel_folder_files(Dos& dos, int folder, std::vector<ArrivalGroup>* groups);

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_PANEL_UNITS_H_
