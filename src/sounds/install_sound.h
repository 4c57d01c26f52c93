// Installing one entry of a sound folder as the simulator's engine sound.
//
// At home (newfiles\spdata): the entry, read from the kind's sound folder,
// goes over the simulator's sound as one operation of the add-on engine
// (addon_engine.h), which keeps what it covers first, so that a restore
// puts that back; then "sound.lst" is deleted. No name the user picked is
// ever part of a command line, and no working copy is left in the sound
// folder, so none can be offered later.
//
// When the entry cannot be copied whole (a folder, gone, unreadable, no
// plain name of the folder, a full disk) the simulator's sound keeps what
// it had and one line says which file and why. An entry named TEMP.WAV is
// installed like any other and kept. Returns at home on every path.
#ifndef TARNWICK_SOUNDS_INSTALL_SOUND_H_
#define TARNWICK_SOUNDS_INSTALL_SOUND_H_

#include <string_view>

#include "addons/addon_kind.h"
#include "platform/dos.h"
#include "sounds/sound_kinds.h"

namespace tarnwick {

// The operation reads the ledger by the rules of `kinds`.
void install_sound(Dos& dos, const SoundKind& kind, std::string_view entry, AddOnKinds kinds);

}  // namespace tarnwick

#endif  // TARNWICK_SOUNDS_INSTALL_SOUND_H_
