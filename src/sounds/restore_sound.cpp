#include "sounds/restore_sound.h"

#include <string>

#include "addons/ledger.h"

namespace tarnwick {
namespace {

// "copy prop.w_v ..\\..\\sound\\prop.wav": run at home, the simulator's
// own sound back from its backup.
std::string restore_line(const SimulatorBackup& own) {
  std::string line = "copy ";
  line.append(own.backup).append(" ..\\..\\").append(own.folder).append("\\").append(own.file);
  return line;
}

}  // namespace

void restore_sound(Dos& dos, const SoundKind& kind) {
  LedgerRead read = read_ledger(dos);
  if (!read.outcome) {
    say_not_done(dos, NotDone::kSoundPutBack, read.where, read.outcome.cause);
    return;
  }
  if (!ledger_holds_unit(read.ledger, kind.unit)) {
    dos.run_command(restore_line(*kind.own));
    return;
  }
  Operation operation;
  operation.what = NotDone::kSoundPutBack;
  operation.out.push_back({std::string(kind.unit), {}, false, 1});
  run_operation(dos, operation);
}

std::vector<UnitIn> installed_sound_units(Dos& dos) {
  std::vector<UnitIn> units;
  for (const SoundKind* kind : {&kPropellerKind, &kJetKind}) {
    std::string simulator = "..\\..\\sound\\" + std::string(kind->installed_name);
    const SimulatorBackup* backup = kind->own;
    if (!dos.find_first_file(simulator) ||
        !dos.find_first_file(backup->backup) || dos.same_contents(simulator, backup->backup)) {
      continue;
    }
    units.push_back({std::string(kind->unit),
                     {{{{std::string(kSoundFolder), std::string(kind->installed_name), simulator}}}}});
  }
  return units;
}

}  // namespace tarnwick
