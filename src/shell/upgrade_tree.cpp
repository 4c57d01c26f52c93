#include "shell/upgrade_tree.h"

#include <string>
#include <vector>

#include "aircraft/aircraft_dat.h"
#include "menu/tree.h"
#include "platform/dos_names.h"
#include "shell/shell_messages.h"
#include "shell/tree_job.h"

namespace tarnwick {
namespace {

// The old tree's sub-folders whose files move on to a folder of their own.
constexpr std::string_view kMovedFolders[] = {kJetSoundDir, kPropSoundDir, kDataDir};

// The lines that move those files on, run in newfiles\newpanel. An "rmdir"
// may be refused (a file DOS cannot see stays in the folder, and so does
// the folder, as it did under DOS); the copies and deletions must work.
struct MoveLine {
  std::string_view line;
  bool may_be_refused;
};
constexpr MoveLine kMoveLines[] = {
    {"copy sound_j\\*.* ..\\sound_j", false}, {"del sound_j\\*.*", false},
    {"copy sound_p\\*.* ..\\sound_p", false}, {"del sound_p\\*.*", false},
    {"copy spdata\\*.* ..\\spdata", false},   {"del spdata\\*.*", false},
    {"rmdir sound_j", true},                  {"rmdir sound_p", true},
    {"rmdir spdata", true},
};

std::string joined(std::string_view a, std::string_view b) {
  std::string path(a);
  return path.append("\\").append(b);
}

// Sets `*arrived` when old file `relative` (a path below the old tree, on
// its on-disk names) is found, with its bytes, where the upgrade puts it.
// Fails only when a file could not be read.
Outcome file_arrived(Dos& dos, const std::string& relative, bool* arrived) {
  std::string old_path = joined(kOldTreeDir, relative);
  size_t slash = relative.find('\\');
  if (slash != std::string::npos && relative.find('\\', slash + 1) == std::string::npos) {
    std::string folder = relative.substr(0, slash);
    std::string name = relative.substr(slash + 1);
    for (std::string_view moved : kMovedFolders) {
      if (!dos_names_equal(folder, moved)) continue;
      std::string moved_path = joined(joined(kNewFilesDir, moved), name);
      // The old aircraft.dat is replaced on purpose by an empty one.
      if (moved == kDataDir && dos_names_equal(name, kAircraftDat)) {
        FileSearch search = dos.find_first_file(moved_path);
        *arrived = search.first.has_value();
        return search.outcome;
      }
      Outcome compared = dos.compare_files(old_path, moved_path, arrived);
      if (!compared || *arrived) return compared;
    }
  }
  return dos.compare_files(old_path, joined(joined(kNewFilesDir, kPanelsDir), relative),
                           arrived);
}

}  // namespace

Outcome check_old_tree_arrived(Dos& dos, std::string* first_missing) {
  std::vector<std::string> files;
  Outcome listed = dos.list_tree_files(kOldTreeDir, &files);
  if (!listed) {
    *first_missing = dos_upper(kOldTreeDir);
    return listed;
  }
  for (const std::string& relative : files) {
    bool arrived = false;
    Outcome read = file_arrived(dos, relative, &arrived);
    if (!read || !arrived) {
      *first_missing = joined(dos_upper(kOldTreeDir), relative);
      return read ? Outcome::failure(Cause::kNotFound) : read;
    }
  }
  return Outcome::success();
}

Outcome upgrade_tree(Dos& dos) {
  // From the old "newpanel" up to the FS5 root, where the job starts and
  // to which a failed folder change brings it back.
  CommandResult moved_up = dos.run_command("cd ..");
  TreeJob job(dos);
  if (!moved_up.done()) job.check("\"cd ..\"", moved_up.outcome);
  dos.console().write(shell_messages::kUpgrading);
  job.make_new_files_dir(kUpgradeMarker);
  job.enter("cd newfiles");
  for (std::string_view folder :
       {kAircraftDir, kPanelsDir, kJetSoundDir, kPropSoundDir, kDataDir}) {
    job.make_dir(folder);
  }
  job.enter("cd newpanel");
  job.run("xcopy ..\\..\\newpanel /s /e");
  for (const MoveLine& move : kMoveLines) {
    if (!move.may_be_refused) {
      job.run(move.line);
    } else if (job.ok()) {
      dos.run_command(move.line);
    }
  }
  job.enter("cd ..\\spdata");
  job.write(kAircraftDat, write_default_aircraft_dat);
  job.enter("cd ..\\aircraft");
  job.make_numbered_folders(kAircraftFolderStem);
  job.enter("cd ..\\..");
  if (job.ok()) {
    std::string missing;
    Outcome arrived = check_old_tree_arrived(dos, &missing);
    std::string step = std::string(shell_messages::kStepCheck) + missing;
    if (arrived.cause == Cause::kNotFound) {
      job.stop(step, shell_messages::kNotArrived);
    } else {
      job.check(step, arrived);
    }
  }
  // The old tree goes only once all of the new one is on the disk, and the
  // marker only once the old tree has gone.
  job.flush_new_files();
  job.run("deltree /Y newpanel");
  job.remove_marker(kUpgradeMarker);
  if (!job.ok()) job.report(shell_messages::kUpgradeStopped, shell_messages::kUpgradeNext);
  return job.outcome();
}

}  // namespace tarnwick
