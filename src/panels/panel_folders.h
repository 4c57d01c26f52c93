// The forty numbered panel folders, "panel_01" to "panel_40" in the
// "newpanel" folder of the NEWFILES tree. Folder number 0 is no folder: it
// stands for the simulator's own panel wherever a folder number is stored.
#ifndef TARNWICK_PANELS_PANEL_FOLDERS_H_
#define TARNWICK_PANELS_PANEL_FOLDERS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "menu/tree.h"

namespace tarnwick {

struct PanelFolder {
  std::string path;   // from home: "..\\newpanel\\panel_07"
  std::string label;  // "PANEL_07"
};

// True for 1 to 40.
constexpr bool is_panel_folder_number(int number) {
  return number >= 1 && number <= kPanelFolderCount;
}

// Folder `number`, which must be 1 to 40.
const PanelFolder& panel_folder(int number);

// The number of the folder whose label is `name` in any case
// ("panel_07" gives 7), or 0 when no label is `name`.
int16_t panel_folder_number(std::string_view name);

// The way back home from a panel folder.
inline constexpr std::string_view kHomeFromPanelFolder = "cd ..\\..\\spdata";

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_PANEL_FOLDERS_H_
