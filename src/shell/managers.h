// The table of the add-on managers: for each, its answer and row in the
// main menu, its entry point (entered and left at the FS5 root), and what
// its records say is installed (for carrying an earlier release's tree
// over into the ledger). A fourth kind of add-on is a room of its own and
// one row here.
#ifndef TARNWICK_SHELL_MANAGERS_H_
#define TARNWICK_SHELL_MANAGERS_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "aircraft/aircraft_manager.h"
#include "aircraft/aircraft_units.h"
#include "addons/addon_engine.h"
#include "panels/engine_type_menu.h"
#include "panels/panel_units.h"
#include "shell/program_state.h"
#include "sounds/engine_sound_menu.h"
#include "sounds/restore_sound.h"

namespace tarnwick {

struct Manager {
  int16_t choice;
  std::string_view menu_row;
  void (*enter)(Dos& dos, ProgramState& state);
  // At home: adds what its records say is installed to `*units`; a failure
  // is said in its line and stops the carrying over.
  Outcome (*installed)(Dos& dos, std::vector<UnitIn>* units);
};

inline constexpr Manager kManagers[] = {
    {1, "1.  Panel Installation Menu.",
     [](Dos& dos, ProgramState& state) { engine_type_menu(dos, state.panels); },
     installed_panel_units},
    {2, "2.  Sound Installation Menu.",
     [](Dos& dos, ProgramState&) { engine_sound_menu(dos); }, installed_sound_units},
    {3, "3.  Aircraft Installation Menu.",
     [](Dos& dos, ProgramState& state) { run_aircraft_manager(dos, state.aircraft); },
     installed_aircraft_units},
};

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_MANAGERS_H_
