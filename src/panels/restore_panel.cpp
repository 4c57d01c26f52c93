#include "panels/restore_panel.h"

#include <optional>
#include <string>
#include <vector>

#include "addons/addon_engine.h"
#include "addons/ledger.h"
#include "addons/unit_files.h"
#include "menu/tree.h"
#include "panels/home_panel_file.h"
#include "panels/panel_folders.h"
#include "panels/panel_units.h"
#include "panels/plane_dat.h"
#include "panels/plane_types.h"
#include "platform/dos_names.h"

namespace tarnwick {
namespace {

// "copy cesn_s.org cesn_s.pnl": the type's panel file from its backup, in home.
std::string backup_line(const PlaneType& plane) {
  std::string line = "copy ";
  line.append(plane.backup).append(" ").append(plane.panel_file);
  return line;
}

// The old lines that put a type's own panel file back from its backup,
// run only for a type whose backup is not there: with nothing to copy they
// change nothing in the simulator and say what the old program said. The
// cause when a copy failed otherwise.
Outcome run_own_panel_lines(Dos& dos, const PlaneType& plane) {
  CommandResult from_backup = dos.run_command(backup_line(plane));
  CommandResult sent = dos.run_command(kSendHomePanel);
  dos.run_command(kDeleteHomePanels);
  // No backup at all is no failure: the simulator had no such panel file.
  if (from_backup.failed()) return from_backup.outcome;
  if (sent.failed()) return sent.outcome;
  return Outcome::success();
}

// Adds to `operation` the put-back of the type's own panel file from its
// backup, for a type whose panel file no unit covers; one step of the
// operation, so that it is done whole with the rest or not at all. A type
// without a backup has the old lines instead. The cause when the backup
// could not be looked for, or those lines failed.
Outcome plan_own_panel_put_back(Dos& dos, const PlaneType& plane, Operation* operation) {
  // A panel file left in home (by a killed run, say) goes first, as the
  // old lines' first one had it.
  dos.run_command(kClearHomePanels);
  FileSearch backup = dos.find_first_file(plane.backup);
  if (!backup.outcome) return backup.outcome;
  if (!backup) return run_own_panel_lines(dos, plane);
  // The two old copy lines' messages: backup home, home to "panels".
  operation->put_back.push_back(
      {"PANELS", dos_upper(plane.panel_file), std::string(plane.backup), 2});
  return Outcome::success();
}

}  // namespace

Outcome plan_restore(Dos& dos, const PanelSelection& selection, char letter, NotDone what,
                     const PlaneDatRead& plane_dat, LedgerRead* ledger, Operation* operation) {
  std::optional<int> type = plane_type_index(letter);
  if (!type) return Outcome::failure(Cause::kOther);
  const PlaneType& plane = kPlaneTypes[*type];
  dos.console().write('\n');

  if (!plane_dat.outcome) {
    say_not_done(dos, what, dos_upper(kPlaneDat), plane_dat.outcome.cause);
    return plane_dat.outcome;
  }
  const PlaneRecords& records = plane_dat.records;
  *ledger = read_ledger(dos, operation->kinds);
  if (!ledger->outcome) {
    say_not_done(dos, what, ledger->where, ledger->outcome.cause);
    return ledger->outcome;
  }
  operation->ledger = ledger;
  std::string own_file = type_unit(plane.letter);
  if (ledger_holds_unit(ledger->ledger, own_file)) {
    // The two old copy lines' messages: backup home, home to "panels".
    operation->out.push_back({own_file, {}, false, 2});
  } else if (Outcome put = plan_own_panel_put_back(dos, plane, operation); !put) {
    say_not_done(dos, NotDone::kOwnPanelPutBack, dos_upper(plane.panel_file), put.cause);
    return put;
  }
  // The old folder's files go with the last type that uses it, unless the
  // Change path is about to install the same folder again. A file that
  // another installed folder also brought stays as that folder has it.
  int16_t old = records[static_cast<size_t>(*type)].folder;
  if (old != 0 && !plane_folder_in_use(records, old, plane.letter) && selection.folder != old) {
    std::vector<ArrivalGroup> groups;
    panel_folder_files(dos, old, &groups);
    operation->out.push_back({panel_unit(old), removal_order(kPanelAddOns, groups), true, 1});
  }
  return Outcome::success();
}

Outcome restore_panel(Dos& dos, const PanelSelection& selection, char letter, AddOnKinds kinds) {
  Operation operation;
  operation.what = NotDone::kPanelRestored;
  operation.kinds = kinds;
  PlaneDatRead plane_dat = read_plane_dat(dos);
  LedgerRead ledger;
  Outcome planned =
      plan_restore(dos, selection, letter, operation.what, plane_dat, &ledger, &operation);
  if (!planned) return planned;
  char type = static_cast<char>(kPlaneTypes[*plane_type_index(letter)].letter);
  operation.new_records = [type, &plane_dat](Dos&, std::vector<RecordText>* records,
                                             std::string* file) {
    *file = dos_upper(kPlaneDat);
    RecordChange change = plane_dat_with(plane_dat, type, 0, kDefaultPanelWord);
    if (change.outcome) {
      records->push_back({std::string(kPlaneDat), std::move(change.text), std::move(change.before)});
    }
    return change.outcome;
  };
  return run_operation(dos, operation);
}

}  // namespace tarnwick
