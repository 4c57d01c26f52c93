/*
 * Restores a kind's sound either through the add-on engine or with a plain copy command, and finds
 * sounds that differ from their backups for carrying an older tree over. The ledger read comes
 * first: if it fails, the restore ends with a message and nothing is copied. Both entry points use
 * paths relative to home, so they must run there.
 */
#include "sounds/restore_sound.h"

#include <string>

#include "addons/addon_engine.h"
#include "addons/ledger.h"
#include "platform/dos_names.h"
#include "sounds/sound_units.h"

namespace tarnwick {
namespace {

constexpr std::string_view kSimulatorSounds = "..\\..\\sound\\";  // from home

// A path from home as a message names it, from the FS5 root and upper
// case: "SOUND\PROP.WAV", "NEWFILES\SPDATA\PROP.W_V".
std::string shown_from_root(std::string_view from_home) {
  constexpr std::string_view kUp = "..\\..\\";
  if (from_home.starts_with(kUp)) return dos_upper(from_home.substr(kUp.size()));
  return dos_upper(std::string(kHomeFromRoot) + "\\" + std::string(from_home));
}

// "copy prop.w_v ..\\..\\sound\\prop.wav": run at home, the simulator's
// own sound back from its backup.
std::string restore_line(const SimulatorBackup& own) {
  std::string line = "copy ";
  line.append(own.backup).append(" ..\\..\\").append(own.folder).append("\\").append(own.file);
  return line;
}

}  // namespace

void restore_sound(Dos& dos, const SoundKind& kind, AddOnKinds kinds) {
  LedgerRead read = read_ledger(dos, kinds);
  if (!read.outcome) {
    say_not_done(dos, NotDone::kSoundPutBack, read.where, read.outcome.cause);
    return;
  }
  std::string unit = sound_unit(kind);
  // With no unit in the ledger the engine has nothing to take out, so only the backup copy is
  // left.
  if (!ledger_holds_unit(read.ledger, unit)) {
    dos.run_command(restore_line(*kind.own));
    return;
  }
  Operation operation;
  operation.what = NotDone::kSoundPutBack;
  operation.kinds = kinds;
  operation.ledger = &read;
  operation.out.push_back({unit, {}, false, 1});
  run_operation(dos, operation);
}

Outcome installed_sound_units(Dos& dos, std::vector<UnitIn>* units) {
  for (const SoundKind* kind : {&kPropellerKind, &kJetKind}) {
    std::string simulator = std::string(kSimulatorSounds) + std::string(kind->installed_name);
    const SimulatorBackup* backup = kind->own;
    // A kind whose sound or backup is not found is skipped without failing, since there is nothing
    // to compare.
    if (!dos.find_first_file(simulator) || !dos.find_first_file(backup->backup)) continue;
    bool same = false;
    std::string_view unreadable;
    // A failure on the jet sound leaves a propeller unit already added in `*units`, so the outcome
    // must be checked before the list is used.
    if (Outcome compared = dos.compare_files(simulator, backup->backup, &same, &unreadable);
        !compared) {
      say_not_done(dos, NotDone::kLedgerWritten, shown_from_root(unreadable), compared.cause);
      return compared;
    }
    if (same) continue;
    units->push_back(
        {sound_unit(*kind),
         {{{{std::string(kSoundFolder), std::string(kind->installed_name), simulator}}}}});
  }
  return Outcome::success();
}

}  // namespace tarnwick
