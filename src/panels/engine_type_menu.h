// The Panel manager's entry: the engine type menu. Entered and left at the
// FS5 root; works from home (newfiles\spdata) in between.
#ifndef TARNWICK_PANELS_ENGINE_TYPE_MENU_H_
#define TARNWICK_PANELS_ENGINE_TYPE_MENU_H_

#include "panels/panel_state.h"
#include "platform/dos.h"

namespace tarnwick {

void engine_type_menu(Dos& dos, PanelState& state);

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_ENGINE_TYPE_MENU_H_
