// What the Panel manager keeps for the whole run: the panel table filled by
// the first scan of the panel folders, and the current panel selection.
// Held in the program's state (shell/program_state.h), not in globals.
#ifndef TARNWICK_PANELS_PANEL_STATE_H_
#define TARNWICK_PANELS_PANEL_STATE_H_

#include <array>
#include <cstdint>
#include <string>

#include "menu/tree.h"

namespace tarnwick {

// A panel file found by the scan, or an empty entry (no name, folder 0).
struct PanelEntry {
  std::string file_name;  // 8.3, upper case, as the search reported it
  int16_t folder = 0;     // 1 to 40
};

// The panel files found in the panel folders, in the order the scan met
// them, from entry 1 up without gaps. It holds at most 40; a scan ignores
// any further panel file.
struct PanelTable {
  bool scanned = false;  // set by the first scan of the run that listed the folders
  std::array<PanelEntry, kPanelFolderCount> entries;
};

// The panel the user last chose: its file and folder, or an empty name and
// folder 0 when nothing is chosen (at the start and after a Restore).
struct PanelSelection {
  std::string file_name;
  int16_t folder = 0;
};

struct PanelState {
  PanelTable table;
  PanelSelection selected_panel;
};

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_PANEL_STATE_H_
