/*
 * Runs the aircraft menu in a loop until the exit choice, and lets the mark read from
 * "aircraft.dat" after each choice decide between removing and installing that slot.
 */
#include "aircraft/aircraft_manager.h"

#include <string>

#include "aircraft/aircraft_install.h"
#include "aircraft/aircraft_menu.h"
#include "aircraft/aircraft_removal.h"
#include "aircraft/aircraft_scan.h"
#include "aircraft/slot_marks.h"
#include "menu/folder_guard.h"
#include "menu/read_choice.h"
#include "menu/tree.h"

namespace tarnwick {

void run_aircraft_manager(Dos& dos, AircraftState& state, AddOnKinds kinds) {
  FolderGuard root(dos);
  if (!root.enter("cd " + std::string(kHomeFromRoot))) return;
  for (;;) {
    if (scan_needed(state)) scan_aircraft_folders(dos, state);
    int16_t choice = show_aircraft_menu(dos, state);
    if (choice == kExitChoice) break;
    bool installed = read_slot_marks(dos).installed(choice);
    dos.clear_screen();
    if (installed) {
      remove_aircraft(dos, choice, kinds);
    } else {
      install_aircraft(dos, choice, kinds);
    }
  }
  dos.run_command("cd " + std::string(kRootFromHome));
  // The "cd" line above normally leads back to the root; the guard changes folder only when it did
  // not.
  if (!root.at_home()) root.go_home();
}

}  // namespace tarnwick
