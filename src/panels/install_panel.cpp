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
constexpr std::string_view kWorkingCopy = "tmp.pnl";
constexpr std::string_view kWorkingCopyFromPanelFolder = "..\\..\\spdata\\tmp.pnl";

// Copies file `from` to `to` as DOS text: carriage returns dropped, a byte
// 26 ends the text, every line feed written as CR LF. `to` is put in place
// only when all of it was written.
Outcome make_text_copy(Dos& dos, std::string_view from, std::string_view to) {
  InFile in = dos.open_input(from, StreamMode::kText);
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

// Success when the panel file of `selection` can be opened for reading in
// its folder; otherwise the cause the search or the open met (not there,
// its folder unreadable, no permission to read it).
Outcome check_panel_file(Dos& dos, const PanelSelection& selection) {
  if (!is_panel_folder_number(selection.folder) || selection.file_name.empty()) {
    return Outcome::failure(Cause::kNotFound);
  }
  std::string path = panel_folder(selection.folder).path + "\\" + selection.file_name;
  FileSearch search = dos.find_first_file(path);
  if (!search.outcome) return search.outcome;
  if (!search) return Outcome::failure(Cause::kNotFound);
  InFile in = dos.open_input(path, StreamMode::kText);
  return in.failed() ? in.outcome() : Outcome::success();
}

// Installs `selection` for the type of `letter`, restoring the type first
// in the same operation when `restore_first`.
Outcome install(Dos& dos, const PanelSelection& selection, char letter, bool restore_first) {
  std::optional<int> type = plane_type_index(letter);
  if (!type) return Outcome::failure(Cause::kOther);
  const PlaneType& plane = kPlaneTypes[*type];
  Outcome readable = check_panel_file(dos, selection);
  if (!readable) {
    say_not_done(dos, NotDone::kPanelInstalled, selection.file_name, readable.cause);
    return readable;
  }
  Operation operation;
  operation.what = NotDone::kPanelInstalled;
  if (restore_first) {
    Outcome planned = plan_restore(dos, selection, letter, operation.what, &operation);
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
  if (made) made = make_text_copy(dos, selection.file_name, kWorkingCopyFromPanelFolder);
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
  operation.new_records = [&](Dos& on, std::vector<RecordText>* records, std::string* file) {
    *file = dos_upper(kPlaneDat);
    RecordChange change = plane_dat_with(on, plane.letter, selection.folder, selection.file_name);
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

Outcome install_panel(Dos& dos, const PanelSelection& selection, char letter) {
  return install(dos, selection, letter, false);
}

Outcome change_panel(Dos& dos, const PanelSelection& selection, char letter) {
  return install(dos, selection, letter, true);
}

}  // namespace tarnwick
