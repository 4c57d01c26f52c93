#include "aircraft/aircraft_scan.h"

#include <optional>
#include <string>

#include "aircraft/aircraft_messages.h"
#include "aircraft/aircraft_slots.h"
#include "menu/folder_guard.h"
#include "menu/not_done.h"
#include "platform/dos_names.h"

namespace tarnwick {
namespace {

constexpr std::string_view kListSlotFolders = "dir /b /ad /on ..\\aircraft > dirlist.lst";
constexpr std::string_view kAircraftFiles = "*.air";

}  // namespace

void scan_aircraft_folders(Dos& dos, AircraftState& state) {
  dos.clear_screen();
  dos.console().write(aircraft_messages::kReadingFolders);
  state.aircraft_names.fill(std::string(kNoAircraft));
  if (!listing_saved(dos, dos.run_command(kListSlotFolders), kFolderListing)) {
    state.aircraft_names[0] = kScanNeeded;
    return;
  }
  FolderGuard guard(dos);
  InFile listing = dos.open_input(kFolderListing, StreamMode::kText);
  while (!listing.failed()) {
    // The end of the listing reads as an empty word, which names no slot.
    int slot = slot_of_label(dos_upper(listing.read_word()));
    if (slot == 0) continue;
    // Entered and left by folder changes, which print nothing: the scan
    // only reads, and a listed folder that cannot be entered just stays
    // blank.
    if (!guard.enter_folder(aircraft_folder_paths()[static_cast<size_t>(slot)])) continue;
    std::optional<std::string> aircraft = dos.find_first_file(kAircraftFiles).first;
    if (aircraft) state.aircraft_names[static_cast<size_t>(slot)] = *aircraft;
    guard.go_home();
  }
}

}  // namespace tarnwick
