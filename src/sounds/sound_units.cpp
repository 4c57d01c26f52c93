/*
 * Builds a kind's unit name from the first unit form.
 */
#include "sounds/sound_units.h"

namespace tarnwick {

std::string sound_unit(const SoundKind& kind) {
  return lettered_unit(kSoundUnits[0], kind.unit_letter);
}

}  // namespace tarnwick
