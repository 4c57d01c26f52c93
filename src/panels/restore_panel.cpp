#include "panels/restore_panel.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "menu/folder_guard.h"
#include "menu/kept_originals.h"
#include "menu/tree.h"
#include "panels/home_panel_file.h"
#include "panels/panel_folders.h"
#include "panels/panel_messages.h"
#include "panels/plane_dat.h"
#include "panels/plane_types.h"
#include "platform/dos_names.h"

namespace tarnwick {
namespace {

using panel_messages::say_not_done;

// The simulator's folders that installed files went to, in the order a
// removal visits them, each with the line that enters it from the place
// before: the old panel folder, then the folder before it.
enum SimulatorFolder { kToPanels, kToPilots, kToTexture, kSimulatorFolderCount };

struct FolderVisit {
  std::string_view name;  // as the backup table names it
  std::string_view enter_line;
};
constexpr FolderVisit kVisits[kSimulatorFolderCount] = {
    {"panels", "cd ..\\..\\..\\panels"},
    {"pilots", "cd ..\\pilots"},
    {"texture", "cd ..\\texture"},
};
constexpr std::string_view kHomeFromSimulatorFolder = "cd ..\\newfiles\\spdata";

// The kinds of files an installation brings into the simulator, where each
// went, in the order a removal takes them out.
struct BroughtKind {
  std::string_view pattern;
  SimulatorFolder folder;
};
constexpr BroughtKind kBroughtKinds[] = {
    {"*.bin", kToPanels}, {"*.gau", kToPanels}, {"*.pcx", kToPanels},
    {"*.icn", kToPanels}, {"*.pix", kToPanels}, {"*.stn", kToPilots},
    {"*.pan", kToTexture},
};

// The names found in the old folder, by the simulator folder they went to.
// The lists hold every such file, however many there are.
using RemovalLists = std::array<std::vector<std::string>, kSimulatorFolderCount>;

// "copy cesn_s.org cesn_s.pnl": the type's panel file from its backup, in home.
std::string backup_line(const PlaneType& plane) {
  std::string line = "copy ";
  line.append(plane.backup).append(" ").append(plane.panel_file);
  return line;
}

// The simulator's own file of simulator folder `folder` that `name` (upper
// case) is, when it is one of the special pictures and textures: the
// backed-up files of "panels" and "texture" that are not panel files.
const SimulatorBackup* special_file(std::string_view folder, std::string_view name) {
  for (size_t i = kPlaneTypeCount; i < std::size(kBackups); ++i) {
    const SimulatorBackup& file = kBackups[i];
    if (file.folder == folder && dos_upper(file.file) == name) return &file;
  }
  return nullptr;
}

// Run in the simulator folder: "copy ..\\newfiles\\spdata\\t_attit.p_x t_attit.pix".
std::string backup_path(const SimulatorBackup& file) {
  return "..\\newfiles\\spdata\\" + std::string(file.backup);
}
std::string put_back_line(const SimulatorBackup& file) {
  return "copy " + backup_path(file) + " " + std::string(file.file);
}

// True when what folder `old` brought into the simulator must stay for
// anyone but the type of `letter`: it is the simulator's own panel, another
// type uses the folder, the last folder that holds the old folder's first
// picture is in use, the selection is about to install the folder again, or
// the folder is gone.
bool keep_brought_files(Dos& dos, int16_t old, const PanelSelection& selection, char letter) {
  if (old == 0 || plane_folder_in_use(dos, old, letter)) return true;
  FolderGuard guard(dos);
  if (dos.change_dir(panel_folder(old).path) != 0) return true;
  std::optional<std::string> probe = dos.find_first_file("*.pix");
  guard.enter(kHomeFromPanelFolder);
  if (probe) {
    int16_t sharing = 0;
    Dos::KeepListings one_read_per_folder(dos);  // forty lookups that only read
    for (int16_t number = 1; number <= kPanelFolderCount; ++number) {
      if (dos.find_first_file(panel_folder(number).path + "\\" + *probe)) sharing = number;
    }
    if (sharing != 0 && plane_folder_in_use(dos, sharing, letter)) return true;
  }
  return selection.folder != 0 && selection.folder == old;
}

// Enters folder `old` and gathers its names; false when it cannot be entered.
bool gather_brought_files(Dos& dos, int16_t old, RemovalLists* lists) {
  if (dos.change_dir(panel_folder(old).path) != 0) return false;
  for (const BroughtKind& kind : kBroughtKinds) {
    std::vector<std::string>& list = (*lists)[kind.folder];
    for (auto name = dos.find_first_file(kind.pattern); name; name = dos.find_next_file()) {
      list.push_back(*name);
    }
  }
  return true;
}

void say_removed(Console& console, const std::string& name) {
  console.write(panel_messages::kRemoved);
  console.write(name);
  console.write('\n');
}

// Takes file `name` out of simulator folder `folder` (the current one),
// saying so when it was there. A special file is put back from its backup:
// straight over the add-on's file when both are there, so that there is no
// moment without the simulator's own file and it keeps its name on disk;
// otherwise the add-on's file is deleted and the backup, if any, copied.
// Any other simulator file that the installation replaced comes back from
// the kept originals the same way.
void remove_brought_file(Dos& dos, std::string_view folder, const std::string& name) {
  Console& console = dos.console();
  const SimulatorBackup* special = special_file(folder, name);
  if (special != nullptr && dos.find_first_file(name) &&
      dos.find_first_file(backup_path(*special))) {
    say_removed(console, name);
    if (dos.run_command(put_back_line(*special)) != CommandStatus::kDone) {
      dos.delete_file(name);
    }
    return;
  }
  if (special != nullptr) {
    if (dos.delete_file(name) == 0) say_removed(console, name);
    dos.run_command(put_back_line(*special));
    return;
  }
  // Any other name goes, and the simulator's own file of that name, when
  // one was kept at installation, comes back.
  if (take_out_file(dos, folder, name)) say_removed(console, name);
}

// From the old panel folder: the one routine that takes the gathered files
// out of each simulator folder in turn, and then goes home.
void remove_brought_files(Dos& dos, FolderGuard& guard, const RemovalLists& lists) {
  for (int folder = 0; folder < kSimulatorFolderCount; ++folder) {
    if (!guard.enter(kVisits[folder].enter_line)) return;
    const std::vector<std::string>& names = lists[static_cast<size_t>(folder)];
    for (const std::string& name : names) remove_brought_file(dos, kVisits[folder].name, name);
    forget_added(dos, kVisits[folder].name, names);
  }
  guard.enter(kHomeFromSimulatorFolder);
}

}  // namespace

Outcome restore_panel(Dos& dos, const PanelSelection& selection, char letter) {
  std::optional<int> type = plane_type_index(letter);
  if (!type) return Outcome::failure(Cause::kOther);
  const PlaneType& plane = kPlaneTypes[*type];
  Console& console = dos.console();

  console.write('\n');
  dos.run_command(kClearHomePanels);
  CommandStatus from_backup = dos.run_command(backup_line(plane));
  CommandStatus sent = dos.run_command(kSendHomePanel);
  dos.run_command(kDeleteHomePanels);
  // No backup at all is no failure: the simulator had no such panel file.
  if (from_backup == CommandStatus::kFailed || sent == CommandStatus::kFailed) {
    say_not_done(console, panel_messages::kOwnPanelNotPutBack, dos_upper(plane.panel_file),
                 Cause::kWriteError);
    return Outcome::failure(Cause::kWriteError);
  }
  // The record names the old folder until its files are out, so that a
  // restore cut short by a kill can be done again.
  int16_t old = read_plane_records(dos)[static_cast<size_t>(*type)].folder;
  if (!keep_brought_files(dos, old, selection, plane.letter)) {
    FolderGuard guard(dos);
    RemovalLists lists;
    if (gather_brought_files(dos, old, &lists)) remove_brought_files(dos, guard, lists);
  }
  RecordChange change = update_plane_record(dos, plane.letter, 0, kDefaultPanelWord);
  if (!change.outcome) {
    say_not_done(console, panel_messages::kPlaneDatNotUpdated, cause_text(change.outcome.cause));
  }
  return change.outcome;
}

}  // namespace tarnwick
