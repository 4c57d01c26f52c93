// What the first-run setup and the upgrade share while they build the
// NEWFILES tree: a job of steps that stops at the first one that fails.
//
// Each step is done only while every step before it succeeded, and says
// whether the job goes on. The first failure is kept with its cause, so
// that the job can say where it stopped and why. A folder change that fails
// puts the program back at the FS5 root (FolderGuard), so no later line can
// run in a folder it was not meant for. A copy whose source is absent is no
// failure; a copy that could not be read or written is, and so is a folder
// that could not be made. The marker in "newfiles" leaves only by the last
// step, once everything else succeeded and is on the disk; until then the
// next start runs the job again, which is safe, since no manager runs
// while a marker stands.
#ifndef TARNWICK_SHELL_TREE_JOB_H_
#define TARNWICK_SHELL_TREE_JOB_H_

#include <string>
#include <string_view>

#include "menu/folder_guard.h"
#include "platform/dos.h"

namespace tarnwick {

class TreeJob {
 public:
  // The job starts, and comes back after a failed folder change, at the
  // current directory of `dos`, the FS5 root.
  explicit TreeJob(Dos& dos) : dos_(dos), guard_(dos) {}

  bool ok() const { return failure_.ok(); }
  Outcome outcome() const { return failure_; }

  // Makes "newfiles" in the FS5 root, at once holding `marker`
  // (kSetupMarker or kUpgradeMarker), so that no start can find the folder
  // without it before the job is done.
  bool make_new_files_dir(std::string_view marker);
  // Runs the "cd" line `cd_line`.
  bool enter(std::string_view cd_line);
  // Makes folder `name` here; one that exists already is fine.
  bool make_dir(std::string_view name);
  // Makes "panel_01" to "panel_10" (for the stem "panel") here.
  bool make_numbered_folders(std::string_view stem);
  // Runs command line `line`; one that finds nothing to do goes on.
  bool run(std::string_view line);
  // Writes data file `name` here with `writer`.
  bool write(std::string_view name, Outcome (*writer)(Dos&));
  // A step of the job's own, named `step`, that went as `outcome` says.
  bool check(std::string step, Outcome outcome);
  // Stops the job at step `step`, for `reason` (words of a message).
  bool stop(std::string step, std::string_view reason);
  // At the FS5 root: flushes the whole NEWFILES tree to the disk.
  bool flush_new_files();
  // At the FS5 root: removes `marker` from "newfiles" durably.
  bool remove_marker(std::string_view marker);

  // Says where and why the job stopped: a line that starts with `stopped`,
  // then the line `next`.
  void report(std::string_view stopped, std::string_view next);

 private:
  bool fail(std::string step, Cause cause);

  Dos& dos_;
  FolderGuard guard_;
  Outcome failure_;
  std::string failed_step_;
  std::string reason_;
};

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_TREE_JOB_H_
