// The Panel manager's entry: the AIRCRAFT ENGINE TYPE MENU, which shows the
// panel of each of the twelve plane types as "plane.dat" records it, and
// its sub-menu, which changes (C) or restores (R) the panel of the type
// whose letter was pressed. Both read single keys, in either case; keys
// they do not offer are ignored. A "plane.dat" that is there but cannot be
// read is said, with its cause, before each drawing of the menu, which
// then shows every type with its own panel (menu/not_done.h,
// say_not_shown). Entered and left at the FS5 root; works
// from home (newfiles\spdata) in between.
#ifndef TARNWICK_PANELS_ENGINE_TYPE_MENU_H_
#define TARNWICK_PANELS_ENGINE_TYPE_MENU_H_

#include "addons/addon_kind.h"
#include "panels/panel_state.h"
#include "platform/dos.h"

namespace tarnwick {

// Its operations read the ledger by the rules of `kinds`.
void engine_type_menu(Dos& dos, PanelState& state, AddOnKinds kinds);

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_ENGINE_TYPE_MENU_H_
