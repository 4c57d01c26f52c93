#include "shell/first_run_setup.h"

#include "shell/data_files.h"

namespace tarnwick {
namespace {

constexpr std::string_view kSettingUp = "Setting up your NEWFILES directory.\n\n";

void make_numbered_folders(Dos& dos, std::string_view stem) {
  for (int number = 1; number <= kFoldersMadeBySetup; ++number) {
    dos.make_dir(numbered_folder(stem, number));
  }
}

}  // namespace

std::string backup_command(const SimulatorBackup& file) {
  std::string line = "copy ..\\..\\";
  line.append(file.folder).append("\\").append(file.file);
  line.append(" ").append(file.backup);
  return line;
}

bool make_new_files_dir(Dos& dos, std::string_view marker) {
  return dos.make_dir_holding(kNewFilesDir, marker,
                              "TARNWICK has not finished building this tree yet.\n");
}

void first_run_setup(Dos& dos) {
  make_new_files_dir(dos, kSetupMarker);
  dos.console().write(kSettingUp);
  dos.run_command("cd newfiles");
  dos.make_dir(kDataDir);
  dos.run_command("cd spdata");
  write_default_plane_dat(dos);
  write_default_aircraft_dat(dos);
  for (const SimulatorBackup& file : kBackups) {
    dos.run_command(backup_command(file));
  }
  dos.run_command("cd ..");
  dos.make_dir(kPanelsDir);
  dos.run_command("cd newpanel");
  make_numbered_folders(dos, kPanelFolderStem);
  dos.run_command("cd ..");
  dos.make_dir(kAircraftDir);
  dos.run_command("cd aircraft");
  make_numbered_folders(dos, kAircraftFolderStem);
  dos.run_command("cd ..");
  dos.make_dir(kJetSoundDir);
  dos.make_dir(kPropSoundDir);
  dos.delete_file(kSetupMarker);
  dos.run_command("cd ..");
}

}  // namespace tarnwick
