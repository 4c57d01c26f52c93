#include "add/unit_writer.h"

#include <algorithm>

#include "platform/atomic_file.h"
#include "platform/host_path.h"
#include "platform/host_tree.h"

namespace tarnwick {
namespace {

Outcome failure_of(RawFs& fs) {
  return Outcome::failure(cause_of_error(fs.last_error()));
}

// What has been done for one placement so far, to finish or take back.
struct Progress {
  std::string temp_folder;          // the hidden folder the unit is made in
  std::vector<std::string> staged;  // the files written, under their hidden names
  std::vector<std::string> finals;  // for files straight into the parent: their places
  size_t renamed = 0;               // of those, how many are in place
  bool empty_removed = false;
  bool placed = false;  // the unit's folder is in place
};

// Renames `from` to `to`, which must not exist: never over anything there.
bool rename_to_new(RawFs& fs, const std::string& from, const std::string& to) {
  bool can = true;
  if (fs.rename_new(from, to, &can)) return true;
  if (can) return false;
  if (fs.kind(to, /*follow_links=*/false) != EntryKind::kMissing) return false;
  return fs.rename(from, to);
}

class Writer {
 public:
  Writer(Dos& dos, const AddonSource& source, const std::vector<UnitPlacement>& placements)
      : dos_(dos),
        fs_(dos.fs()),
        source_(source),
        placements_(placements),
        progress_(placements.size()) {}

  WriteResult run() {
    for (size_t i = 0; i < placements_.size(); ++i) {
      if (!stage(i)) return failed(i);
    }
    if (Outcome flushed = flush_staged(); !flushed) {
      result_.outcome = flushed;
      return failed(0);
    }
    for (size_t i = 0; i < placements_.size(); ++i) {
      if (!place(i)) return failed(i);
    }
    std::vector<std::string> parents = parents_of();
    if (Outcome settled = dos_.flush_with_unsettled({}, parents); !settled) {
      result_.outcome = settled;
      return failed(0);
    }
    dos_.forget_listings();
    return result_;
  }

 private:
  // Writes every file of placement `i` under a hidden name.
  bool stage(size_t i) {
    const UnitPlacement& placement = placements_[i];
    Progress& progress = progress_[i];
    if (!placement.folder.empty() &&
        !make_temp_dir_in(fs_, placement.parent, &progress.temp_folder)) {
      result_.outcome = failure_of(fs_);
      return false;
    }
    for (const UnitMember& file : placement.files) {
      std::string path;
      int handle = -1;
      if (placement.folder.empty()) {
        handle = create_temp_in(fs_, placement.parent, &path);
        progress.finals.push_back(join_host(placement.parent, file.dos_name));
      } else {
        path = join_host(progress.temp_folder, file.dos_name);
        handle = fs_.create_new(path);
      }
      if (handle < 0) {
        result_.outcome = failure_of(fs_);
        return false;
      }
      progress.staged.push_back(path);
      Outcome written;
      SourceProblem read = source_.read(file.entry, [&](std::string_view chunk) {
        if (fs_.write(handle, chunk.data(), chunk.size())) return true;
        written = failure_of(fs_);
        return false;
      });
      if (!fs_.close(handle) && written) written = failure_of(fs_);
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

  // The one barrier: every staged file, every hidden folder, and the
  // folders that hold them.
  Outcome flush_staged() {
    std::vector<std::string> files, folders;
    for (const Progress& progress : progress_) {
      files.insert(files.end(), progress.staged.begin(), progress.staged.end());
      if (!progress.temp_folder.empty()) folders.push_back(progress.temp_folder);
    }
    for (const std::string& parent : parents_of()) folders.push_back(parent);
    return dos_.flush_with_unsettled(files, folders);
  }

  bool place(size_t i) {
    const UnitPlacement& placement = placements_[i];
    Progress& progress = progress_[i];
    if (placement.folder.empty()) {
      for (; progress.renamed < progress.staged.size(); ++progress.renamed) {
        if (!rename_to_new(fs_, progress.staged[progress.renamed],
                           progress.finals[progress.renamed])) {
          result_.outcome = failure_of(fs_);
          return false;
        }
      }
      return true;
    }
    // An empty folder of the unit's name (one setup made) goes just before
    // the unit takes its place. A kill between the two leaves that number
    // missing and the unit in its hidden folder, which the next start
    // sweeps away: the folder was empty and named by no record, so
    // nothing is lost, the menus pass over a missing folder, and the next
    // `--add` makes it again.
    if (!placement.empty_existing.empty()) {
      if (!fs_.remove_dir(join_host(placement.parent, placement.empty_existing))) {
        result_.outcome = failure_of(fs_);
        return false;
      }
      progress.empty_removed = true;
    }
    if (!rename_to_new(fs_, progress.temp_folder, join_host(placement.parent, placement.folder))) {
      result_.outcome = failure_of(fs_);
      return false;
    }
    progress.placed = true;
    return true;
  }

  // Takes back everything done: the tree is left as it was.
  WriteResult failed(size_t at) {
    for (size_t i = 0; i < placements_.size(); ++i) {
      const UnitPlacement& placement = placements_[i];
      Progress& progress = progress_[i];
      if (placement.folder.empty()) {
        for (size_t f = 0; f < progress.staged.size(); ++f) {
          fs_.remove_file(f < progress.renamed ? progress.finals[f] : progress.staged[f]);
        }
        continue;
      }
      if (progress.placed) {
        remove_tree(fs_, join_host(placement.parent, placement.folder));
      } else if (!progress.temp_folder.empty()) {
        remove_tree(fs_, progress.temp_folder);
      }
      if (progress.empty_removed) {
        fs_.make_dir(join_host(placement.parent, placement.empty_existing));
      }
    }
    dos_.forget_listings();
    result_.failed = at;
    if (result_.outcome.ok() && result_.source.ok())
      result_.outcome = Outcome::failure(Cause::kOther);
    return result_;
  }

  std::vector<std::string> parents_of() const {
    std::vector<std::string> parents;
    for (const UnitPlacement& placement : placements_) {
      if (std::find(parents.begin(), parents.end(), placement.parent) == parents.end()) {
        parents.push_back(placement.parent);
      }
    }
    return parents;
  }

  Dos& dos_;
  RawFs& fs_;
  const AddonSource& source_;
  const std::vector<UnitPlacement>& placements_;
  std::vector<Progress> progress_;
  WriteResult result_;
};

}  // namespace

WriteResult write_units(Dos& dos, const AddonSource& source,
                        const std::vector<UnitPlacement>& placements) {
  return Writer(dos, source, placements).run();
}

}  // namespace tarnwick
