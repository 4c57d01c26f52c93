#include "aircraft/aircraft_removal.h"

#include <optional>
#include <string>
#include <vector>

#include "aircraft/aircraft_dat.h"
#include "aircraft/aircraft_messages.h"
#include "aircraft/aircraft_slots.h"
#include "aircraft/slot_marks.h"
#include "menu/folder_guard.h"
#include "menu/kept_originals.h"

namespace tarnwick {
namespace {

constexpr std::string_view kAircraftFiles = "*.air";
constexpr std::string_view kTextureFiles = "*.?af";

// The names of what installing the slot copied, as its folder holds them.
struct SlotFiles {
  std::vector<std::string> aircraft;  // the first "*.air" file, if any
  std::vector<std::string> textures;  // every "*.?af" file
};

// Where the removal deletes, in order, and the way there: from the slot
// folder to the simulator's pilots folder, then on to its texture folder.
struct RemovalStop {
  std::string_view cd_line;
  std::string_view folder;  // the simulator's folder it leads to
  std::vector<std::string> SlotFiles::*names;
};
constexpr RemovalStop kRemovalStops[] = {
    {"cd ..\\..\\..\\pilots", "pilots", &SlotFiles::aircraft},
    {"cd ..\\texture", "texture", &SlotFiles::textures},
};
constexpr std::string_view kSimulatorFolderToHome = "cd ..\\newfiles\\spdata";

// The names of the slot folder's files; run in the slot folder.
SlotFiles files_of_slot(Dos& dos) {
  SlotFiles files;
  if (std::optional<std::string> aircraft = dos.find_first_file(kAircraftFiles)) {
    files.aircraft.push_back(*aircraft);
  }
  for (std::optional<std::string> texture = dos.find_first_file(kTextureFiles);
       texture; texture = dos.find_next_file()) {
    files.textures.push_back(*texture);
  }
  return files;
}

// Runs the removal stops from the slot folder, taking each stop's names out
// where it leads (a simulator file that the installation replaced comes
// back from the kept originals), and goes home. False when a stop could
// not be reached.
bool delete_installed_files(Dos& dos, FolderGuard& guard, const SlotFiles& files) {
  Console& console = dos.console();
  for (const RemovalStop& stop : kRemovalStops) {
    if (!guard.enter(stop.cd_line)) return false;
    forget_added(dos, stop.folder, files.*stop.names);
    for (const std::string& name : files.*stop.names) {
      if (!take_out_file(dos, stop.folder, name)) continue;
      console.write(aircraft_messages::kRemoved);
      console.write(name);
      console.write('\n');
    }
  }
  dos.run_command(kSimulatorFolderToHome);
  if (!guard.at_home()) guard.go_home();
  return true;
}

}  // namespace

void remove_aircraft(Dos& dos, int slot) {
  FolderGuard guard(dos);
  if (!enter_slot_folder(guard, slot)) return;
  SlotFiles files = files_of_slot(dos);
  if (!delete_installed_files(dos, guard, files)) return;
  set_slot_mark(dos, slot, kEmptyMark);
}

}  // namespace tarnwick
