#include "add/unit_writer.h"

#include <algorithm>

#include "addons/addon_engine.h"
#include "menu/folder_guard.h"
#include "addons/journal.h"
#include "menu/tree.h"
#include "platform/dos_names.h"
#include "platform/host_path.h"

namespace tarnwick {
namespace {

// What has been staged for one placement, to hand on or take back.
struct Progress {
  std::string temp_folder;          // the hidden folder the unit is made in
  std::vector<std::string> staged;  // the files written, under their hidden names
  std::vector<std::string> finals;  // for files straight into the parent: their places
  std::vector<int64_t> sizes;       // the bytes written to each
};

class Writer {
 public:
  Writer(Dos& dos, const AddonSource& source, const std::vector<UnitPlacement>& placements,
         AddOnKinds kinds)
      : dos_(dos),
        source_(source),
        placements_(placements),
        kinds_(kinds),
        progress_(placements.size()) {}

  WriteResult run() {
    for (size_t i = 0; i < placements_.size(); ++i) {
      if (!stage(i)) return failed(i);
    }
    // The add-on engine puts everything in place as one operation: its
    // journal, the one barrier, the renames, a new ledger of the same
    // layers and the history's line, so that a kill or a power cut is
    // finished or taken back by the next start.
    Operation operation;
    operation.what = NotDone::kAddonUnpacked;
    operation.kinds = kinds_;
    std::string failed_file;
    operation.failed_file = &failed_file;
    for (size_t i = 0; i < placements_.size(); ++i) add_made(i, &operation.made);
    FolderGuard at_home(dos_);
    Outcome entered = at_home.enter_folder(kNewFilesDir);
    if (entered) entered = at_home.enter_folder(kDataDir);
    Outcome done = entered ? run_operation(dos_, operation) : entered;
    // Should the operation have been left to the next start to finish,
    // what it stands for must stay where its journal names it.
    bool left_to_finish = entered && !done && dos_.find_first_file(kJournalFile);
    at_home.go_home();
    dos_.forget_listings();
    if (done) return result_;
    result_.outcome = done;
    size_t at = 0;
    for (size_t i = 0; i < operation.made.size(); ++i) {
      if (operation.made[i].name == failed_file) at = made_of_[i];
    }
    if (left_to_finish) {
      result_.failed = at;
      return result_;
    }
    return failed(at);
  }

 private:
  // Writes every file of placement `i` under a hidden name.
  bool stage(size_t i) {
    const UnitPlacement& placement = placements_[i];
    Progress& progress = progress_[i];
    if (!placement.folder.empty()) {
      result_.outcome = dos_.make_hidden_folder(placement.parent, &progress.temp_folder);
      if (!result_.outcome) return false;
    }
    for (const UnitMember& file : placement.files) {
      StagedFile staged;
      if (placement.folder.empty()) {
        staged = dos_.create_staged_file(placement.parent);
        progress.finals.push_back(join_host(placement.parent, file.dos_name));
      } else {
        staged = dos_.create_file_at(join_host(progress.temp_folder, file.dos_name));
      }
      if (!staged.made()) {
        result_.outcome = staged.outcome();
        return false;
      }
      progress.staged.push_back(staged.path());
      progress.sizes.push_back(0);
      SourceProblem read = source_.read(file.entry, [&](std::string_view chunk) {
        progress.sizes.back() += static_cast<int64_t>(chunk.size());
        return staged.write(chunk);
      });
      Outcome written = staged.close();
      if (!written) {
        result_.outcome = written;
        return false;
      }
      if (!read.ok()) {
        result_.source = read;
        return false;
      }
    }
    return true;
  }

  // What placement `i` asks the engine to put in place.
  void add_made(size_t i, std::vector<MadeEntry>* made) {
    const UnitPlacement& placement = placements_[i];
    const Progress& progress = progress_[i];
    std::string parent_dos = "..\\" + std::string(host_base_name(placement.parent));
    if (!placement.folder.empty()) {
      made->push_back({progress.temp_folder, parent_dos + "\\" + placement.folder, true,
                       progress.staged, -1, dos_upper(placement.folder)});
      made_of_.push_back(i);
      return;
    }
    for (size_t f = 0; f < progress.staged.size(); ++f) {
      std::string name(host_base_name(progress.finals[f]));
      made->push_back({progress.staged[f], parent_dos + "\\" + name, false, {},
                       progress.sizes[f], dos_upper(name)});
      made_of_.push_back(i);
    }
  }

  // Takes back what was staged: the tree is left as it was (the engine
  // takes back what it did itself).
  WriteResult failed(size_t at) {
    for (size_t i = 0; i < placements_.size(); ++i) {
      const Progress& progress = progress_[i];
      if (!progress.temp_folder.empty()) {
        dos_.remove_host_tree(progress.temp_folder);
        continue;
      }
      for (const std::string& staged : progress.staged) dos_.remove_host_file(staged);
    }
    dos_.forget_listings();
    result_.failed = at;
    if (result_.outcome.ok() && result_.source.ok()) {
      result_.outcome = Outcome::failure(Cause::kOther);
    }
    return result_;
  }

  Dos& dos_;
  const AddonSource& source_;
  const std::vector<UnitPlacement>& placements_;
  AddOnKinds kinds_;
  std::vector<Progress> progress_;
  std::vector<size_t> made_of_;  // the placement of each made entry
  WriteResult result_;
};

}  // namespace

WriteResult write_units(Dos& dos, const AddonSource& source,
                        const std::vector<UnitPlacement>& placements, AddOnKinds kinds) {
  return Writer(dos, source, placements, kinds).run();
}

}  // namespace tarnwick
