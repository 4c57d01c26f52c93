// Putting the simulator's own engine sound back.
//
// When an installed sound of the kind covers it (addon_engine.h), the
// engine takes that sound out and puts back what it covered, saying the
// copy as the old restore line did; otherwise the kind's old restore line
// copies the backup over the simulator's sound. At home.
#ifndef TARNWICK_SOUNDS_RESTORE_SOUND_H_
#define TARNWICK_SOUNDS_RESTORE_SOUND_H_

#include <vector>

#include "addons/addon_engine.h"
#include "addons/addon_kind.h"
#include "platform/dos.h"
#include "sounds/sound_kinds.h"

namespace tarnwick {

// The ledger is read once, by the rules of `kinds`, for the choice and
// the operation both.
void restore_sound(Dos& dos, const SoundKind& kind, AddOnKinds kinds);

// The sounds that differ from their backups in a tree from before the
// ledger (the DOS program's records, or a store of originals), as
// installed units, for carrying that tree over: added to `*units`. A sound
// or backup that is there but cannot be read is never taken for one that
// differs: that fails, said in one line with the file and the cause.
Outcome installed_sound_units(Dos& dos, std::vector<UnitIn>* units);

}  // namespace tarnwick

#endif  // TARNWICK_SOUNDS_RESTORE_SOUND_H_
