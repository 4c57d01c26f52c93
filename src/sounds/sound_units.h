// What an installed sound is to the add-on engine, and the Sound
// manager's row of the kinds of add-on (addon_kind.h): each kind of engine
// sound is one unit, "SOUND_P" or "SOUND_J", named as its sound folder
// NEWFILES\SOUND_P or SOUND_J, that brings the one file chosen from that
// folder into the simulator's sound folder under the simulator's name.
#ifndef TARNWICK_SOUNDS_SOUND_UNITS_H_
#define TARNWICK_SOUNDS_SOUND_UNITS_H_

#include <string>
#include <vector>

#include "addons/addon_engine.h"
#include "addons/addon_kind.h"
#include "platform/dos.h"
#include "sounds/restore_sound.h"
#include "sounds/sound_kinds.h"

namespace tarnwick {

inline constexpr UnitForm kSoundUnits[] = {{"sound", 0, "PJ", "", true}};
static_assert(kSoundUnits[0].letters[0] == kPropellerKind.unit_letter &&
              kSoundUnits[0].letters[1] == kJetKind.unit_letter);

inline constexpr BroughtFiles kSoundBrought[] = {{"*.*", kSoundFolder, 1, false}};

// The copy the old program installed from, in the sound folder itself:
// a sound of the user's may have its name, so it is only reported.
inline constexpr WorkingCopy kSoundWorkingCopies[] = {{"temp.wav", true}};

inline constexpr AddOnKind kSoundAddOns = {
    kSoundUnits, kSoundBrought, "", nullptr, kSoundWorkingCopies, installed_sound_units,
};

// "SOUND_P" for the propeller sound.
std::string sound_unit(const SoundKind& kind);

}  // namespace tarnwick

#endif  // TARNWICK_SOUNDS_SOUND_UNITS_H_
