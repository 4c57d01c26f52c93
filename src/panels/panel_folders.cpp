/*
 * Keeps the path and label of each numbered panel folder in one table, built on first use, and
 * looks them up by number or by name.
 */
#include "panels/panel_folders.h"

#include <array>

#include "platform/dos_names.h"

namespace tarnwick {
namespace {

// Built once, from the same numbered names the setup makes the folders by.
const std::array<PanelFolder, kPanelFolderCount>& folder_table() {
  static const std::array<PanelFolder, kPanelFolderCount> table = [] {
    std::array<PanelFolder, kPanelFolderCount> folders;
    for (int number = 1; number <= kPanelFolderCount; ++number) {
      std::string name = numbered_folder(kPanelFolderStem, number);
      PanelFolder& folder = folders[static_cast<size_t>(number - 1)];
      // The path starts from home, so it resolves only while home is the current folder.
      folder.path = "..\\" + std::string(kPanelsDir) + "\\" + name;
      folder.label = dos_upper(name);
    }
    return folders;
  }();
  return table;
}

}  // namespace

// The number must be from 1 to kPanelFolderCount: 7 reads slot 6, but 0 would wrap to a huge
// index.
const PanelFolder& panel_folder(int number) {
  return folder_table()[static_cast<size_t>(number - 1)];
}

// Case is ignored, so "panel_12" gives 12; a name that matches no label gives 0.
int16_t panel_folder_number(std::string_view name) {
  std::string wanted = dos_upper(name);
  for (int number = 1; number <= kPanelFolderCount; ++number) {
    if (panel_folder(number).label == wanted) return static_cast<int16_t>(number);
  }
  return 0;
}

}  // namespace tarnwick
