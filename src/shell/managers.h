// The table of the add-on managers: for each, its answer and row in the
// main menu, its entry point (entered and left at the FS5 root), and its
// row of the kinds of add-on (addon_kind.h), which the ledger, the engine,
// the carry-over of a tree from before the ledger, the start-up sweep and the
// reports read (addon_kinds.h). A fourth kind of add-on is a room of its
// own and one row here (CONTRIBUTING.md).
#ifndef TARNWICK_SHELL_MANAGERS_H_
#define TARNWICK_SHELL_MANAGERS_H_

#include <cstdint>
#include <string_view>

#include "addons/addon_kind.h"
#include "aircraft/aircraft_manager.h"
#include "aircraft/aircraft_units.h"
#include "panels/engine_type_menu.h"
#include "panels/panel_units.h"
#include "shell/addon_kinds.h"
#include "shell/program_state.h"
#include "sounds/engine_sound_menu.h"
#include "sounds/sound_units.h"

namespace tarnwick {

struct Manager {
  int16_t choice;
  std::string_view menu_row;
  void (*enter)(Dos& dos, ProgramState& state);
  const AddOnKind* kind;
};

inline constexpr Manager kManagers[] = {
    {1, "1.  Panel Installation Menu.",
     [](Dos& dos, ProgramState& state) { engine_type_menu(dos, state.panels, addon_kinds()); },
     &kPanelAddOns},
    {2, "2.  Sound Installation Menu.",
     [](Dos& dos, ProgramState&) { engine_sound_menu(dos, addon_kinds()); }, &kSoundAddOns},
    {3, "3.  Aircraft Installation Menu.",
     [](Dos& dos, ProgramState& state) {
       run_aircraft_manager(dos, state.aircraft, addon_kinds());
     },
     &kAircraftAddOns},
};

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_MANAGERS_H_
