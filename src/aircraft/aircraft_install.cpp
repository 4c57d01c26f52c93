#include "aircraft/aircraft_install.h"

#include <array>
#include <optional>
#include <string>

#include "aircraft/aircraft_dat.h"
#include "aircraft/aircraft_removal.h"
#include "aircraft/aircraft_slots.h"
#include "aircraft/slot_marks.h"
#include "menu/folder_guard.h"
#include "menu/kept_originals.h"

namespace tarnwick {
namespace {

constexpr std::string_view kFirstTexture = "*.0af";

// What installing copies, run in the slot folder, each line with what it
// copies and where to; and the one routine that runs them, keeping first
// every simulator file that a line would replace.
struct InstallationCopy {
  std::string_view line;
  std::string_view pattern;
  std::string_view folder;  // the simulator's folder it copies into
};
constexpr InstallationCopy kInstallationCopies[] = {
    {"if exist *.air copy *.air ..\\..\\..\\pilots", "*.air", "pilots"},
    {"if exist *.?af copy *.?af ..\\..\\..\\texture", "*.?af", "texture"},
};
constexpr std::string_view kRootFromSlotFolder = "..\\..\\..";

void run_installation_copies(Dos& dos) {
  for (const InstallationCopy& copy : kInstallationCopies) {
    KeepResult kept = keep_originals(dos, kRootFromSlotFolder, copy.pattern, copy.folder);
    if (!kept.outcome) {
      say_not_kept(dos.console(), kept);
      continue;
    }
    dos.run_command(copy.line);
  }
}

// The first slot, in slot order, that is marked "X" and whose folder holds
// a file named `texture`; 0 for none. Slot `slot` itself counts as holding
// it, but is not marked "X".
int conflicting_slot(Dos& dos, int slot, const std::string& texture) {
  std::array<bool, kAircraftFolderCount + 1> holds_texture{};
  const SlotTable& paths = aircraft_folder_paths();
  Dos::KeepListings one_read_per_folder(dos);  // eighty lookups that only read
  for (int other = 1; other <= kAircraftFolderCount; ++other) {
    std::string path = paths[static_cast<size_t>(other)] + "\\" + texture;
    holds_texture[static_cast<size_t>(other)] = dos.find_first_file(path).has_value();
  }
  holds_texture[static_cast<size_t>(slot)] = true;
  AircraftItems marks = read_slot_marks(dos);
  for (int other = 1; other <= kAircraftFolderCount; ++other) {
    if (holds_texture[static_cast<size_t>(other)] && marks.installed(other)) return other;
  }
  return 0;
}

}  // namespace

void install_aircraft(Dos& dos, int slot) {
  FolderGuard guard(dos);
  if (!enter_slot_folder(guard, slot)) return;
  std::optional<std::string> texture = dos.find_first_file(kFirstTexture);
  leave_slot_folder(dos, guard);
  if (texture) {
    if (int other = conflicting_slot(dos, slot, *texture)) remove_aircraft(dos, other);
  }
  if (!enter_slot_folder(guard, slot)) return;
  run_installation_copies(dos);
  leave_slot_folder(dos, guard);
  set_slot_mark(dos, slot, kInstalledMark);
}

}  // namespace tarnwick
