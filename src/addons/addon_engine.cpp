#include "addons/addon_engine.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <optional>
#include <unordered_map>

#include "addons/history.h"
#include "addons/journal.h"
#include "addons/ledger_rules.h"
#include "platform/atomic_file.h"
#include "platform/file_compare.h"
#include "platform/staged_copy.h"
#include "platform/dos_names.h"
#include "platform/host_path.h"
#include "platform/interpreter.h"

namespace tarnwick {
namespace {

constexpr std::string_view kVersionsFromHome = "ORIGINAL\\VERSIONS\\";
constexpr std::string_view kRootFromHomeDos = "..\\..\\";
constexpr std::string_view kHomeFromRootDos = "NEWFILES\\SPDATA\\";  // as messages name it
constexpr unsigned kLastVersion = 9999999;                           // seven digits: V9999999.KEP

std::string lower_case(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool is_kept_version(std::string_view under) { return is_kept_version_path(dos_upper(under)); }

// The last name of a DOS path, upper case: what a message calls the file.
std::string last_name(std::string_view path) {
  size_t slash = path.rfind('\\');
  return dos_upper(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A simulator folder as the operation sees it: the file view's listing,
// read once, with what the operation's own steps will make of it.
struct FolderState {
  std::string host;
  std::string dos_path;  // from home
  // By DOS name: what a step makes (an entry) or takes away (none).
  std::unordered_map<std::string, std::optional<ListedEntry>> planned;
  std::set<std::string> vacated;  // listed names this operation takes away
};

// One step of an operation, decided in full before any of it is done, so
// that every check comes first; what the journal says of it, and what the
// operation needs to take it back within this run.
struct Step {
  JournalStep journal;
  std::string target;  // host path
  // kPut: the host path of what is renamed over the target (a staged copy
  // once staged, or a kept version).
  std::string from;
  // kPut of a staged copy: the file it is copied from, and the mode it
  // takes of the file it replaces.
  std::string stage_source;
  std::optional<FileMode> mode;
  std::string name;         // the file a failure names
  std::string source_name;  // the same, when reading the source failed
  // Within this run: the hidden name that keeps the target's earlier
  // bytes until the operation is whole (the file moved there, a second
  // name for it or a copy), and whether the step ran.
  std::string aside;
  bool target_was_there = false;
  // kPut over a simulator file kept in the store by this operation: the
  // kept version's host path, which a take-back puts back.
  std::string kept;
  // kPut over a file not kept: where its bytes are just before the step
  // (the file itself, or what an earlier step puts there), copied aside
  // while staging so that a take-back can put them back.
  std::string content_before;
  bool ran = false;
  // The ledger layer (of unit `layer_unit` on key `layer_key`) whose
  // fingerprint the staged copy gives: what the unit brought (an arrival)
  // or what lies underneath it (a version kept under it).
  enum class Print { kNone, kBrought, kUnderneath } print = Print::kNone;
  std::string layer_key, layer_unit;
};

// The steps, in the order they run:
//  1. staging: every file that is to arrive (a unit's file, or a version
//     put back from a backup) is copied whole beside its target under a
//     hidden name, so is every simulator file an arriving unit covers (in
//     the store, as a kept version), and the new ledger and records are
//     written to their working copies; then the journal; then the one
//     barrier puts all of it on the disk, so that the operation can always
//     be finished;
//  2. taking out: each file of a unit on top is moved aside, or the
//     version underneath renamed or staged over it; a unit lower down only
//     leaves the ledger;
//  3. keeping: the kept versions are renamed into place in the store;
//  4. the ledger and the records are renamed into place, so that they
//     never name less than the simulator holds;
//  5. arriving: the staged files are renamed over their targets;
//  6. what is no longer needed is removed, and the journal goes; the
//     renames reach the disk at the next barrier or when the program ends.
// Within the run, a step that fails takes back those before it: a file
// moved aside goes back, a staged one back to its hidden name, and what a
// put replaced comes back from where it was kept aside.
class Run {
 public:
  Run(Dos& dos, const Operation& operation)
      : dos_(dos), operation_(operation), home_(dos.current_dir()) {}

  Outcome go() {
    // An earlier operation of this run that could not take itself back
    // left its journal: it is settled first, and said so. The journal of
    // one that was whole waits only for the next flush.
    bool settled_one = false;
    if (!journal_waits_for_flush()) {
      Settled settled = settle_unfinished(dos_, operation_.kinds);
      if (settled.done == Unfinished::kFailed) return fail(settled.file, settled.outcome);
      say_settled(dos_, settled);
      settled_one = settled.done != Unfinished::kNone;
    }
    LedgerRead read = operation_.ledger != nullptr && !settled_one
                          ? std::move(*operation_.ledger)
                          : read_ledger(dos_, operation_.kinds);
    if (!read.outcome) return fail(read.where, read.outcome);
    if (read.from_copy) say_copy_taken();
    before_ = read.ledger;
    ledger_ = std::move(read.ledger);  // not held a third time
    // Every operation moves the sequence on, so that its journal is told
    // apart from any before it.
    ledger_.sequence = before_.sequence + 1;
    // Room for every departure and every arrival at once, rather than
    // growing by doubling.
    size_t departures = 0;
    for (const UnitOut& unit : operation_.out) {
      for (const auto& [key, stack] : ledger_.stacks) {
        if (layer_of(stack, unit.unit)) ++departures;
      }
    }
    steps_out_.reserve(departures);
    for (const PutBack& file : operation_.put_back) {
      if (!plan_put_back(file)) return failed_;
    }
    for (const UnitOut& unit : operation_.out) {
      if (!plan_out(unit)) return failed_;
    }
    size_t arrivals = 0;
    for (const UnitIn& unit : operation_.in) {
      for (const ArrivalGroup& group : unit.groups) arrivals += group.files.size();
    }
    steps_in_.reserve(arrivals);
    for (const UnitIn& unit : operation_.in) {
      if (!plan_in(unit)) return failed_;
    }
    for (const MadeEntry& made : operation_.made) {
      if (!plan_made(made)) return failed_;
    }
    if (!stage_all()) {
      remove_staged();
      return failed_;
    }
    // The steps lend the journal what it says of them, rather than each
    // step's paths being held twice while it is written.
    Journal journal{ledger_.sequence, {}, std::move(files_), history_line(history_facts())};
    journal.steps.reserve(steps_.size());
    for (Step& step : steps_) journal.steps.push_back(std::move(step.journal));
    Outcome written = write_journal(dos_, journal, &journal_temp_);
    for (size_t i = 0; i < steps_.size(); ++i) steps_[i].journal = std::move(journal.steps[i]);
    std::vector<JournalStep>().swap(journal.steps);  // the sequence and the history's line stay
    files_ = std::move(journal.files);
    if (!written) {
      journal_temp_.clear();
      remove_staged();
      return fail(std::string(kJournalName), written);
    }
    Outcome flushed = barrier_before();
    if (!flushed) {
      failed_ = flushed;
      return take_back(barrier_failed_at_, flushed);
    }
    // The commit: from here on the operation is finished, whatever stops it.
    Outcome committed = commit_journal(dos_, journal_temp_);
    if (!committed) {
      failed_ = committed;
      return take_back(std::string(kJournalName), committed);
    }
    journal_temp_.clear();
    for (size_t i = 0; i <= steps_.size(); ++i) {
      // The ledger and the records come before the arrivals, so that they
      // never name less than the simulator holds, even should the run be
      // killed half-way (the next start would finish it).
      if (i == files_at_) {
        std::string unwritten;
        if (Outcome wrote = write_files(&unwritten); !wrote) {
          failed_ = wrote;
          return take_back(unwritten, wrote);
        }
      }
      if (i == steps_.size()) break;
      Outcome ran = run_step(steps_[i]);
      if (!ran) {
        failed_ = ran;
        return take_back(steps_[i].name, ran);
      }
    }
    // Whole: what it no longer needs goes, then the journal. Its renames
    // reach the disk at the next barrier (or when the program ends); a
    // power cut before that leaves the journal standing, or finds every
    // step of it done, so the next start finishes it either way.
    // They go in one batch, which the host may spread over threads: freeing
    // a flushed file can wait for the disk.
    dos_.keep_unsettled(touched_folders());
    // The history's line is the last of the commit; should it not be
    // written, the journal stays, and its next settling writes it.
    bool logged = append_history(dos_, journal.history, journal.sequence).ok();
    std::vector<std::string> freed;
    for (const Step& step : steps_) {
      if (!step.aside.empty()) freed.push_back(step.aside);
    }
    size_t first_version = freed.size();
    for (const std::string& path : unneeded_) {
      Place version;
      if (dos_.view().resolve(home_, path, &version) && version.is_file()) {
        freed.push_back(version.host_path());
      }
    }
    std::vector<bool> gone;
    dos_.fs().remove_files(freed, &gone);
    for (size_t i = first_version; i < freed.size(); ++i) {
      if (gone[i]) note_gone(freed[i]);
    }
    // What it wrote in place is on the disk at the next barrier or when the
    // program ends; the journal goes then.
    Place journal_place;
    if (logged && dos_.view().resolve(home_, kJournalFile, &journal_place) &&
        journal_place.is_file()) {
      dos_.remove_when_settled(journal_place.host_path());
    }
    // What the steps said is true only now that all of them are done.
    dos_.console().write(said_);
    return Outcome::success();
  }

 private:
  Outcome fail(const std::string& file, Outcome outcome) {
    say_failure(file, outcome);
    failed_ = outcome;
    return outcome;
  }
  // The one line of a failure, or its file handed to a caller that says it.
  void say_failure(const std::string& file, Outcome outcome) {
    if (operation_.failed_file != nullptr) {
      *operation_.failed_file = file;
      return;
    }
    say_not_done(dos_, operation_.what, file, outcome.cause);
  }
  bool refuse(const std::string& file, Cause cause) {
    fail(file, Outcome::failure(cause));
    return false;
  }

  // Whether the journal at home is that of a whole operation of this run,
  // which waits only for the next flush to go.
  bool journal_waits_for_flush() {
    Place place;
    return dos_.view().resolve(home_, kJournalFile, &place) && place.is_file() &&
           dos_.removes_when_settled(place.host_path());
  }

  // Writes the ledger and the records the journal carries over their
  // files, in place; what each held is kept for a take-back. On failure
  // `*file` names the file.
  Outcome write_files(std::string* file) {
    for (const JournalFile& carried : files_) {
      for (const std::string& place : places_of_carried(carried)) {
        Written written{place, before_text(carried), false};
        Outcome done = dos_.rewrite_text(place, carried.text, &written.was_there);
        written_.push_back(std::move(written));
        if (!done) {
          *file = last_name(place);
          return done;
        }
      }
    }
    return Outcome::success();
  }

  // The text the file that `carried` is written over held before.
  std::string before_text(const JournalFile& carried) const {
    if (dos_upper(carried.target) == dos_upper(kLedgerFile)) return ledger_text(before_);
    for (const RecordText& record : records_) {
      if (dos_names_equal(record.name, carried.target)) return record.before;
    }
    return "";
  }

  // Writes back what the files written in place held, last first (a file
  // that was not there goes); the name of the first that would not, or
  // empty.
  std::string restore_files() {
    while (!written_.empty()) {
      const Written& written = written_.back();
      Outcome back = written.was_there ? dos_.rewrite_text(written.place, written.before)
                                       : dos_.delete_file(written.place);
      if (!back && back.cause != Cause::kNotFound) return last_name(written.place);
      written_.pop_back();
    }
    return "";
  }

  // The folders the operation changes, the store (with the journal) last:
  // flushed in this order, the journal's removal is never on the disk
  // before the renames it stood for.
  std::vector<std::string> touched_folders() {
    std::vector<std::string> folders;
    for (const auto& [name, folder] : folders_) folders.push_back(folder.host);
    if (versions_ready_) folders.push_back(versions_host_);
    folders.insert(folders.end(), made_parents_.begin(), made_parents_.end());
    folders.push_back(home_);
    std::string store;
    if (dos_.view().resolve_folder(home_, kStoreDir, &store)) folders.push_back(store);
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
    return &folders_.emplace(std::string(name), std::move(state)).first->second;
  }

  // Entry `name` of `state` as it will be when the steps planned so far
  // have run; nullopt when there is none.
  std::optional<ListedEntry> entry_of(const FolderState& state, const std::string& name) {
    auto planned = state.planned.find(name);
    if (planned != state.planned.end()) return planned->second;
    const ListedEntry* listed = dos_.view().find(state.host, name);
    // An entry removed since the folder was read stays listed as missing.
    if (listed == nullptr || listed->kind == EntryKind::kMissing) return std::nullopt;
    return *listed;
  }

  // A new name in the store's versions folder, the lowest number that is
  // free: its host path, and its path from home for the ledger. None is
  // left once V9999999.KEP is taken, and the operation is refused.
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
        std::string path = std::string(kVersionsFromHome) + dos_upper(entry.name);
        if (is_kept_version_path(path)) {
          used_versions_.insert(
              static_cast<unsigned>(std::stoul(path.substr(kVersionsFromHome.size() + 1, 7))));
        }
      }
      versions_ready_ = true;
    }
    while (next_version_ <= kLastVersion && used_versions_.count(next_version_)) ++next_version_;
    if (next_version_ > kLastVersion) return refuse("ORIGINAL\\VERSIONS", Cause::kNoNameLeft);
    char name[16];
    std::snprintf(name, sizeof name, "V%07u.KEP", next_version_++);
    *host = join_host(versions_host_, name);
    *from_home = std::string(kVersionsFromHome) + name;
    return true;
  }

  // The fingerprint of the file at host path `host`; unknown when it
  // cannot be read.
  Fingerprint fingerprint_of(const std::string& host) {
    Fingerprint print;
    print.size = file_size_by_reading(dos_.fs(), host, &print.crc);
    if (!print.known()) print.crc = 0;
    return print;
  }

  // True when simulator file `target` (host path), as it is now and not
  // as an earlier step of this operation leaves it, is not what `layer`'s
  // unit brought: the user changed it, or put a file of his own there.
  bool changed_by_user(const std::string& target, const Layer& layer) {
    return layer.brought.known() && content_now(target) == target &&
           !(fingerprint_of(target) == layer.brought);
  }

  // Keeps simulator file `target` (host path; `key` names it), which the
  // user changed, as a new kept version before the operation takes it
  // away or covers it, and says where (a line that waits for a key).
  bool keep_users_file(const std::string& target, const std::string& key, const std::string& name) {
    Step keep;
    std::string from_home;
    if (!new_version(&keep.target, &from_home)) return false;
    keep.journal = {JournalStep::kPut, from_home, "", -1};
    keep.name = name;
    keep.stage_source = target;
    steps_keep_.push_back(std::move(keep));
    say_kept(key, from_home);
    return true;
  }

  // Says, once the operation is whole, that the user's file `key` is kept
  // as version `from_home`; the screen waits for a key after it.
  void say_kept(const std::string& key, const std::string& from_home) {
    said_ += key + " was changed since it was installed; it is kept as " +
             std::string(kHomeFromRootDos) + from_home + ".\n";
    dos_.console().note_failure();
  }

  // Said when LEDGER.TXT was damaged or missing and its copy is taken.
  void say_copy_taken() {
    dos_.console().write(kLedgerCopyTakenLine);
    dos_.console().note_failure();
  }

  // What lies under a unit about to be taken out, as the store holds it.
  enum class Under { kUsable, kGone, kFailed };

  // Checks the version `top.under` (not "-") that is to be put back under
  // `name`: kUsable with its host path in `*host`; kGone, said in one line,
  // when it is a version of the store that is no longer there or not what
  // was kept; kFailed, refused, when it cannot be used for another cause.
  Under check_under(const Layer& top, const std::string& name, std::string* host) {
    bool in_store = top.under.starts_with("ORIGINAL\\");
    if (in_store) {
      Place place;
      Cause why = Cause::kNone;
      bool resolved = dos_.view().resolve(home_, top.under, &place, &why);
      if (resolved && !place.exists()) why = Cause::kNotFound;
      if (resolved && place.exists() && place.is_file() && top.underneath.known() &&
          !(fingerprint_of(place.host_path()) == top.underneath)) {
        why = Cause::kDamaged;
      }
      if (why == Cause::kNotFound || why == Cause::kDamaged) {
        say_not_done(dos_, NotDone::kKeptVersionPutBack, std::string(kHomeFromRootDos) + top.under,
                     why);
        return Under::kGone;
      }
    }
    return readable_file(top.under, name, host) ? Under::kUsable : Under::kFailed;
  }

  // Checks that a name the listing does not show is free: an entry DOS
  // cannot see (a link out of the root) is never written over, nor reached
  // through. The listing, read in this operation, knows every such link;
  // any other entry of a valid name would be listed.
  bool name_free(const FolderState& state, const std::string& name) {
    if (state.vacated.count(name)) return true;
    for (const std::string& link : dos_.view().listing(state.host).unseen_links) {
      if (dos_upper(link) == name) return refuse(name, Cause::kAccessDenied);
    }
    return true;
  }

  // Checks that existing simulator file `entry` may be replaced or taken;
  // `*mode` is what a file put in its place, or a version kept of it,
  // keeps of it (none when the host could not say).
  bool may_change(const FolderState& state, const ListedEntry& entry,
                  std::optional<FileMode>* mode) {
    if (entry.kind != EntryKind::kFile) return refuse(entry.dos_name, Cause::kNotAFile);
    std::string host = join_host(state.host, entry.disk_name);
    FileMode found;
    if (!dos_.fs().file_mode(host, &found)) return true;
    if (found.read_only) return refuse(entry.dos_name, Cause::kAccessDenied);
    *mode = found;
    return true;
  }

  // The host path of existing file `path` (from home).
  bool existing_file(const std::string& path, const std::string& name, std::string* host) {
    Place place;
    Cause why = Cause::kNone;
    if (!dos_.view().resolve(home_, path, &place, &why)) {
      return refuse(name, why == Cause::kNone ? Cause::kNotFound : why);
    }
    if (!place.exists()) return refuse(name, Cause::kNotFound);
    if (!place.is_file()) return refuse(name, Cause::kNotAFile);
    *host = place.host_path();
    return true;
  }

  // The same, for a file that must be readable now: one the operation
  // renames rather than copies.
  bool readable_file(const std::string& path, const std::string& name, std::string* host) {
    if (!existing_file(path, name, host)) return false;
    int handle = dos_.fs().open_read(*host);
    if (handle < 0) return refuse(name, cause_of_read_error(dos_.fs().last_error()));
    dos_.fs().close(handle);
    return true;
  }

  // Drops layer `index` (not the top) of `stack`: the layer above it now
  // covers what it covered, and the version of its bytes is not needed.
  void drop_layer(std::vector<Layer>& stack, size_t index) {
    Layer& above = stack[index + 1];
    if (is_kept_version(above.under)) unneeded_.push_back(above.under);
    above.under = stack[index].under;
    above.underneath = stack[index].underneath;
    stack.erase(stack.begin() + static_cast<long>(index));
  }

  static std::optional<size_t> layer_of(const std::vector<Layer>& stack, std::string_view unit) {
    for (size_t i = 0; i < stack.size(); ++i) {
      if (stack[i].unit == unit) return i;
    }
    return std::nullopt;
  }

  // A step on simulator file `disk_name` of `state`.
  Step step_on(JournalStep::Kind kind, const FolderState& state, const std::string& disk_name,
               const std::string& name) {
    Step step;
    step.journal = {kind, state.dos_path + "\\" + disk_name, "", -1};
    step.target = join_host(state.host, disk_name);
    step.name = name;
    return step;
  }

  // Where the bytes that simulator file `target` (host path) will hold at
  // this point of the operation are now: the file itself, or the source of
  // an earlier step's put; empty when an earlier step removed it.
  std::string content_now(const std::string& target) const {
    auto found = content_.find(target);
    return found == content_.end() ? target : found->second;
  }

  // A put of `source` (host path; `under`, from home, when it is a kept
  // version, which is renamed rather than copied) over the target of `step`.
  void put_from(Step& step, const std::string& source, std::string_view under,
                const FileMode* mode) {
    step.journal.kind = JournalStep::kPut;
    if (is_kept_version(under)) {
      step.from = source;
      step.journal.from = std::string(under);
    } else {
      step.stage_source = source;
      if (mode != nullptr) step.mode = *mode;
    }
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
      if (top.under != kNothingUnder) {
        Under under = check_under(top, name, &under_host);
        if (under == Under::kFailed) return false;
        if (under == Under::kGone) {
          // The file there is the only version left: it stays as it is.
          stack.pop_back();
          if (stack.empty()) ledger_.stacks.erase(key);
          continue;
        }
      }
      std::optional<ListedEntry> found = entry_of(*state, name);
      bool was_there = found.has_value();
      std::string disk_name = was_there ? found->disk_name : name;
      std::optional<FileMode> mode;
      if (was_there && !may_change(*state, *found, &mode)) return false;
      if (was_there && changed_by_user(join_host(state->host, disk_name), top) &&
          !keep_users_file(join_host(state->host, disk_name), key, name)) {
        return false;
      }
      if (top.under != kNothingUnder) {
        Step step = step_on(JournalStep::kPut, *state, disk_name, name);
        if (!was_there && !name_free(*state, name)) return false;
        put_from(step, under_host, top.under, mode ? &*mode : nullptr);
        step.target_was_there = was_there;
        step.content_before = content_now(step.target);
        content_[step.target] = under_host;
        steps_out_.push_back(std::move(step));
        state->planned[name] = ListedEntry{name, disk_name, EntryKind::kFile, false};
      } else if (was_there) {
        steps_out_.push_back(step_on(JournalStep::kDel, *state, disk_name, name));
        content_[steps_out_.back().target] = "";
        state->planned[name] = std::nullopt;
        state->vacated.insert(name);
      }
      if (unit.say_removed && was_there) said_ += std::string(kRemovedLine) + name + "\n";
      if (top.under != kNothingUnder) {
        for (int line = 0; line < unit.copied_lines; ++line) said_ += files_copied_line(1);
      }
      stack.pop_back();
      if (stack.empty()) ledger_.stacks.erase(key);
    }
    for (int line = 0; line < unit.copied_lines_after; ++line) said_ += files_copied_line(1);
    return true;
  }

  // An entry its caller made, to be renamed into place (a folder over an
  // empty one, which goes first, or into none).
  bool plan_made(const MadeEntry& made) {
    Place place;
    Cause why = Cause::kNone;
    if (!dos_.view().resolve(home_, made.target_dos, &place, &why)) {
      return refuse(made.name, why == Cause::kNone ? Cause::kNotFound : why);
    }
    Step step;
    step.target = place.host_path();
    step.from = made.temp;
    step.name = made.name;
    std::string target_dos = made.target_dos;
    if (place.exists()) target_dos = target_dos.substr(0, target_dos.rfind('\\') + 1) + place.name;
    step.journal = {made.folder ? JournalStep::kFolder : JournalStep::kPut, target_dos,
                    "=" + std::string(host_base_name(made.temp)), made.folder ? -1 : made.size};
    step.target_was_there = place.exists();
    made_files_.insert(made_files_.end(), made.files.begin(), made.files.end());
    if (made.folder) {
      made_dirs_.push_back(made.temp);  // its entries
    } else {
      made_files_.push_back(made.temp);
    }
    if (std::find(made_parents_.begin(), made_parents_.end(), place.folder) == made_parents_.end()) {
      made_parents_.push_back(place.folder);
    }
    steps_made_.push_back(std::move(step));
    return true;
  }

  // A backup copied over a simulator file that no unit covers; what was
  // there comes back should the operation be taken back.
  bool plan_put_back(const PutBack& file) {
    FolderState* state = folder(file.folder);
    if (state == nullptr) return false;
    std::string backup_host;
    if (!readable_file(file.backup, file.name, &backup_host)) return false;
    std::optional<ListedEntry> found = entry_of(*state, file.name);
    bool was_there = found.has_value();
    std::string disk_name = was_there ? found->disk_name : file.name;
    std::optional<FileMode> mode;
    if (was_there && !may_change(*state, *found, &mode)) return false;
    if (!was_there && !name_free(*state, file.name)) return false;
    Step step = step_on(JournalStep::kPut, *state, disk_name, file.name);
    put_from(step, backup_host, "", mode ? &*mode : nullptr);
    step.target_was_there = was_there;
    step.content_before = content_now(step.target);
    content_[step.target] = backup_host;
    steps_out_.push_back(std::move(step));
    state->planned[file.name] = ListedEntry{file.name, disk_name, EntryKind::kFile, false};
    for (int line = 0; line < file.copied_lines; ++line) said_ += files_copied_line(1);
    return true;
  }

  bool plan_in(const UnitIn& unit) {
    for (const ArrivalGroup& group : unit.groups) {
      for (const UnitFile& file : group.files) {
        std::string name = dos_upper(file.name);
        std::string source_host;
        // Read when staged, before anything changes.
        if (!existing_file(file.source, last_name(file.source), &source_host)) return false;
        FolderState* state = folder(file.folder);
        if (state == nullptr) return false;
        std::string key = ledger_key(file.folder, name);
        std::vector<Layer>& stack = ledger_.stacks[key];
        std::optional<size_t> index = layer_of(stack, unit.unit);
        bool on_top = index && *index + 1 == stack.size();
        if (index && !on_top) drop_layer(stack, *index);
        std::optional<ListedEntry> found = entry_of(*state, name);
        bool there = found.has_value();
        std::string disk_name = there ? found->disk_name : name;
        Step arrival = step_on(JournalStep::kPut, *state, disk_name, name);
        std::optional<FileMode> mode;
        if (there && !may_change(*state, *found, &mode)) return false;
        if (!there && !name_free(*state, name)) return false;
        // A file taken out and brought in again is simply replaced: a
        // removal first would, done again after the arrival, remove it.
        bool replaces_removal = std::erase_if(steps_out_, [&](const Step& out) {
                                  return out.journal.kind == JournalStep::kDel &&
                                         out.target == arrival.target;
                                }) > 0;
        if (replaces_removal) content_.erase(arrival.target);
        if (on_top && there && changed_by_user(arrival.target, stack.back()) &&
            !same_bytes(dos_.fs(), source_host, arrival.target) &&
            !keep_users_file(arrival.target, key, name)) {
          return false;
        }
        if (!on_top) {
          std::string under(kNothingUnder);
          Fingerprint underneath;
          // A covered file the user changed is kept under the arriving
          // unit like any other; the line says so, since it is his.
          bool users = there && !stack.empty() && changed_by_user(arrival.target, stack.back());
          if (there) {
            // The covered file is copied into the store while staging, so
            // that its name never lacks a whole file.
            Step keep;
            if (!new_version(&keep.target, &under)) return false;
            if (users) say_kept(key, under);
            keep.journal = {JournalStep::kPut, under, "", -1};
            keep.name = name;
            keep.stage_source = content_now(arrival.target);
            // The kept version keeps the file's mode and owner, which a
            // put-back (a rename of it) gives the file again.
            keep.mode = mode;
            keep.print = Step::Print::kUnderneath;
            keep.layer_key = key;
            keep.layer_unit = unit.unit;
            arrival.kept = keep.target;
            steps_keep_.push_back(std::move(keep));
          } else if (stack.empty()) {
            if (const SimulatorBackup* backup = backup_of(file.folder, name)) {
              Place place;
              if (dos_.view().resolve(home_, backup->backup, &place) && place.is_file()) {
                under = dos_upper(backup->backup);
                underneath = fingerprint_of(place.host_path());
              }
            }
          }
          stack.push_back({unit.unit, under, {}, underneath});
        }
        // A unit brought in again over its own file, byte for byte the
        // same, leaves that file as it is.
        if (on_top && content_now(arrival.target) == arrival.target &&
            same_bytes(dos_.fs(), source_host, arrival.target)) {
          continue;
        }
        put_from(arrival, source_host, "", mode ? &*mode : nullptr);
        arrival.print = Step::Print::kBrought;
        arrival.layer_key = key;
        arrival.layer_unit = unit.unit;
        arrival.target_was_there = there || replaces_removal;
        if (arrival.kept.empty()) arrival.content_before = content_now(arrival.target);
        content_[arrival.target] = source_host;
        arrival.source_name = last_name(file.source);
        steps_in_.push_back(std::move(arrival));
        state->planned[name] = ListedEntry{name, disk_name, EntryKind::kFile, false};
      }
      for (int line = 0; !group.files.empty() && line < group.said_times; ++line) {
        said_ += files_copied_line(group.files.size());
      }
    }
    return true;
  }

  // `path` with its last component spelled `name`, as on the disk.
  static std::string replace_last(const std::string& path, const std::string& name) {
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
  }

  // What the history says of this operation.
  HistoryFacts history_facts() const {
    HistoryFacts facts;
    facts.when = local_minute_now();
    facts.sequence = ledger_.sequence;
    for (const NotDonePhrase& phrase : kNotDonePhrases) {
      if (phrase.what != operation_.what) continue;
      std::string subject(phrase.subject);
      if (subject.starts_with("The ")) subject.erase(0, 4);
      facts.what = subject + " " + std::string(phrase.done);
    }
    for (const UnitIn& unit : operation_.in) facts.in.push_back(unit.unit);
    for (const MadeEntry& made : operation_.made) facts.in.push_back(made.name);
    for (const UnitOut& unit : operation_.out) facts.out.push_back(unit.unit);
    facts.brought = brought_;
    facts.put_back = put_back_;
    facts.removed = removed_;
    return facts;
  }

  // Stages every file that is to arrive, then the ledger and the records;
  // on failure says why, and `remove_staged` takes it all away.
  bool stage_all() {
    RawFs& fs = dos_.fs();
    for (std::vector<Step>* part : {&steps_out_, &steps_keep_, &steps_in_}) {
      for (Step& step : *part) {
        if (step.stage_source.empty()) continue;
        StagedCopy staged =
            stage_copy(fs, step.stage_source, host_parent(step.target),
                       step.mode ? &*step.mode : nullptr, step.print != Step::Print::kNone);
        if (!staged.outcome) {
          fail(staged.at_source && !step.source_name.empty() ? step.source_name : step.name,
               staged.outcome);
          return false;
        }
        note_fingerprint(step, {staged.size, staged.crc});
        step.from = staged.path;
        step.journal.from = "=" + std::string(host_base_name(staged.path));
        step.journal.size = staged.size;
        staged_.push_back(staged.path);
      }
      for (Step& step : *part) {
        if (step.content_before.empty() || !step.target_was_there) continue;
        StagedCopy aside = stage_aside(fs, step.content_before, host_parent(step.target));
        if (!aside.outcome) {
          fail(step.name, aside.outcome);
          return false;
        }
        step.aside = aside.path;
        staged_.push_back(aside.path);
      }
    }
    // The ledger is written by every operation, whatever it changed: its
    // sequence number moves on, and a copy taken or an older form read is
    // written anew. The journal carries it whole, with the records.
    if (Outcome made = dos_.make_dir(kStoreDir); !made) {
      fail("ORIGINAL", made);
      return false;
    }
    files_.push_back({disk_path(kLedgerFile), ledger_text(ledger_)});
    if (!carried_place_usable(kLedgerFile, std::string(kLedgerName), files_.back().text) ||
        !carried_place_usable(kLedgerCopy, std::string(kLedgerCopyName), files_.back().text)) {
      return false;
    }
    if (operation_.new_records) {
      std::string file;
      Outcome made = operation_.new_records(dos_, &records_, &file);
      if (!made) {
        fail(file, made);
        return false;
      }
      for (const RecordText& record : records_) {
        if (!carried_place_usable(record.name, dos_upper(record.name), record.text)) return false;
        files_.push_back({disk_path(record.name), record.text});
      }
    }
    brought_ = static_cast<int>(steps_in_.size());
    for (const Step& step : steps_out_) {
      if (step.journal.kind == JournalStep::kPut) ++put_back_;
      if (step.journal.kind == JournalStep::kDel) ++removed_;
    }
    for (const MadeEntry& made : operation_.made) {
      brought_ += made.folder ? static_cast<int>(made.files.size()) : 1;
    }
    size_t count = unneeded_.size();
    for (auto* part : {&steps_out_, &steps_keep_, &steps_in_, &steps_made_}) {
      count += part->size();
    }
    steps_.reserve(count);
    files_at_ = steps_out_.size() + steps_keep_.size();
    for (auto* part : {&steps_out_, &steps_keep_, &steps_in_, &steps_made_}) {
      for (Step& step : *part) steps_.push_back(std::move(step));
      // Emptied, it would keep its room until the operation ends.
      std::vector<Step>().swap(*part);
    }
    for (const std::string& path : unneeded_) {
      Step drop;
      drop.journal = {JournalStep::kDrop, path, "", -1};
      steps_.push_back(std::move(drop));
    }
    return true;
  }

  // Gives the layer that `step` stages bytes for their fingerprint.
  void note_fingerprint(const Step& step, const Fingerprint& print) {
    if (step.print == Step::Print::kNone) return;
    auto found = ledger_.stacks.find(step.layer_key);
    if (found == ledger_.stacks.end()) return;
    for (Layer& layer : found->second) {
      if (layer.unit != step.layer_unit) continue;
      (step.print == Step::Print::kBrought ? layer.brought : layer.underneath) = print;
    }
  }

  // Checks that home file `path` may be written over in place with `text`:
  // a file or nothing, not read-only (as DOS would write it), with room on
  // the disk for the text, so that writing it after the commit cannot fail
  // for want of space.
  bool carried_place_usable(std::string_view path, const std::string& name,
                            const std::string& text) {
    Place place;
    Cause why = Cause::kNone;
    if (!dos_.view().resolve(home_, path, &place, &why)) {
      return refuse(name, why == Cause::kNone ? Cause::kNotFound : why);
    }
    if (!place.exists()) return true;
    if (!place.is_file()) return refuse(name, Cause::kNotAFile);
    FileMode mode;
    if (dos_.fs().file_mode(place.host_path(), &mode) && mode.read_only) {
      return refuse(name, Cause::kAccessDenied);
    }
    Outcome room = dos_.reserve_for_text(path, text);
    return room ? true : refuse(name, room.cause);
  }

  // Home file `path` with its last name as on the disk, when it is there.
  std::string disk_path(std::string_view path) {
    Place place;
    std::string spelled(path);
    if (dos_.view().resolve(home_, path, &place) && place.exists()) {
      spelled = replace_last(spelled, place.name);
    }
    return spelled;
  }

  void remove_staged() {
    for (const std::string& path : staged_) dos_.fs().remove_file(path);
    if (!journal_temp_.empty()) dos_.fs().remove_file(journal_temp_);
    journal_temp_.clear();
  }

  // The file view's listings follow every rename and removal of the
  // operation's own, so that they need not be read again.
  void note_gone(const std::string& path) {
    dos_.view().note_removed(host_parent(path), std::string(host_base_name(path)));
  }
  void note_renamed(const std::string& from, const std::string& to) {
    note_gone(from);
    dos_.view().note_added(host_parent(to), std::string(host_base_name(to)), EntryKind::kFile);
  }

  // The one barrier before anything changes: what was staged, the journal
  // and the folders that hold their names. The staged copies' paths are
  // lent to the list of files, not copied.
  Outcome barrier_before() {
    size_t staged = staged_.size();
    std::vector<std::string> files = std::move(staged_);
    files.insert(files.end(), made_files_.begin(), made_files_.end());
    files.push_back(journal_temp_);
    // An earlier operation's renames are settled before this one's journal.
    std::vector<std::string> folders = made_dirs_;
    for (const std::string& folder : touched_folders()) folders.push_back(folder);
    Outcome flushed = dos_.flush_with_unsettled(files, folders);
    if (!flushed) barrier_failed_at_ = first_not_flushed(files);
    files.resize(staged);
    staged_ = std::move(files);
    return flushed;
  }

  // The name of the first of `files` (host paths) that will not flush on
  // its own, which a failed barrier names; the journal's when each does
  // (then only a folder failed, and the journal is what could not stand).
  std::string first_not_flushed(const std::vector<std::string>& files) {
    RawFs& fs = dos_.fs();
    for (const std::string& file : files) {
      int handle = fs.open_read(file);
      bool flushed = handle >= 0 && fs.sync(handle);
      if (handle >= 0) fs.close(handle);
      if (flushed) continue;
      // A staged copy is named by the file it stands for.
      for (const Step& step : steps_) {
        if (step.from == file || step.aside == file) return step.name;
      }
      if (file == journal_temp_) return std::string(kJournalName);
      return dos_upper(host_base_name(file));
    }
    return std::string(kJournalName);
  }

  // Runs one step. A removal moves the file aside, so that the run can
  // take it back; a put renames over what is there, so that the name never
  // lacks a whole file.
  Outcome run_step(Step& step) {
    RawFs& fs = dos_.fs();
    switch (step.journal.kind) {
      case JournalStep::kDrop: return Outcome::success();  // once the operation is whole
      case JournalStep::kDel:
        if (Outcome moved = move_aside(step); !moved) return moved;
        note_gone(step.target);
        break;
      case JournalStep::kPut:
        if (!fs.rename(step.from, step.target)) {
          return Outcome::failure(cause_of_error(fs.last_error()));
        }
        note_renamed(step.from, step.target);
        break;
      case JournalStep::kFolder:
        // The empty folder it takes the place of goes first.
        if (step.target_was_there && !fs.remove_dir(step.target)) {
          return Outcome::failure(cause_of_error(fs.last_error()));
        }
        if (!fs.rename(step.from, step.target)) {
          Outcome failed = Outcome::failure(cause_of_error(fs.last_error()));
          if (step.target_was_there) fs.make_dir(step.target);
          return failed;
        }
        dos_.view().forget_below(step.from);
        dos_.view().forget_below(step.target);
        dos_.view().forget_below(host_parent(step.target));
        break;
    }
    step.ran = true;
    return Outcome::success();
  }

  // Renames the target of `step` to a new hidden name beside it.
  Outcome move_aside(Step& step) {
    return move_to_temp_in(dos_.fs(), step.target, host_parent(step.target), &step.aside);
  }

  // Takes back every step that ran, last first, and says what was not
  // done (`name` and `outcome`, the failure that stopped it). It goes in
  // two phases, so that whatever a failure part-way leaves, the journal
  // (which stands until the first phase is whole and on the disk) finishes
  // the operation rightly: first every step goes back but for the
  // simulator files an arrival covered, which stay in their kept versions
  // meanwhile; then, the journal gone, those versions go back over their
  // files. Should a step of the first phase not go back, the operation is
  // finished at once instead, from its journal, and says so as a whole one
  // does; should that fail too, a second line says what is left and that
  // the next start finishes it. Returns success only when finished.
  Outcome take_back(const std::string& name, Outcome outcome) {
    RawFs& fs = dos_.fs();
    std::vector<const Step*> covered;  // arrivals whose file waits in its kept version
    std::set<std::string> kept_by_arrivals;
    for (const Step& step : steps_) {
      if (step.ran && !step.kept.empty()) kept_by_arrivals.insert(step.kept);
    }
    std::string stuck;  // the file whose step would not go back
    Outcome stuck_why;
    bool any_ran = false;
    for (size_t i = steps_.size(); i-- > 0 && stuck.empty();) {
      Step& step = steps_[i];
      if (!step.ran) continue;
      any_ran = true;
      bool back = true;
      switch (step.journal.kind) {
        case JournalStep::kDrop: break;
        case JournalStep::kDel:
          back = fs.rename(step.aside, step.target);
          if (back) step.aside.clear();
          break;
        case JournalStep::kFolder:
          back = fs.rename(step.target, step.from);
          if (back && step.target_was_there) back = fs.make_dir(step.target);
          break;
        case JournalStep::kPut:
          // A kept version an arrival covered stays until the second phase.
          if (kept_by_arrivals.count(step.target)) break;
          back = fs.rename(step.target, step.from);
          if (back && !step.kept.empty()) {
            covered.push_back(&step);
          } else if (back && !step.aside.empty()) {
            back = fs.rename(step.aside, step.target);
            if (back) step.aside.clear();
          }
          break;
      }
      if (back) {
        step.ran = false;
      } else {
        stuck = step.name;
        stuck_why = Outcome::failure(cause_of_error(fs.last_error()));
      }
    }
    bool wrote_any = !written_.empty();
    if (stuck.empty()) {
      stuck = restore_files();
      if (!stuck.empty()) stuck_why = Outcome::failure(cause_of_error(fs.last_error()));
    }
    dos_.view().forget_all();
    if (!any_ran && !wrote_any) {
      // Nothing changed: the journal and what was staged simply go.
      if (journal_temp_.empty()) dos_.delete_file(kJournalFile);
      remove_staged();
      say_failure(name, outcome);
      return outcome;
    }
    if (stuck.empty()) {
      // What was written back in place is on the disk before the journal goes.
      stuck_why = dos_.flush_with_unsettled({}, touched_folders());
      if (stuck_why) stuck_why = dos_.delete_durably(kJournalFile);
      if (!stuck_why) stuck = std::string(kJournalName);
    }
    if (!stuck.empty()) return finish_instead(name, outcome, stuck, stuck_why);
    say_failure(name, outcome);
    for (const Step* arrival : covered) {
      if (!fs.rename(arrival->kept, arrival->target)) {
        say_kept_instead(arrival->name, arrival->kept,
                         Outcome::failure(cause_of_error(fs.last_error())));
      }
    }
    if (!covered.empty()) fs.sync_batch({}, touched_folders());
    remove_staged();
    dos_.view().forget_all();
    return outcome;
  }

  // The operation could not be taken back whole (`stuck` would not go
  // back, for `why`); its journal stands whole, so it is finished from
  // there, which is safe to repeat. Said as a finished operation, or, when
  // that fails too, as not done with a second line on what is left.
  Outcome finish_instead(const std::string& name, Outcome outcome, const std::string& stuck,
                         Outcome why) {
    dos_.view().forget_all();
    Settled settled = settle_unfinished(dos_, operation_.kinds);
    if (settled.done == Unfinished::kFinished) {
      drop_leftovers();
      dos_.console().write(said_);
      return Outcome::success();
    }
    say_failure(name, outcome);
    Console& console = dos_.console();
    console.write(kNotUndoneStart);
    console.write(stuck);
    console.write(": ");
    console.write(cause_text(why.cause));
    console.write(kNotUndoneEnd);
    return outcome;
  }

  // "ATTIT.GAU could not be put back: ...; its own version is kept as ...".
  void say_kept_instead(const std::string& name, const std::string& kept_host, Outcome why) {
    Console& console = dos_.console();
    console.write(name);
    console.write(kNotPutBackMiddle);
    console.write(cause_text(why.cause));
    console.write(kKeptAsMiddle);
    console.write(host_base_name(kept_host));
    console.write(".\n");
    console.note_failure();
  }

  // What a whole operation no longer needs: the files its removals moved
  // aside, the kept versions it dropped, and what it staged and did not use.
  void drop_leftovers() {
    RawFs& fs = dos_.fs();
    for (const Step& step : steps_) {
      if (!step.aside.empty()) fs.remove_file(step.aside);
    }
    remove_staged();
    dos_.view().forget_all();
  }

  Dos& dos_;
  const Operation& operation_;
  std::string home_;
  Ledger before_, ledger_;
  std::map<std::string, FolderState> folders_;
  std::vector<Step> steps_out_, steps_keep_, steps_in_, steps_made_;
  // What made entries bring to the barrier: their files, their folders
  // (gone from their hidden names once in place), and the folders they go
  // into (touched by the operation).
  std::vector<std::string> made_files_, made_dirs_, made_parents_;
  std::vector<Step> steps_;  // all of them, in the order they run
  std::vector<std::string> staged_;       // host paths of the staged copies
  // The ledger and the records the journal carries, and the records'
  // texts as they were.
  std::vector<JournalFile> files_;
  std::vector<RecordText> records_;
  // A file of home written in place, with what it held, for a take-back.
  struct Written {
    std::string place;  // from home
    std::string before;
    bool was_there = false;
  };
  std::vector<Written> written_;
  std::string journal_temp_;  // host path of the journal until its commit
  size_t files_at_ = 0;       // the ledger and records are written before this step
  std::vector<std::string> unneeded_;  // kept versions, paths from home, removed once whole
  std::map<std::string, std::string> content_;  // see content_now
  std::string versions_host_;
  unsigned next_version_ = 1;
  std::set<unsigned> used_versions_;  // numbers of the kept versions there
  bool versions_ready_ = false;
  Outcome failed_;
  std::string barrier_failed_at_;
  int brought_ = 0, put_back_ = 0, removed_ = 0;  // simulator files, for the history
  // The lines of the steps ("removed NAME", "N file(s) copied"), written
  // once the operation is whole; one taken back says none of them.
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
