#include "shell/upgrade_tree.h"

#include <string>
#include <vector>

#include "platform/dos_names.h"
#include "aircraft/aircraft_dat.h"
#include "shell/tree_build.h"
#include "menu/tree.h"

namespace tarnwick {
namespace {

constexpr std::string_view kUpdating = "Updatding TARNWICK v2.1 to TARNWICK v3.0\n\n";
constexpr std::string_view kOldTreeKept =
    "The old NEWPANEL directory was kept: not all of it arrived in NEWFILES.\n"
    "Make room on the disk; the next start repeats the upgrade.\n";

// The old tree's sub-folders whose files move on to a folder of their own.
constexpr std::string_view kMovedFolders[] = {kJetSoundDir, kPropSoundDir, kDataDir};

constexpr std::string_view kMoveCommands[] = {
    "copy sound_j\\*.* ..\\sound_j", "del sound_j\\*.*",
    "copy sound_p\\*.* ..\\sound_p", "del sound_p\\*.*",
    "copy spdata\\*.* ..\\spdata",   "del spdata\\*.*",
    "rmdir sound_j",                 "rmdir sound_p",
    "rmdir spdata",
};

std::string marker_path() {
  return std::string(kNewFilesDir) + "\\" + std::string(kUpgradeMarker);
}

// True when old file `relative` (a path below the old tree, on-disk names)
// is found, with its bytes, where the upgrade puts it.
bool file_arrived(Dos& dos, const std::string& relative) {
  std::string old_path = std::string(kOldTreeDir) + "\\" + relative;
  std::string copied_whole =
      std::string(kNewFilesDir) + "\\" + std::string(kPanelsDir) + "\\" + relative;
  size_t slash = relative.find('\\');
  if (slash != std::string::npos && relative.find('\\', slash + 1) == std::string::npos) {
    std::string folder = relative.substr(0, slash);
    std::string name = relative.substr(slash + 1);
    for (std::string_view moved : kMovedFolders) {
      if (!dos_names_equal(folder, moved)) continue;
      std::string moved_path = std::string(kNewFilesDir) + "\\" + std::string(moved) +
                               "\\" + name;
      // The old aircraft.dat is replaced on purpose by an empty one.
      if (moved == kDataDir && dos_names_equal(name, kAircraftDat)) {
        return dos.find_first_file(moved_path).has_value();
      }
      if (dos.same_contents(old_path, moved_path)) return true;
    }
  }
  return dos.same_contents(old_path, copied_whole);
}

}  // namespace

bool old_tree_arrived(Dos& dos) {
  std::vector<std::string> files;
  if (!dos.list_tree_files(kOldTreeDir, &files)) return false;
  for (const std::string& relative : files) {
    if (!file_arrived(dos, relative)) return false;
  }
  return true;
}

void upgrade_tree(Dos& dos) {
  dos.run_command("cd ..");
  TreeBuild build(dos, dos.current_dir());
  dos.console().write(kUpdating);
  build.make_new_files_dir(kUpgradeMarker);
  if (!build.cd("cd newfiles")) return;
  for (std::string_view folder :
       {kAircraftDir, kPanelsDir, kJetSoundDir, kPropSoundDir, kDataDir}) {
    dos.make_dir(folder);
  }
  if (!build.cd("cd newpanel")) return;
  dos.run_command("xcopy ..\\..\\newpanel /s /e");
  for (std::string_view line : kMoveCommands) dos.run_command(line);
  if (!build.cd("cd ..\\spdata")) return;
  write_default_aircraft_dat(dos);
  if (!build.cd("cd ..\\aircraft")) return;
  make_numbered_folders(dos, kAircraftFolderStem);
  if (!build.cd("cd ..\\..")) return;
  if (!old_tree_arrived(dos)) {
    dos.console().write(kOldTreeKept);
    return;
  }
  dos.run_command("deltree /Y newpanel");
  dos.delete_file(marker_path());
}

}  // namespace tarnwick
