// The Sound manager's entry: the engine sound menu. Entered and left at the
// FS5 root; works from home (newfiles\spdata) in between.
#ifndef TARNWICK_SOUNDS_ENGINE_SOUND_MENU_H_
#define TARNWICK_SOUNDS_ENGINE_SOUND_MENU_H_

#include "platform/dos.h"

namespace tarnwick {

void engine_sound_menu(Dos& dos);

}  // namespace tarnwick

#endif  // TARNWICK_SOUNDS_ENGINE_SOUND_MENU_H_
