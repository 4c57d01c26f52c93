// The Sound manager's entry: the engine sound menu.
//
// Entered and left at the FS5 root; works from home (newfiles\spdata) in
// between. It shows the menu once and acts on the first answer that is not
// 0 (other answers are ignored silently, without a redraw): 1 and 2 list the
// propeller or jet sounds and install the one chosen (select_sound.h); 3 and
// 4 put the simulator's own propeller or jet sound back from its backup;
// X and every other number do nothing. Then it goes back to the FS5 root by
// one "cd ..\\.." and returns: one action per visit.
#ifndef TARNWICK_SOUNDS_ENGINE_SOUND_MENU_H_
#define TARNWICK_SOUNDS_ENGINE_SOUND_MENU_H_

#include "addons/addon_kind.h"
#include "platform/dos.h"

namespace tarnwick {

// Its operations read the ledger by the rules of `kinds`.
void engine_sound_menu(Dos& dos, AddOnKinds kinds);

}  // namespace tarnwick

#endif  // TARNWICK_SOUNDS_ENGINE_SOUND_MENU_H_
