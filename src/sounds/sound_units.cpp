#include "sounds/sound_units.h"

namespace tarnwick {

std::string sound_unit(const SoundKind& kind) {
  return lettered_unit(kSoundUnits[0], kind.unit_letter);
}

std::vector<UnitIn> installed_sound_units(Dos& dos) {
  std::vector<UnitIn> units;
  for (const SoundKind* kind : {&kPropellerKind, &kJetKind}) {
    std::string simulator = "..\\..\\sound\\" + std::string(kind->installed_name);
    const SimulatorBackup* backup = kind->own;
    if (!dos.find_first_file(simulator) || !dos.find_first_file(backup->backup) ||
        dos.same_contents(simulator, backup->backup)) {
      continue;
    }
    units.push_back(
        {sound_unit(*kind),
         {{{{std::string(kSoundFolder), std::string(kind->installed_name), simulator}}}}});
  }
  return units;
}

}  // namespace tarnwick
