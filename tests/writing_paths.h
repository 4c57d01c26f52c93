// Every path on which the program writes, as a scripted session on a root
// prepared for it, and the checks that a crash, a kill or a full disk
// anywhere on such a path lost nothing: shared by the crash, kill and
// full-disk tests.
#ifndef TARNWICK_TESTS_WRITING_PATHS_H_
#define TARNWICK_TESTS_WRITING_PATHS_H_

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarnwick::test {

// What a path promises beyond losing nothing, checked after every
// interruption as well.
enum class Promise {
  // "plane.dat" never names less than the simulator holds: a type whose
  // panel file is not the simulator's own has a panel folder in its record.
  kRecordCoversSimulator,
  // "aircraft.dat" is a whole 80-slot file at every instant.
  kWholeAircraftDat,
  // Started again after the interruption, the program leaves the whole
  // tree, folder for folder, file for file and byte for byte, as the
  // undisturbed run left it.
  kRestartedAsUndisturbed,
  // Started again after the interruption of an upgrade, NEWFILES holds
  // every file of the old layout's tree, byte for byte, where the upgrade
  // puts it (tree_expectations.h).
  kOldTreeMovedWhole,
};

struct WritingPath {
  const char* name;
  // Makes the root at the given folder, ready for `input`.
  std::function<void(const std::filesystem::path& root)> prepare;
  std::string input;
  // True when the path changes each data file at most once, so that an
  // interruption leaves it as before or as after; a path of several steps
  // may also leave a state between them.
  bool one_step = true;
  std::vector<Promise> promises = {};

  bool promises_that(Promise promise) const;
};

// Setup, upgrade, the 40-slot conversion, the data-file repair, panel
// installation and restore, aircraft installation, removal and the
// installation over a conflicting slot, sound installation and restore,
// keeping and putting back originals.
const std::vector<WritingPath>& writing_paths();

// What a root held before a path ran and after it ran undisturbed.
// The simulator's folders ("panels", "pilots", "texture", "sound") file by
// file: "panels/NAME" (upper case) to its bytes.
using SimulatorTree = std::map<std::string, std::string>;
SimulatorTree simulator_tree(const std::filesystem::path& root);

struct Baseline {
  std::set<std::string> contents;   // every file's bytes, before or after
  std::set<std::string> originals;  // the simulator folders' files before
  SimulatorTree tree_before;        // the simulator's folders before and after
  SimulatorTree tree_after;
  std::set<std::string> kept_before;  // the bytes of home's files before: backups, the store
  std::set<std::string> plane_dat;  // "plane.dat" before and after
  std::set<std::string> aircraft_dat;
  // Every file of the root by its path there, and every folder ("PATH/",
  // no bytes), after the undisturbed run and a start after it.
  std::map<std::string, std::string> undisturbed;
  // For an upgrade: where in NEWFILES each file of the old tree belongs,
  // with its bytes.
  std::map<std::string, std::string> old_tree_moved;
};

// Runs `path` undisturbed on a copy of `start` (in `scratch`) and records
// the baseline.
Baseline baseline_of(const WritingPath& path, const std::filesystem::path& start,
                     const std::filesystem::path& scratch);

// The checks on `root` after an interruption and a restart (which the
// caller has run): "plane.dat" and "aircraft.dat" exist and are well
// formed and, for a one-step path, equal their state before or after it,
// and so does the whole simulator tree, name for name and byte for byte;
// every add-on file in a simulator folder is known to the ledger; every
// file holds bytes that some file held before or after (none torn); every
// simulator file's bytes are still somewhere in the root; and what the
// path promises (`Promise`), kRestartedAsUndisturbed only when
// `restarted`, when the history is whole too. Adds a failure for each that does not hold.
void expect_nothing_lost(const std::filesystem::path& root, const Baseline& baseline,
                         const WritingPath& path, bool restarted = true);

bool well_formed_plane_dat(const std::string& text);
bool well_formed_aircraft_dat(const std::string& text);

}  // namespace tarnwick::test

#endif  // TARNWICK_TESTS_WRITING_PATHS_H_
