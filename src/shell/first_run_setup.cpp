/*
 * Builds the NEWFILES tree as one fixed run of steps on a single TreeJob, which carries the result
 * from step to step. Folder changes are relative, so each "cd" into a folder needs its "cd .."
 * before the next sibling is made.
 */
#include "shell/first_run_setup.h"

#include "aircraft/aircraft_dat.h"
#include "panels/plane_dat.h"
#include "shell/shell_messages.h"
#include "shell/tree_job.h"

namespace tarnwick {

std::string backup_command(const SimulatorBackup& file) {
  std::string line = "copy ..\\..\\";
  line.append(file.folder).append("\\").append(file.file);
  line.append(" ").append(file.backup);
  return line;
}

Outcome first_run_setup(Dos& dos) {
  TreeJob job(dos);
  job.make_new_files_dir(kSetupMarker);
  dos.console().write(shell_messages::kSettingUp);
  job.enter("cd newfiles");
  job.make_dir(kDataDir);
  job.enter("cd spdata");
  job.write(kPlaneDat, write_default_plane_dat);
  job.write(kAircraftDat, write_default_aircraft_dat);
  // Runs while still in spdata: the "..\..\" in each command climbs from there to the root, and
  // the copy lands in the current folder.
  for (const SimulatorBackup& file : kBackups) job.run(backup_command(file));
  job.enter("cd ..");
  job.make_dir(kPanelsDir);
  job.enter("cd newpanel");
  job.make_numbered_folders(kPanelFolderStem);
  job.enter("cd ..");
  job.make_dir(kAircraftDir);
  job.enter("cd aircraft");
  job.make_numbered_folders(kAircraftFolderStem);
  job.enter("cd ..");
  job.make_dir(kJetSoundDir);
  job.make_dir(kPropSoundDir);
  job.enter("cd ..");
  // Everything is on the disk before the marker goes, and its going too.
  job.flush_new_files();
  job.remove_marker(kSetupMarker);
  // Asked after the marker's removal, so a failure there is reported too.
  if (!job.ok()) job.report(shell_messages::kSetupStopped, shell_messages::kSetupNext);
  return job.outcome();
}

}  // namespace tarnwick
