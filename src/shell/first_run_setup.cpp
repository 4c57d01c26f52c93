#include "shell/first_run_setup.h"

#include "aircraft/aircraft_dat.h"
#include "panels/plane_dat.h"
#include "shell/tree_build.h"

namespace tarnwick {
namespace {

constexpr std::string_view kSettingUp = "Setting up your NEWFILES directory.\n\n";

}  // namespace

std::string backup_command(const SimulatorBackup& file) {
  std::string line = "copy ..\\..\\";
  line.append(file.folder).append("\\").append(file.file);
  line.append(" ").append(file.backup);
  return line;
}

void first_run_setup(Dos& dos) {
  TreeBuild build(dos, dos.current_dir());
  build.make_new_files_dir(kSetupMarker);
  dos.console().write(kSettingUp);
  if (!build.cd("cd newfiles")) return;
  dos.make_dir(kDataDir);
  if (!build.cd("cd spdata")) return;
  write_default_plane_dat(dos);
  write_default_aircraft_dat(dos);
  for (const SimulatorBackup& file : kBackups) {
    dos.run_command(backup_command(file));
  }
  if (!build.cd("cd ..")) return;
  dos.make_dir(kPanelsDir);
  if (!build.cd("cd newpanel")) return;
  make_numbered_folders(dos, kPanelFolderStem);
  if (!build.cd("cd ..")) return;
  dos.make_dir(kAircraftDir);
  if (!build.cd("cd aircraft")) return;
  make_numbered_folders(dos, kAircraftFolderStem);
  if (!build.cd("cd ..")) return;
  dos.make_dir(kJetSoundDir);
  dos.make_dir(kPropSoundDir);
  dos.delete_file(kSetupMarker);
  build.cd("cd ..");
}

}  // namespace tarnwick
