/*
 * Turns a saved directory listing into table entries: each word that is a folder label leads into
 * that folder, whose panel files are appended in turn.
 */
#include "panels/panel_scan.h"

#include <string>

#include "menu/folder_guard.h"
#include "menu/not_done.h"
#include "menu/tree.h"
#include "panels/panel_folders.h"
#include "panels/panel_messages.h"

namespace tarnwick {
namespace {

// /ad leaves plain files out, and /on sorts two-digit labels into number order.
constexpr std::string_view kListFolders = "dir /b /ad /on ..\\newpanel > dirlist.lst";

}  // namespace

void scan_panel_folders(Dos& dos, PanelTable& table) {
  dos.clear_screen();
  dos.console().write(panel_messages::kScanning);
  table = PanelTable{};
  if (!listing_saved(dos, dos.run_command(kListFolders), kFolderListing)) return;
  table.scanned = true;

  FolderGuard guard(dos);
  InFile listing = dos.open_input(kFolderListing, StreamMode::kText);
  size_t filled = 0;
  for (std::string word = listing.read_word(); !listing.failed();
       word = listing.read_word()) {
    int16_t number = panel_folder_number(word);
    // Zero is caught first because panel_folder takes only 1 to 40.
    if (number == 0 || !dos.change_dir(panel_folder(number).path)) continue;
    for (auto name = dos.find_first_file("*.pnl").first;
         name && filled < table.entries.size(); name = dos.find_next_file()) {
      table.entries[filled++] = {*name, number};
    }
    // Folder paths are relative to home, so the next change_dir depends on this return.
    guard.enter(kHomeFromPanelFolder);
  }
}

}  // namespace tarnwick
