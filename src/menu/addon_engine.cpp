#include "menu/addon_engine.h"

#include <cstdio>
#include <set>
#include <unordered_map>

#include "menu/journal.h"
#include "platform/atomic_file.h"
#include "platform/dos_names.h"
#include "platform/host_path.h"
#include "platform/interpreter.h"

namespace tarnwick {
namespace {

constexpr std::string_view kVersionsFromHome = "ORIGINAL\\VERSIONS\\";
constexpr std::string_view kRootFromHomeDos = "..\\..\\";

std::string lower_case(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool is_kept_version(std::string_view under) {
  return under.size() > kVersionsFromHome.size() &&
         dos_upper(under.substr(0, kVersionsFromHome.size())) == kVersionsFromHome;
}

// What an operation does to the disk, decided in full before any of it is
// done, so that every check comes first. Every copy puts its target in
// place whole (a temporary, then a rename), so a file is never torn.
struct Action {
  enum Kind { kMove, kCopy, kSay } kind;
  std::string from;  // host paths; for kSay the text
  std::string to;
  std::string name;  // the file a failure names
  std::string source_name;  // the same, when reading the source failed
  // kCopy over a simulator file: the kept copy of what it covered, to put
  // back should the operation be taken back; empty when there was none.
  std::string kept;
  bool target_was_there = false;
};

// The last name of a DOS path, upper case: what a message calls the file.
std::string last_name(std::string_view path) {
  size_t slash = path.rfind('\\');
  return dos_upper(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A simulator folder as the operation sees it: listed once, kept current.
struct FolderState {
  std::string host;
  std::string dos_path;  // from home
  std::unordered_map<std::string, ListedEntry> entries;  // by DOS name
  std::set<std::string> vacated;  // listed names this operation takes away
};

// The steps, in the order they run:
//  1. taking out: each file of a unit on top is moved aside (its bytes
//     kept until the end, for taking back) and the version underneath is
//     copied in; a unit lower down only leaves the ledger;
//  2. keeping: every simulator file an arriving unit covers is copied into
//     the store;
//  3. the first barrier: all of that on the disk; then the ledger and the
//     records are written, so that from now on they name everything the
//     simulator may hold, and a later restore or removal can take it out;
//  4. arriving: the units' files are copied in;
//  5. the second barrier, and what is no longer needed is removed.
class Run {
 public:
  Run(Dos& dos, const Operation& operation)
      : dos_(dos), operation_(operation), home_(dos.current_dir()) {}

  Outcome go() {
    std::string unfinished_file;
    Outcome unfinished;
    switch (take_back_unfinished(dos_, &unfinished_file, &unfinished)) {
      case Unfinished::kNone: break;
      case Unfinished::kTakenBack:
        dos_.console().write(kTakenBackLine);
        dos_.console().note_failure();  // the next screen must not wipe it
        break;
      case Unfinished::kFailed: return fail(unfinished_file, unfinished);
    }
    LedgerRead read = read_ledger(dos_);
    if (!read.outcome) return fail(std::string(kLedgerName), read.outcome);
    before_ = read.ledger;
    ledger_ = read.ledger;
    dos_.view().forget_all();
    for (const UnitOut& unit : operation_.out) {
      if (!plan_out(unit)) return failed_;
    }
    for (const UnitIn& unit : operation_.in) {
      if (!plan_in(unit)) return failed_;
    }
    for (const std::string& record : operation_.record_files) {
      if (!snapshot_record(record)) return failed_;
    }
    Journal journal;
    journal.ledger_existed = read.existed;
    ledger_existed_ = read.existed;
    journal.records = operation_.record_files;
    for (auto* part : {&journal_out_, &journal_keep_, &journal_in_}) {
      journal.steps.insert(journal.steps.end(), part->begin(), part->end());
    }
    Outcome begun = begin_journal(dos_, journal);
    if (!begun) {
      end_journal(dos_);
      return fail(std::string(kJournalName), begun);
    }
    dos_.view().forget_all();
    size_t done = 0;
    if (!run_steps(taking_out_, &done)) return take_back(done, 0, 0, failed_);
    size_t kept = 0;
    if (!run_steps(keeping_, &kept)) return take_back(done, kept, 0, failed_);
    Outcome flushed = dos_.flush_batch(flushes_, touched_folders());
    if (!flushed) return undo_all(done, kept, 0, "", flushed);
    if (!(ledger_.stacks == before_.stacks) || !read.existed) {
      Outcome written = write_ledger(dos_, ledger_);
      if (!written) return undo_all(done, kept, 0, std::string(kLedgerName), written);
      ledger_written_ = true;
    }
    if (operation_.write_records) {
      std::string file;
      Outcome recorded = operation_.write_records(dos_, &file);
      if (!recorded) return undo_all(done, kept, 0, file, recorded);
      records_written_ = true;
    }
    flushes_.clear();
    size_t arrived = 0;
    if (!run_steps(arriving_, &arrived)) return take_back(done, kept, arrived, failed_);
    flushed = dos_.flush_batch(flushes_, touched_folders());
    if (!flushed) return undo_all(done, kept, arrived, "", flushed);
    // Once committed, a kill or a power cut leaves the versions it drops
    // to the next start to remove, never to take the operation back.
    Outcome committed = commit_journal(dos_, unneeded_);
    if (!committed) return undo_all(done, kept, arrived, std::string(kJournalName), committed);
    // What the steps said is true only now that all of them are done.
    dos_.console().write(said_);
    dos_.view().forget_all();
    return Outcome::success();
  }

 private:
  Outcome fail(const std::string& file, Outcome outcome) {
    say_not_done(dos_, operation_.what, file, outcome.cause);
    failed_ = outcome;
    return outcome;
  }
  bool refuse(const std::string& file, Cause cause) {
    fail(file, Outcome::failure(cause));
    return false;
  }

  std::vector<std::string> touched_folders() {
    std::vector<std::string> folders;
    for (const auto& [name, folder] : folders_) folders.push_back(folder.dos_path);
    if (versions_used_) {
      // Made by this operation, perhaps, with the store around it.
      folders.push_back(".");
      folders.push_back(std::string(kStoreDir));
      folders.push_back(std::string(kVersionsDir));
    }
    return folders;
  }

  // The simulator folder `name` ("PANELS"), listed on first use.
  FolderState* folder(std::string_view name) {
    auto found = folders_.find(std::string(name));
    if (found != folders_.end()) return &found->second;
    FolderState state;
    state.dos_path = std::string(kRootFromHomeDos) + lower_case(name);
    Cause why = Cause::kNone;
    if (!dos_.view().resolve_folder(home_, state.dos_path, &state.host, &why)) {
      refuse(std::string(name), why == Cause::kNone ? Cause::kNotAFolder : why);
      return nullptr;
    }
    const Listing& listing = dos_.view().listing(state.host);
    if (!listing.ok) {
      refuse(std::string(name), listing.cause);
      return nullptr;
    }
    for (const ListedEntry& entry : listing.entries) state.entries[entry.dos_name] = entry;
    return &folders_.emplace(std::string(name), std::move(state)).first->second;
  }

  // A new name in the store's versions folder: its host path, and its
  // path from home for the ledger.
  bool new_version(std::string* host, std::string* from_home) {
    if (!versions_ready_) {
      Outcome made = dos_.make_dir(kStoreDir);
      if (made) made = dos_.make_dir(kVersionsDir);
      dos_.view().forget_all();  // what was read before the folders were made
      Cause why = Cause::kNone;
      if (made && !dos_.view().resolve_folder(home_, kVersionsDir, &versions_host_, &why)) {
        made = Outcome::failure(why);
      }
      std::vector<RawEntry> entries;
      if (made && !dos_.fs().list_dir(versions_host_, &entries)) {
        made = Outcome::failure(cause_of_read_error(dos_.fs().last_error()));
      }
      if (!made) return refuse("ORIGINAL\\VERSIONS", made.cause);
      for (const RawEntry& entry : entries) {
        unsigned number = 0;
        char tail[8] = {};
        if (std::sscanf(entry.name.c_str(), "V%7u.%3s", &number, tail) == 2 &&
            number >= next_version_) {
          next_version_ = number + 1;
        }
      }
      versions_ready_ = true;
    }
    char name[16];
    std::snprintf(name, sizeof name, "V%07u.KEP", next_version_++);
    *host = join_host(versions_host_, name);
    *from_home = std::string(kVersionsFromHome) + name;
    versions_used_ = true;
    return true;
  }

  // Checks that a name the listing does not show is free: an entry DOS
  // cannot see (a link out of the root, a twin in another case) is never
  // written over, nor reached through.
  bool name_free(const FolderState& state, const std::string& host, const std::string& name) {
    if (state.vacated.count(name)) return true;
    if (dos_.fs().kind(host, false) == EntryKind::kMissing) return true;
    return refuse(name, Cause::kAccessDenied);
  }

  // Checks that existing simulator file `entry` may be replaced or taken.
  bool may_change(const FolderState& state, const ListedEntry& entry) {
    if (entry.kind != EntryKind::kFile) return refuse(entry.dos_name, Cause::kNotAFile);
    FileMode mode;
    std::string host = join_host(state.host, entry.disk_name);
    if (dos_.fs().file_mode(host, &mode) && mode.read_only) {
      return refuse(entry.dos_name, Cause::kAccessDenied);
    }
    return true;
  }

  // The host path of readable file `path` (from home).
  bool readable_file(const std::string& path, const std::string& name, std::string* host) {
    Place place;
    Cause why = Cause::kNone;
    if (!dos_.view().resolve(home_, path, &place, &why)) {
      return refuse(name, why == Cause::kNone ? Cause::kNotFound : why);
    }
    if (!place.exists()) return refuse(name, Cause::kNotFound);
    if (!place.is_file()) return refuse(name, Cause::kNotAFile);
    *host = place.host_path();
    int handle = dos_.fs().open_read(*host);
    if (handle < 0) return refuse(name, cause_of_read_error(dos_.fs().last_error()));
    dos_.fs().close(handle);
    return true;
  }

  // Whether record file `name` of home is there now; its copy is kept by
  // the journal, to be put back should the operation be taken back.
  bool snapshot_record(const std::string& name) {
    FileSearch search = dos_.find_first_file(name);
    Record record{name, search.first.has_value()};
    if (!record.existed && !search.outcome) return refuse(dos_upper(name), search.outcome.cause);
    if (record.existed) {
      InFile in = dos_.open_input(name, StreamMode::kBytes);
      if (in.failed()) {
        return refuse(dos_upper(name), in.outcome().cause);
      }
    }
    records_.push_back(std::move(record));
    return true;
  }

  void say(std::vector<Action>* steps, std::string text) {
    steps->push_back({Action::kSay, std::move(text), "", "", "", "", false});
  }

  // Drops layer `index` (not the top) of `stack`: the layer above it now
  // covers what it covered, and the version of its bytes is not needed.
  void drop_layer(std::vector<Layer>& stack, size_t index) {
    Layer& above = stack[index + 1];
    if (is_kept_version(above.under)) unneeded_.push_back(above.under);
    above.under = stack[index].under;
    stack.erase(stack.begin() + static_cast<long>(index));
  }

  static std::optional<size_t> layer_of(const std::vector<Layer>& stack, std::string_view unit) {
    for (size_t i = 0; i < stack.size(); ++i) {
      if (stack[i].unit == unit) return i;
    }
    return std::nullopt;
  }

  bool plan_out(const UnitOut& unit) {
    std::vector<std::string> keys;
    std::set<std::string> listed;
    for (const std::string& key : unit.order) {
      auto found = ledger_.stacks.find(key);
      if (found != ledger_.stacks.end() && layer_of(found->second, unit.unit) &&
          listed.insert(key).second) {
        keys.push_back(key);
      }
    }
    for (const auto& [key, stack] : ledger_.stacks) {
      if (layer_of(stack, unit.unit) && !listed.count(key)) keys.push_back(key);
    }
    for (const std::string& key : keys) {
      std::vector<Layer>& stack = ledger_.stacks[key];
      size_t index = *layer_of(stack, unit.unit);
      if (index + 1 < stack.size()) {
        drop_layer(stack, index);
        continue;
      }
      FolderState* state = folder(key_folder(key));
      if (state == nullptr) return false;
      std::string name(key_name(key));
      const Layer top = stack.back();
      std::string under_host;
      if (top.under != kNothingUnder && !readable_file(top.under, name, &under_host)) return false;
      auto found = state->entries.find(name);
      bool was_there = found != state->entries.end();
      std::string disk_name = was_there ? found->second.disk_name : name;
      std::string target = join_host(state->host, disk_name);
      // The unit's file is kept aside until the end, for taking back: moved
      // when nothing comes in its place, else copied, so that the name is
      // never without a whole file.
      std::string aside, aside_from_home;
      std::string target_dos = state->dos_path + "\\" + disk_name;
      if (was_there) {
        if (!may_change(*state, found->second) || !new_version(&aside, &aside_from_home)) {
          return false;
        }
        Action::Kind kind = top.under == kNothingUnder ? Action::kMove : Action::kCopy;
        taking_out_.push_back({kind, target, aside, name, "", "", false});
        unneeded_.push_back(aside_from_home);
        state->entries.erase(found);
        state->vacated.insert(name);
        journal_out_.push_back({JournalStep::kBack, target_dos, aside_from_home});
      }
      if (top.under != kNothingUnder) {
        if (!was_there && !name_free(*state, target, name)) return false;
        taking_out_.push_back({Action::kCopy, under_host, target, name, "", aside, was_there});
        flushes_.push_back(target_dos);
        if (!was_there) journal_out_.push_back({JournalStep::kGone, target_dos, ""});
        state->entries[name] = {name, disk_name, EntryKind::kFile, false};
        if (is_kept_version(top.under)) unneeded_.push_back(top.under);
      }
      if (unit.say_removed && was_there) say(&taking_out_, std::string(kRemovedLine) + name + "\n");
      if (top.under != kNothingUnder) {
        for (int line = 0; line < unit.copied_lines; ++line) say(&taking_out_, files_copied_line(1));
      }
      stack.pop_back();
      if (stack.empty()) ledger_.stacks.erase(key);
    }
    return true;
  }

  bool plan_in(const UnitIn& unit) {
    for (const ArrivalGroup& group : unit.groups) {
      for (const UnitFile& file : group.files) {
        std::string name = dos_upper(file.name);
        std::string source_host;
        if (!readable_file(file.source, last_name(file.source), &source_host)) return false;
        FolderState* state = folder(file.folder);
        if (state == nullptr) return false;
        std::string key = ledger_key(file.folder, name);
        std::vector<Layer>& stack = ledger_.stacks[key];
        std::optional<size_t> index = layer_of(stack, unit.unit);
        bool on_top = index && *index + 1 == stack.size();
        if (index && !on_top) drop_layer(stack, *index);
        auto found = state->entries.find(name);
        bool there = found != state->entries.end();
        std::string disk_name = there ? found->second.disk_name : name;
        std::string target = join_host(state->host, disk_name);
        if (there && !may_change(*state, found->second)) return false;
        if (!there && !name_free(*state, target, name)) return false;
        std::string kept_host;
        std::string target_dos = state->dos_path + "\\" + disk_name;
        if (!on_top) {
          std::string under(kNothingUnder);
          if (there) {
            if (!new_version(&kept_host, &under)) return false;
            keeping_.push_back({Action::kCopy, target, kept_host, name, "", "", false});
            flushes_.push_back(under);
            journal_keep_.push_back({JournalStep::kDrop, under, ""});
            journal_in_.push_back({JournalStep::kBack, target_dos, under});
          } else if (stack.empty()) {
            if (const SimulatorBackup* backup = backup_of(file.folder, name)) {
              if (dos_.find_first_file(backup->backup)) under = dos_upper(backup->backup);
            }
          }
          stack.push_back({unit.unit, under});
        }
        arriving_.push_back({Action::kCopy, source_host, target, name, last_name(file.source),
                             kept_host, there});
        if (!there) journal_in_.push_back({JournalStep::kGone, target_dos, ""});
        arrived_flushes_.push_back(target_dos);
        state->entries[name] = {name, disk_name, EntryKind::kFile, false};
      }
      for (int line = 0; !group.files.empty() && line < group.said_times; ++line) {
        say(&arriving_, files_copied_line(group.files.size()));
      }
    }
    return true;
  }

  bool act(const Action& action) {
    RawFs& fs = dos_.fs();
    switch (action.kind) {
      case Action::kSay:
        said_ += action.from;
        return true;
      case Action::kMove:
        if (fs.rename(action.from, action.to)) return true;
        fail(action.name, Outcome::failure(cause_of_error(fs.last_error())));
        return false;
      case Action::kCopy: {
        bool at_source = false;
        Outcome copied = copy_file_whole(fs, action.from, action.to, &at_source);
        if (copied) return true;
        fail(at_source && !action.source_name.empty() ? action.source_name : action.name, copied);
        return false;
      }
    }
    return false;
  }

  // The steps change the folders behind the file view's back, so what it
  // has read of them is forgotten after each run of them: once, not per
  // file.
  bool run_steps(const std::vector<Action>& steps, size_t* done) {
    if (&steps == &arriving_) flushes_ = arrived_flushes_;
    bool whole = true;
    for (*done = 0; *done < steps.size(); ++*done) {
      if (!act(steps[*done])) {
        whole = false;
        break;
      }
    }
    dos_.view().forget_all();
    return whole;
  }

  // Takes back the first `done` steps of `steps`, last first. A copy over
  // a file whose bytes were kept puts them back by a rename, which needs no
  // room on a full disk; a copy that made its file removes it.
  bool undo(const std::vector<Action>& steps, size_t done) {
    RawFs& fs = dos_.fs();
    bool whole = true;
    for (size_t i = done; i-- > 0;) {
      const Action& action = steps[i];
      if (action.kind == Action::kMove) whole = fs.rename(action.to, action.from) && whole;
      if (action.kind != Action::kCopy) continue;
      if (!action.kept.empty()) {
        whole = fs.rename(action.kept, action.to) && whole;
      } else if (!action.target_was_there) {
        fs.remove_file(action.to);
      }
    }
    dos_.view().forget_all();
    return whole;
  }

  // Takes back the first `out` steps of taking out, `kept` of keeping and
  // `arrived` of arriving, and the ledger and records if they were written:
  // everything is as it was before the operation. Should the ledger not go
  // back, the copies it names stay kept.
  Outcome take_back(size_t out, size_t kept, size_t arrived, Outcome outcome) {
    bool whole = undo(arriving_, arrived);
    bool ledger_back = true;
    if (records_written_ || ledger_written_) {
      std::vector<std::string> records;
      for (const Record& record : records_) {
        records.push_back(record.existed ? record.name : "-" + record.name);
      }
      std::string file;
      ledger_back = put_back_kept(dos_, ledger_existed_, records, &file).ok();
    }
    if (ledger_back) whole = undo(keeping_, kept) && whole;
    whole = undo(taking_out_, out) && whole && ledger_back;
    std::vector<std::string> folders;
    for (const auto& [name, folder] : folders_) folders.push_back(folder.dos_path);
    dos_.flush_batch({}, folders);
    dos_.view().forget_all();
    // Taken back whole: the journal has nothing left to do; otherwise it
    // stays, and the next start takes the rest back.
    if (whole) end_journal(dos_);
    return outcome;
  }

  Outcome undo_all(size_t out, size_t kept, size_t arrived, const std::string& file,
                   Outcome outcome) {
    fail(file, outcome);
    return take_back(out, kept, arrived, outcome);
  }

  struct Record {
    std::string name;
    bool existed;
  };

  Dos& dos_;
  const Operation& operation_;
  std::string home_;
  Ledger before_, ledger_;
  std::map<std::string, FolderState> folders_;
  std::vector<Action> taking_out_, keeping_, arriving_;
  std::vector<JournalStep> journal_out_, journal_keep_, journal_in_;
  std::vector<std::string> flushes_;          // DOS paths from home
  std::vector<std::string> arrived_flushes_;  // the same, for the arrivals
  std::vector<std::string> unneeded_;  // kept versions, paths from home, removed on success
  std::vector<Record> records_;
  std::string versions_host_;
  unsigned next_version_ = 1;
  bool versions_ready_ = false;
  bool versions_used_ = false;
  bool ledger_written_ = false;
  bool ledger_existed_ = false;
  bool records_written_ = false;
  Outcome failed_;
  // The lines of the steps done ("removed NAME", "N file(s) copied"),
  // written once the operation is whole; one taken back says none of them.
  std::string said_;
};

}  // namespace

const SimulatorBackup* backup_of(std::string_view folder, std::string_view name) {
  for (const SimulatorBackup& file : kBackups) {
    if (dos_names_equal(file.folder, folder) && dos_names_equal(file.file, name)) return &file;
  }
  return nullptr;
}

Outcome run_operation(Dos& dos, const Operation& operation) {
  Run run(dos, operation);
  return run.go();
}

}  // namespace tarnwick
