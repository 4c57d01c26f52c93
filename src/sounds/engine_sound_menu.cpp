#include "sounds/engine_sound_menu.h"

namespace tarnwick {

void engine_sound_menu(Dos&) {}

}  // namespace tarnwick
