#include "panels/engine_type_menu.h"

namespace tarnwick {

void engine_type_menu(Dos&, PanelState&) {}

}  // namespace tarnwick
