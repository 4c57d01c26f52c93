#include "shell/startup_check.h"

#include <string>
#include <vector>

#include "addons/addon_engine.h"
#include "addons/carry_over.h"
#include "addons/journal.h"
#include "addons/ledger.h"
#include "aircraft/aircraft_dat.h"
#include "aircraft/aircraft_units.h"
#include "menu/folder_guard.h"
#include "menu/tree.h"
#include "panels/plane_dat.h"
#include "platform/dos_names.h"
#include "platform/interpreter.h"
#include "shell/first_run_setup.h"
#include "shell/shell_messages.h"
#include "shell/upgrade_tree.h"

namespace tarnwick {
namespace {

namespace text = shell_messages;

// A folder, from the FS5 root, that the program writes into and so may
// hold hidden temporaries of a killed run, with how many levels of its
// sub-folders it writes into too. Only an add-on operation stages into the
// simulator's folders and the store's versions (`staged`): a temporary
// there is what one staged before a kill cut it short ahead of its journal.
struct SweptFolder {
  std::string path;
  int levels_below;
  bool staged = false;
};
constexpr int kEveryLevel = 64;

// Every folder the program writes into: the FS5 root, the simulator
// folders the kinds bring files into, NEWFILES, the whole of home with the
// store of kept originals, and the folders of NEWFILES that `--add` writes
// add-ons into. The add-on folders in those are only ever read, except by
// an upgrade (see kUpgradedPanels), so a start does not list them. Each
// entry is one listing, which the start-up reads anyway.
std::vector<SweptFolder> folders_written_into(AddOnKinds kinds) {
  std::vector<SweptFolder> folders = {{".", 0}};
  for (const std::string& folder : simulator_folders(kinds)) folders.push_back({folder, 0, true});
  folders.push_back({"newfiles", 0});
  folders.push_back({"newfiles\\spdata\\original\\versions", 0, true});
  folders.push_back({"newfiles\\spdata", kEveryLevel});
  for (const AddOnFolder& folder : addon_folders(kinds)) {
    folders.push_back({"newfiles\\" + folder.path, 0});
  }
  return folders;
}

// Where an upgrade copies the old tree, at every depth of it: only a start
// that finds the upgrade unfinished (its marker still there) can meet
// temporaries of a killed one below it.
constexpr std::string_view kUpgradedPanels = "newfiles\\newpanel";

constexpr std::string_view kJournalFromRoot = "newfiles\\spdata\\original\\journal.txt";
constexpr std::string_view kStoreFromRoot = "newfiles\\spdata\\original";
constexpr std::string_view kLedgerTempFromRoot = "newfiles\\spdata\\original\\ledger.tmp";

// "PLANE.DAT could not be made: the disk is full.", and that the program ends.
StartupOutcome say_and_end(Dos& dos, std::string_view name, std::string_view what,
                           Outcome outcome) {
  Console& console = dos.console();
  console.write(dos_upper(name));
  console.write(what);
  console.write(cause_text(outcome.cause));
  console.write(".\n");
  console.write(text::kCannotGoOn);
  return StartupOutcome::kEndProgram;
}

StartupOutcome ended_unless(Outcome job) {
  return job ? StartupOutcome::kGoOn : StartupOutcome::kEndProgram;
}

// Rewrites the 40-slot "aircraft.dat", whose items are `old`, in the
// 80-slot form through its working copy "temp.dat"; the old file is
// replaced, durably, only by a complete new one made of a completely read
// old one.
Outcome convert_aircraft_dat(Dos& dos, const AircraftItems& old) {
  Console& console = dos.console();
  console.write(text::kUpdatingAircraftDat);
  Outcome converted = write_aircraft_items(dos, kWidenedAircraftDat, widened_to_eighty_slots(old));
  // "copy temp.dat aircraft.dat", as a durable replace; the screen shows
  // the copy's line as it always did.
  if (converted) converted = dos.replace_file(kWidenedAircraftDat, kAircraftDat);
  if (converted) say_files_copied(console, 1);
  dos.delete_file(kWidenedAircraftDat);
  if (!converted) {
    console.write(text::kNotUpdated);
    console.write(cause_text(converted.cause));
    console.write(".\n");
    console.write(text::kCannotGoOn);
  }
  return converted;
}

// In home: makes a missing record of any kind and converts a 40-slot
// aircraft.dat. Says what could not be done; the managers need these files.
StartupOutcome repair_data_files(Dos& dos, AddOnKinds kinds) {
  for (const AddOnKind* kind : kinds) {
    if (kind->record.empty() || kind->write_fresh_record == nullptr) continue;
    FileSearch search = dos.find_first_file(kind->record);
    if (search) continue;
    if (!search.outcome) {
      return say_and_end(dos, kind->record, text::kCouldNotRead, search.outcome);
    }
    Outcome written = kind->write_fresh_record(dos);
    if (!written) return say_and_end(dos, kind->record, text::kCouldNotMake, written);
  }
  // A file too short to tell its form by is left as it is.
  AircraftItems items = read_aircraft_items(dos, kAircraftDat);
  if (!items.read) return say_and_end(dos, kAircraftDat, text::kCouldNotRead, items.read);
  if (is_forty_slot_form(items) && !convert_aircraft_dat(dos, items)) {
    return StartupOutcome::kEndProgram;
  }
  return StartupOutcome::kGoOn;
}

// In home: the working copies of a run that was stopped go, the kinds'
// (those beside the user's files in the add-on folders stay) and the
// ledger's.
void remove_working_copies(Dos& dos, AddOnKinds kinds) {
  auto remove = [&](std::string_view name) {
    if (dos.find_first_file(name)) dos.delete_file(name);
  };
  for (const AddOnKind* kind : kinds) {
    for (const WorkingCopy& copy : kind->working_copies) {
      if (!copy.in_addon_folders) remove(copy.name);
    }
  }
  remove(kLedgerTemp);
}

// In home: an add-on operation that a kill or a power cut interrupted is
// finished (or, cut before it changed anything, taken back, or its journal
// set aside when it is damaged), and the start says so in one line; what
// a stopped run left of its working copies goes too. A store that cannot
// be read stops the start before anything is deleted: nobody can tell
// whether a journal stands in it.
StartupOutcome finish_unfinished(Dos& dos, AddOnKinds kinds, bool* said) {
  Settled settled = settle_unfinished(dos, kinds);
  *said = settled.done != Unfinished::kNone;
  if (settled.done != Unfinished::kFailed) {
    say_settled(dos, settled);
    remove_working_copies(dos, kinds);
    return StartupOutcome::kGoOn;
  }
  switch (settled.failed_at) {
    case Unfinished::kFinished:
      say_not_done(dos, NotDone::kUnfinishedFinished, settled.file, settled.outcome.cause);
      break;
    case Unfinished::kTakenBack:
      say_not_done(dos, NotDone::kUnfinishedTakenBack, settled.file, settled.outcome.cause);
      break;
    case Unfinished::kSetAside:
      say_not_done(dos, NotDone::kJournalSetAside, settled.file, settled.outcome.cause);
      break;
    default: return say_and_end(dos, settled.file, text::kCouldNotRead, settled.outcome);
  }
  dos.console().write(text::kCannotGoOn);
  return StartupOutcome::kEndProgram;
}

// In home: a tree from before the ledger (its installs named by the
// records alone, perhaps with a store of originals) gets its ledger, once, from what the records say is installed. Once there is a
// ledger, what is installed is not even looked at.
StartupOutcome carry_over(Dos& dos, AddOnKinds kinds) {
  bool ledger_there = false;
  if (find_ledger(dos, &ledger_there) && ledger_there) {
    renew_earlier_form(dos, kinds);
    return StartupOutcome::kGoOn;
  }
  if (carry_over_store(dos, kinds)) return StartupOutcome::kGoOn;
  dos.console().write(text::kCannotGoOn);
  return StartupOutcome::kEndProgram;
}

// At the FS5 root, once the upgrade of a 2.1 tree is done: what its
// records say is installed is carried into the ledger in this same start, before any
// operation could write a ledger without it.
StartupOutcome carry_over_after_upgrade(Dos& dos, AddOnKinds kinds) {
  FolderGuard guard(dos);
  StartupOutcome carried = StartupOutcome::kEndProgram;
  if (guard.enter_folder(kNewFilesDir) && guard.enter_folder(kDataDir)) {
    carried = carry_over(dos, kinds);
  }
  guard.go_home();
  return carried;
}

// The first folder on the way to the store, from the FS5 root, that cannot
// be searched, with the cause; "NEWFILES\SPDATA\ORIGINAL" when each of
// them can on its own.
std::string_view first_unreadable(Dos& dos, Outcome* outcome) {
  constexpr std::string_view kWay[] = {"newfiles", "newfiles\\spdata", "newfiles\\spdata\\original"};
  for (std::string_view folder : kWay) {
    FileSearch search = dos.find_first_file(std::string(folder) + "\\*.*");
    if (!search && !search.outcome && search.outcome.cause != Cause::kNotFound) {
      *outcome = search.outcome;
      return folder;
    }
  }
  return kWay[2];
}

// From "newfiles": enters "spdata", making it when it is missing.
StartupOutcome enter_home(Dos& dos) {
  FolderGuard in_new_files(dos);
  if (in_new_files.enter_quietly("cd spdata")) return StartupOutcome::kGoOn;
  dos.console().write(text::kMakingDataDir);
  Outcome made = dos.make_dir(kDataDir);
  if (made) made = in_new_files.enter_folder(kDataDir);
  if (made) return StartupOutcome::kGoOn;
  return say_and_end(dos, "newfiles\\spdata", text::kCouldNotMake, made);
}

// Whether a marker stands in "newfiles" (the current directory); fails
// when "newfiles" could not be read, so that nobody can tell.
Outcome marker_stands(Dos& dos, std::string_view marker, bool* stands) {
  FileSearch search = dos.find_first_file(marker);
  *stands = search.first.has_value();
  return search.outcome;
}

}  // namespace

StartupOutcome startup_check(Dos& dos, AddOnKinds kinds) {
  if (!dos.find_first_file(kSimulatorProgram)) {
    dos.console().write(text::kNotRoot);
    return StartupOutcome::kEndProgram;
  }
  // What an operation cut short staged under hidden names is its own to
  // finish or take away: settled before the sweep, which would take it.
  FileSearch journal = dos.find_first_file(kJournalFromRoot);
  if (!journal && !journal.outcome && journal.outcome.cause != Cause::kNotFound) {
    // Unreadable is not absent: the sweep must not take what an operation
    // cut short staged while nobody can tell whether its journal stands.
    Outcome why = journal.outcome;
    std::string_view folder = first_unreadable(dos, &why);
    return say_and_end(dos, folder, text::kCouldNotRead, why);
  }
  // Whether the journal's settling said a line: one of a whole operation
  // goes without a word, and the sweep may still find what a later one,
  // never committed, staged.
  bool journal_said = false;
  if (journal) {
    FolderGuard in_home(dos);
    bool ended = in_home.enter_folder(kNewFilesDir) && in_home.enter_folder(kDataDir) &&
                 finish_unfinished(dos, kinds, &journal_said) == StartupOutcome::kEndProgram;
    in_home.go_home();
    if (ended) return StartupOutcome::kEndProgram;
  }
  // An operation killed while it staged, before its journal was committed,
  // left only what it staged: the sweep takes that back, and says so. What
  // lies in the simulator's folders beside a journal that stood is its own
  // operation's (what it had not freed yet), but a journal written and
  // never committed is a later operation's, taken back.
  bool staged_left = !journal && dos.find_first_file(kLedgerTempFromRoot);
  staged_left = (dos.remove_leftovers(kStoreFromRoot) > 0 && !journal_said) || staged_left;
  for (const SweptFolder& folder : folders_written_into(kinds)) {
    int removed = dos.remove_leftovers(folder.path, folder.levels_below);
    staged_left = staged_left || (folder.staged && removed > 0 && !journal);
  }
  if (staged_left) say_settled(dos, {Unfinished::kTakenBack, Unfinished::kNone, "", {}});
  FolderGuard guard(dos);  // home: the FS5 root
  if (!guard.enter_folder(kNewFilesDir)) {
    if (!guard.enter_folder(kOldTreeDir)) return ended_unless(first_run_setup(dos));
    // The 2.1 tree's installs are carried into the ledger in this same
    // start, before any operation could write a ledger without them.
    if (!upgrade_tree(dos)) return StartupOutcome::kEndProgram;
    return carry_over_after_upgrade(dos, kinds);
  }
  // An unfinished setup or upgrade is done again before anything else; no
  // manager may open on a half-made tree.
  bool setup_stands = false, upgrade_stands = false;
  Outcome read = marker_stands(dos, kSetupMarker, &setup_stands);
  if (read) read = marker_stands(dos, kUpgradeMarker, &upgrade_stands);
  if (!read) {
    guard.go_home();
    return say_and_end(dos, kNewFilesDir, text::kCouldNotRead, read);
  }
  if (setup_stands) {
    guard.go_home();
    return ended_unless(first_run_setup(dos));
  }
  if (upgrade_stands) {
    guard.go_home();
    dos.remove_leftovers(kUpgradedPanels, kEveryLevel);
    if (guard.enter_folder(kOldTreeDir)) {
      if (!upgrade_tree(dos)) return StartupOutcome::kEndProgram;
      return carry_over_after_upgrade(dos, kinds);
    } else {
      // The old tree is gone: only the marker's removal was left to do.
      std::string marker = std::string(kNewFilesDir) + "\\" + std::string(kUpgradeMarker);
      Outcome removed = dos.delete_durably(marker);
      if (!removed) return say_and_end(dos, marker, text::kCouldNotRemove, removed);
    }
    if (Outcome entered = guard.enter_folder(kNewFilesDir); !entered) {
      return say_and_end(dos, kNewFilesDir, text::kCouldNotRead, entered);
    }
  }
  dos.run_command("if exist *.lst del *.lst");
  StartupOutcome checked = enter_home(dos);
  bool said = false;
  if (checked == StartupOutcome::kGoOn) checked = finish_unfinished(dos, kinds, &said);
  if (checked == StartupOutcome::kGoOn) checked = repair_data_files(dos, kinds);
  if (checked == StartupOutcome::kGoOn) checked = carry_over(dos, kinds);
  guard.go_home();
  return checked;
}

}  // namespace tarnwick
