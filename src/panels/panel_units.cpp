/*
 * Turns what "plane.dat" records into the units the add-on engine works with: one for a type's
 * panel file and one for the folder it came from. The compile-time check ties the letters of the
 * type units to the plane types, so a unit name built from a letter means the same type in both
 * tables.
 */
#include "panels/panel_units.h"

#include "addons/unit_files.h"
#include "panels/panel_folders.h"
#include "panels/plane_dat.h"
#include "panels/plane_types.h"
#include "platform/dos_names.h"

namespace tarnwick {
namespace {

// The row's type letters are the plane types', in their order.
constexpr bool type_letters_agree() {
  if (kPlaneTypeUnits.letters.size() != kPlaneTypeCount) return false;
  for (int type = 0; type < kPlaneTypeCount; ++type) {
    if (kPlaneTypeUnits.letters[static_cast<size_t>(type)] != kPlaneTypes[type].letter)
      return false;
  }
  return true;
}
static_assert(type_letters_agree());

}  // namespace

std::string panel_unit(int folder) {
  return numbered_unit(kPanelFolderUnits, folder);
}

std::string type_unit(char letter) {
  return lettered_unit(kPlaneTypeUnits, letter);
}

Outcome panel_folder_files(Dos& dos, int folder, std::vector<ArrivalGroup>* groups) {
  groups->clear();
  if (!is_panel_folder_number(folder)) return Outcome::failure(Cause::kNotFound);
  return unit_files(dos, kPanelAddOns, panel_folder(folder).path, groups);
}

Outcome installed_panel_units(Dos& dos, std::vector<UnitIn>* units) {
  PlaneRecords records;
  // Nothing is added before the records are read, so a failure leaves `*units` as it was.
  if (Outcome read = load_plane_records(dos, &records); !read) {
    say_not_done(dos, NotDone::kLedgerRead, dos_upper(kPlaneDat), read.cause);
    return read;
  }
  std::vector<int> folders;
  for (int type = 0; type < kPlaneTypeCount; ++type) {
    const PlaneRecord& record = records[static_cast<size_t>(type)];
    if (record.folder == 0) continue;
    const PlaneType& plane = kPlaneTypes[type];
    // The panel file's own bytes are the type's file; its source is itself.
    units->push_back({type_unit(plane.letter),
                      {{{{"PANELS", dos_upper(plane.panel_file),
                          "..\\..\\panels\\" + std::string(plane.panel_file)}}}}});
    // Types may share a folder: with A and B both on folder 5 the units are TYPE_A, PANEL_05,
    // TYPE_B.
    bool seen = false;
    for (int folder : folders) seen = seen || folder == record.folder;
    if (seen) continue;
    folders.push_back(record.folder);
    UnitIn unit{panel_unit(record.folder), {}};
    // A folder that fails is left out alone; its type's unit is already in.
    if (panel_folder_files(dos, record.folder, &unit.groups)) units->push_back(std::move(unit));
  }
  return Outcome::success();
}

}  // namespace tarnwick
