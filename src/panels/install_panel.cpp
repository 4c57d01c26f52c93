#include "panels/install_panel.h"

#include <string>

#include "addons/addon_engine.h"
#include "menu/folder_guard.h"
#include "panels/home_panel_file.h"
#include "panels/panel_folders.h"
#include "panels/panel_units.h"
#include "panels/plane_dat.h"
#include "panels/plane_types.h"
#include "panels/restore_panel.h"
#include "platform/dos_names.h"

namespace tarnwick {
namespace {

// The working copy of the panel file, made at home by the DOS text copy.
constexpr std::string_view kWorkingCopy = kPanelFileCopy;
constexpr std::string_view kWorkingCopyFromPanelFolder = "..\\..\\spdata\\tmp.pnl";
static_assert(kWorkingCopyFromPanelFolder.ends_with(kWorkingCopy));

// Copies the file `in` reads (opened in text mode, nothing read yet) to
// `to` as DOS text: carriage returns dropped, a byte 26 ends the text,
// every line feed written as CR LF. `to` is put in place only when all of
// it was written.
Outcome make_text_copy(Dos& dos, InFile& in, std::string_view to) {
  if (in.failed()) return in.outcome();
  // A working copy: what reaches the simulator is flushed where it lands.
  OutFile out = dos.open_output(to, StreamMode::kText, Durability::kVolatile);
  for (int c = in.read_raw_char(); c >= 0; c = in.read_raw_char()) {
    out.write(static_cast<char>(c));
  }
  // A read error is no end of the panel: a shortened copy is never put in
  // place (the unclosed copy is dropped).
  if (!in.outcome()) return in.outcome();
  in.close();
  return out.close();
}

// The panel file of `selection` opened for reading in its folder, to be
// read once, for the working copy; when it cannot be, a stream that failed
// with the cause the search or the open met (not there, its folder
// unreadable, no permission to read it).
InFile open_panel_file(Dos& dos, const PanelSelection& selection) {
  if (!is_panel_folder_number(selection.folder) || selection.file_name.empty()) {
    return InFile(Cause::kNotFound);
  }
  std::string path = panel_folder(selection.folder).path + "\\" + selection.file_name;
  FileSearch search = dos.find_first_file(path);
  if (!search.outcome) return InFile(search.outcome.cause);
  if (!search) return InFile(Cause::kNotFound);
  return dos.open_input(path, StreamMode::kText);
}

// Installs `selection` for the type of `letter`, by the records as
// `plane_dat` read them, restoring the type first in the same operation
// when `restore_first`.
Outcome install(Dos& dos, const PanelSelection& selection, char letter, bool restore_first,
                const PlaneDatRead& plane_dat, AddOnKinds kinds) {
  std::optional<int> type = plane_type_index(letter);
  if (!type) return Outcome::failure(Cause::kOther);
  const PlaneType& plane = kPlaneTypes[*type];
  InFile panel_file = open_panel_file(dos, selection);
  if (panel_file.failed()) {
    say_not_done(dos, NotDone::kPanelInstalled, selection.file_name, panel_file.outcome().cause);
    return panel_file.outcome();
  }
  Operation operation;
  operation.what = NotDone::kPanelInstalled;
  operation.kinds = kinds;
  LedgerRead ledger;
  if (restore_first) {
    Outcome planned =
        plan_restore(dos, selection, letter, operation.what, plane_dat, &ledger, &operation);
    if (!planned) return planned;
  }
  const PanelFolder& folder = panel_folder(selection.folder);
  // A panel file left in home (by a killed run, say) is cleared first.
  dos.run_command(kClearHomePanels);
  UnitIn shared{panel_unit(selection.folder), {}};
  if (Outcome listed = panel_folder_files(dos, selection.folder, &shared.groups); !listed) {
    say_not_done(dos, NotDone::kPanelInstalled, folder.label, listed.cause);
    return listed;
  }
  // The working copy goes straight home, so that a "tmp.pnl" of the
  // folder's own is never touched; nothing of the simulator changes unless
  // it was made whole.
  FolderGuard guard(dos);
  Outcome made = dos.change_dir(folder.path);
  if (made) made = make_text_copy(dos, panel_file, kWorkingCopyFromPanelFolder);
  guard.go_home();
  if (!made) {
    say_not_done(dos, NotDone::kPanelInstalled, dos_upper(kWorkingCopy), made.cause);
    return made;
  }
  operation.in.push_back(std::move(shared));
  // The old lines brought the working copy home and then sent it on: two
  // copies said.
  operation.in.push_back({type_unit(plane.letter),
                          {{{{"PANELS", dos_upper(plane.panel_file), std::string(kWorkingCopy)}},
                            2}}});
  operation.new_records = [&](Dos&, std::vector<RecordText>* records, std::string* file) {
    *file = dos_upper(kPlaneDat);
    RecordChange change =
        plane_dat_with(plane_dat, plane.letter, selection.folder, selection.file_name);
    if (change.outcome) {
      records->push_back({std::string(kPlaneDat), std::move(change.text), std::move(change.before)});
    }
    return change.outcome;
  };
  Outcome done = run_operation(dos, operation);
  // A working copy that a power cut brings back is removed by the next
  // start: its removal needs no flush of its own.
  dos.delete_file(kWorkingCopy);
  return done;
}

}  // namespace

Outcome install_panel(Dos& dos, const PanelSelection& selection, char letter, AddOnKinds kinds) {
  return install(dos, selection, letter, false, read_plane_dat(dos), kinds);
}

Outcome change_panel(Dos& dos, const PanelSelection& selection, char letter, AddOnKinds kinds) {
  PlaneDatRead plane_dat = read_plane_dat(dos);
  std::optional<int> type = plane_type_index(letter);
  // A "plane.dat" that could not be read shows no add-on panel: the
  // installation then says so when it comes to the record.
  bool has_addon_panel = type && plane_dat.records[static_cast<size_t>(*type)].folder != 0;
  return install(dos, selection, letter, has_addon_panel, plane_dat, kinds);
}

}  // namespace tarnwick
