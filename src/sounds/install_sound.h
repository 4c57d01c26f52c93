// Installing one entry of a sound folder as the simulator's engine sound.
//
// From home (newfiles\spdata) it enters the sound folder, makes the working
// copy TEMP.WAV of the entry (working_copy.h), runs the kind's fixed
// installation command, deletes TEMP.WAV, goes home and deletes "sound.lst".
// No name the user picked is ever part of a command line.
//
// When no whole working copy could be made (the entry is a folder, has gone,
// cannot be read, is no plain name of the folder; the disk is full), the
// installation command does not run: the simulator's sound keeps what it
// had, no TEMP.WAV is left, and a message says which sound was not replaced
// and why. The clean-up runs as usual. When the entry is TEMP.WAV itself,
// it is installed as it is and kept.
//
// When the sound folder cannot be entered the guarded folder change says so
// and nothing more is done. Returns at home on every path.
#ifndef TARNWICK_SOUNDS_INSTALL_SOUND_H_
#define TARNWICK_SOUNDS_INSTALL_SOUND_H_

#include <string_view>

#include "platform/dos.h"
#include "sounds/sound_kinds.h"

namespace tarnwick {

void install_sound(Dos& dos, const SoundKind& kind, std::string_view entry);

}  // namespace tarnwick

#endif  // TARNWICK_SOUNDS_INSTALL_SOUND_H_
