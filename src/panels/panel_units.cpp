#include "panels/panel_units.h"

#include "menu/folder_guard.h"
#include "addons/ledger.h"
#include "panels/panel_folders.h"
#include "panels/plane_dat.h"
#include "platform/dos_names.h"

namespace tarnwick {

std::string panel_unit(int folder) { return panel_folder(folder).label; }

std::string type_unit(char letter) { return std::string("TYPE_") + letter; }

Outcome panel_folder_files(Dos& dos, int folder, std::vector<ArrivalGroup>* groups) {
  groups->clear();
  if (!is_panel_folder_number(folder)) return Outcome::failure(Cause::kNotFound);
  const PanelFolder& panel = panel_folder(folder);
  FolderGuard guard(dos);
  if (Outcome entered = dos.change_dir(panel.path); !entered) return entered;
  for (const PanelKind& kind : kPanelKinds) {
    FileSearch search = dos.find_first_file(kind.pattern);
    // A folder that could not be listed is no empty folder.
    if (!search.outcome) {
      guard.go_home();
      return search.outcome;
    }
    ArrivalGroup group;
    for (auto name = search.first; name; name = dos.find_next_file()) {
      group.files.push_back({std::string(kind.folder), *name, panel.path + "\\" + *name});
    }
    groups->push_back(std::move(group));
  }
  guard.go_home();
  return Outcome::success();
}

std::vector<std::string> removal_order(const std::vector<ArrivalGroup>& groups) {
  std::vector<std::string> keys;
  for (size_t kind : kRemovalOrder) {
    if (kind >= groups.size()) continue;
    for (const UnitFile& file : groups[kind].files) keys.push_back(ledger_key(file.folder, file.name));
  }
  return keys;
}

Outcome installed_panel_units(Dos& dos, std::vector<UnitIn>* units) {
  PlaneRecords records = read_plane_records(dos);
  std::vector<int> folders;
  for (int type = 0; type < kPlaneTypeCount; ++type) {
    const PlaneRecord& record = records[static_cast<size_t>(type)];
    if (record.folder == 0) continue;
    const PlaneType& plane = kPlaneTypes[type];
    // The panel file's own bytes are the type's file; its source is itself.
    units->push_back({type_unit(plane.letter),
                      {{{{"PANELS", dos_upper(plane.panel_file),
                          "..\\..\\panels\\" + std::string(plane.panel_file)}}}}});
    bool seen = false;
    for (int folder : folders) seen = seen || folder == record.folder;
    if (seen) continue;
    folders.push_back(record.folder);
    UnitIn unit{panel_unit(record.folder), {}};
    if (panel_folder_files(dos, record.folder, &unit.groups)) units->push_back(std::move(unit));
  }
  return Outcome::success();
}

}  // namespace tarnwick
