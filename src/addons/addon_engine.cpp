#include "addons/addon_engine.h"

#include <cstdio>
#include <iterator>
#include <set>
#include <span>

#include "addons/history.h"
#include "addons/journal.h"
#include "addons/plan_disk.h"
#include "platform/atomic_file.h"
#include "platform/dos_names.h"
#include "platform/host_path.h"
#include "platform/interpreter.h"
#include "platform/staged_copy.h"

namespace tarnwick {
namespace {

// The apply of a planned operation (plan.h), in the order the steps run:
//  1. staging: every file that is to arrive (a unit's file, or a version
//     put back from a backup) is copied whole beside its target under a
//     hidden name, so is every simulator file an arriving unit covers (in
//     the store, as a kept version); then the journal, which carries the
//     new ledger and records, under a hidden name; then the one barrier
//     puts all of it on the disk, and the journal's rename commits, so
//     that the operation can always be finished;
//  2. taking out: each file of a unit on top is moved aside, or the
//     version underneath renamed or staged over it;
//  3. keeping: the kept versions are renamed into place in the store;
//  4. the ledger and the records are written over their own bytes, so that
//     they never name less than the simulator holds;
//  5. arriving: the staged files are renamed over their targets;
//  6. what is no longer needed is removed; the renames and the writes
//     reach the disk at the next barrier or when the program ends, and the
//     journal goes then.
// Within the run, a step that fails takes back those before it: a file
// moved aside goes back, a staged one back to its hidden name, what a put
// replaced comes back from where it was kept aside, and the ledger and the
// records get their text back.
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
    before_ = std::move(read.ledger);
    {
      DosPlanDisk disk(dos_);
      PlanRefusal refusal;
      bool planned = plan_operation(disk, before_, operation_, &plan_, &refusal);
      for (const PlanNotice& notice : plan_.notices) {
        say_not_done(dos_, notice.what, notice.file, notice.cause);
      }
      if (plan_.said_waits) dos_.console().note_failure();
      if (!planned) return fail(refusal.file, Outcome::failure(refusal.cause));
    }
    if (!stage_all()) {
      remove_staged();
      return failed_;
    }
    // The steps lend the journal what it says of them, rather than each
    // step's paths being held twice while it is written.
    std::vector<Step>& steps = plan_.steps;
    Journal journal{plan_.ledger.sequence, {}, std::move(files_), history_line(history_facts())};
    journal.steps.reserve(steps.size());
    for (Step& step : steps) journal.steps.push_back(std::move(step.journal));
    Outcome written = write_journal(dos_, journal, &journal_temp_);
    for (size_t i = 0; i < steps.size(); ++i) steps[i].journal = std::move(journal.steps[i]);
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
    for (size_t i = 0; i <= steps.size(); ++i) {
      // The ledger and the records come before the arrivals, so that they
      // never name less than the simulator holds, even should the run be
      // killed half-way (the next start would finish it).
      if (i == plan_.arrivals_at) {
        std::string unwritten;
        if (Outcome wrote = write_files(&unwritten); !wrote) {
          failed_ = wrote;
          return take_back(unwritten, wrote);
        }
      }
      if (i == steps.size()) break;
      Outcome ran = run_step(steps[i]);
      if (!ran) {
        failed_ = ran;
        return take_back(steps[i].name, ran);
      }
    }
    // Whole: what it no longer needs goes. Its renames and writes reach the
    // disk at the next barrier (or when the program ends); a power cut
    // before that leaves the journal standing, so the next start finishes
    // it. What is freed goes in one batch, which the host may spread over
    // threads: freeing a flushed file can wait for the disk.
    dos_.keep_unsettled(touched_folders());
    // The history's line is the last of the commit; should it not be
    // written, the journal stays, and its next settling writes it.
    bool logged = append_history(dos_, journal.history, journal.sequence).ok();
    std::vector<std::string> freed;
    for (const Step& step : steps) {
      if (!step.aside.empty()) freed.push_back(step.aside);
    }
    for (const Step& step : steps) {
      Place version;
      if (step.journal.kind == JournalStep::kDrop && dos_.locate(step.journal.target, &version) &&
          version.is_file()) {
        freed.push_back(version.host_path());
      }
    }
    dos_.remove_host_files(freed, nullptr);
    // What it wrote in place is on the disk at the next barrier or when the
    // program ends; the journal goes then.
    Place journal_place;
    if (logged && dos_.locate(kJournalFile, &journal_place) && journal_place.is_file()) {
      dos_.remove_when_settled(journal_place.host_path());
    }
    // What the steps said is true only now that all of them are done.
    dos_.console().write(plan_.said);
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
    return dos_.locate(kJournalFile, &place) && place.is_file() &&
           dos_.removes_when_settled(place.host_path());
  }

  // Writes the ledger and the records the journal carries over their
  // files, in place; what each held is kept for a take-back. On failure
  // `*file` names the file.
  Outcome write_files(std::string* file) {
    for (const JournalFile& carried : files_) {
      // Made once for the file and the copy that follows it.
      const std::string before = before_text(carried);
      for (const std::string& place : places_of_carried(carried)) {
        Written written{place, before, false};
        Outcome done = dos_.rewrite_text(place, carried.text, &written.was_there);
        written_.push_back(std::move(written));
        if (!done) {
          *file = dos_last_name(place);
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
  // that was not there goes); the name of the first that would not, with
  // `*why`, or empty.
  std::string restore_files(Outcome* why) {
    while (!written_.empty()) {
      const Written& written = written_.back();
      Outcome back = written.was_there ? dos_.rewrite_text(written.place, written.before)
                                       : dos_.delete_file(written.place);
      if (!back && back.cause != Cause::kNotFound) {
        *why = back;
        return dos_last_name(written.place);
      }
      written_.pop_back();
    }
    return "";
  }

  // The folders the operation changes, the store (with the journal) last:
  // flushed in this order, the journal's removal is never on the disk
  // before the renames it stood for.
  std::vector<std::string> touched_folders() {
    std::vector<std::string> folders = plan_.folders;
    if (!plan_.versions_host.empty()) folders.push_back(plan_.versions_host);
    folders.insert(folders.end(), plan_.made_parents.begin(), plan_.made_parents.end());
    folders.push_back(home_);
    std::string store;
    if (dos_.locate_folder(kStoreDir, &store)) folders.push_back(store);
    return folders;
  }

  // Said when LEDGER.TXT was damaged or missing and its copy is taken.
  void say_copy_taken() {
    dos_.console().write(kLedgerCopyTakenLine);
    dos_.console().note_failure();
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
    facts.sequence = plan_.ledger.sequence;
    for (const NotDonePhrase& phrase : kNotDonePhrases) {
      if (phrase.what != operation_.what) continue;
      std::string subject(phrase.subject);
      if (subject.starts_with("The ")) subject.erase(0, 4);
      facts.what = subject + " " + std::string(phrase.done);
    }
    for (const UnitIn& unit : operation_.in) facts.in.push_back(unit.unit);
    for (const MadeEntry& made : operation_.made) facts.in.push_back(made.name);
    for (const UnitOut& unit : operation_.out) facts.out.push_back(unit.unit);
    facts.brought = plan_.brought;
    facts.put_back = plan_.put_back;
    facts.removed = plan_.removed;
    return facts;
  }

  // Stages every file that is to arrive, then the ledger and the records;
  // on failure says why, and `remove_staged` takes it all away. The steps
  // are staged a part at a time (taking out, keeping, arriving): first
  // their copies, then what their targets held.
  bool stage_all() {
    std::vector<Step>& steps = plan_.steps;
    const size_t parts[] = {0, plan_.keeps_at, plan_.arrivals_at, steps.size()};
    for (size_t part = 0; part + 1 < std::size(parts); ++part) {
      std::span<Step> in_part(steps.begin() + static_cast<long>(parts[part]),
                              steps.begin() + static_cast<long>(parts[part + 1]));
      for (Step& step : in_part) {
        if (step.stage_source.empty()) continue;
        StagedCopy staged =
            dos_.stage_copy(step.stage_source, host_parent(step.target),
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
      for (Step& step : in_part) {
        if (step.content_before.empty() || !step.target_was_there) continue;
        StagedCopy aside = dos_.stage_aside(step.content_before, host_parent(step.target));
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
    files_.push_back({disk_path(kLedgerFile), ledger_text(plan_.ledger)});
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
    return true;
  }

  // Gives the layer that `step` stages bytes for their fingerprint.
  void note_fingerprint(const Step& step, const Fingerprint& print) {
    if (step.print == Step::Print::kNone) return;
    auto found = plan_.ledger.stacks.find(step.layer_key);
    if (found == plan_.ledger.stacks.end()) return;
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
    if (Outcome located = dos_.locate(path, &place); !located) return refuse(name, located.cause);
    if (!place.exists()) return true;
    if (!place.is_file()) return refuse(name, Cause::kNotAFile);
    FileMode mode;
    if (dos_.host_file_mode(place.host_path(), &mode) && mode.read_only) {
      return refuse(name, Cause::kAccessDenied);
    }
    Outcome room = dos_.reserve_for_text(path, text);
    return room ? true : refuse(name, room.cause);
  }

  // Home file `path` with its last name as on the disk, when it is there.
  std::string disk_path(std::string_view path) {
    Place place;
    std::string spelled(path);
    if (dos_.locate(path, &place) && place.exists()) {
      spelled = replace_last(spelled, place.name);
    }
    return spelled;
  }

  void remove_staged() {
    for (const std::string& path : staged_) dos_.remove_host_file(path);
    if (!journal_temp_.empty()) dos_.remove_host_file(journal_temp_);
    journal_temp_.clear();
  }

  // The one barrier before anything changes: what was staged, the journal
  // and the folders that hold their names. The staged copies' paths are
  // lent to the list of files, not copied.
  Outcome barrier_before() {
    size_t staged = staged_.size();
    std::vector<std::string> files = std::move(staged_);
    files.insert(files.end(), plan_.made_files.begin(), plan_.made_files.end());
    files.push_back(journal_temp_);
    // An earlier operation's renames are settled before this one's journal.
    std::vector<std::string> folders = plan_.made_dirs;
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
    for (const std::string& file : files) {
      if (dos_.flush_host_file(file)) continue;
      // A staged copy is named by the file it stands for.
      for (const Step& step : plan_.steps) {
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
    switch (step.journal.kind) {
      case JournalStep::kDrop: return Outcome::success();  // once the operation is whole
      case JournalStep::kDel:
        if (Outcome moved = dos_.move_aside(step.target, &step.aside); !moved) return moved;
        break;
      case JournalStep::kPut:
        if (Outcome moved = dos_.move_host_file(step.from, step.target); !moved) return moved;
        break;
      case JournalStep::kFolder:
        // The empty folder it takes the place of goes first.
        if (step.target_was_there) {
          if (Outcome removed = dos_.remove_host_folder(step.target); !removed) return removed;
        }
        if (Outcome moved = dos_.move_host_folder(step.from, step.target); !moved) {
          if (step.target_was_there) dos_.make_host_folder(step.target);
          return moved;
        }
        break;
    }
    step.ran = true;
    return Outcome::success();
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
    std::vector<const Step*> covered;  // arrivals whose file waits in its kept version
    std::set<std::string> kept_by_arrivals;
    for (const Step& step : plan_.steps) {
      if (step.ran && !step.kept.empty()) kept_by_arrivals.insert(step.kept);
    }
    std::string stuck;  // the file whose step would not go back
    Outcome stuck_why;
    bool any_ran = false;
    for (size_t i = plan_.steps.size(); i-- > 0 && stuck.empty();) {
      Step& step = plan_.steps[i];
      if (!step.ran) continue;
      any_ran = true;
      Outcome back = Outcome::success();
      switch (step.journal.kind) {
        case JournalStep::kDrop: break;
        case JournalStep::kDel:
          back = dos_.move_host_file(step.aside, step.target);
          if (back) step.aside.clear();
          break;
        case JournalStep::kFolder:
          back = dos_.move_host_folder(step.target, step.from);
          if (back && step.target_was_there) back = dos_.make_host_folder(step.target);
          break;
        case JournalStep::kPut:
          // A kept version an arrival covered stays until the second phase.
          if (kept_by_arrivals.count(step.target)) break;
          back = dos_.move_host_file(step.target, step.from);
          if (back && !step.kept.empty()) {
            covered.push_back(&step);
          } else if (back && !step.aside.empty()) {
            back = dos_.move_host_file(step.aside, step.target);
            if (back) step.aside.clear();
          }
          break;
      }
      if (back) {
        step.ran = false;
      } else {
        stuck = step.name;
        stuck_why = back;
      }
    }
    bool wrote_any = !written_.empty();
    if (stuck.empty()) stuck = restore_files(&stuck_why);
    dos_.forget_listings();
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
      if (Outcome back = dos_.move_host_file(arrival->kept, arrival->target); !back) {
        say_kept_instead(arrival->name, arrival->kept, back);
      }
    }
    if (!covered.empty()) dos_.flush_host({}, touched_folders());
    remove_staged();
    dos_.forget_listings();
    return outcome;
  }

  // The operation could not be taken back whole (`stuck` would not go
  // back, for `why`); its journal stands whole, so it is finished from
  // there, which is safe to repeat. Said as a finished operation, or, when
  // that fails too, as not done with a second line on what is left.
  Outcome finish_instead(const std::string& name, Outcome outcome, const std::string& stuck,
                         Outcome why) {
    dos_.forget_listings();
    Settled settled = settle_unfinished(dos_, operation_.kinds);
    // Finished now, or found whole already.
    if (settled.done == Unfinished::kFinished || settled.done == Unfinished::kNone) {
      drop_leftovers();
      dos_.console().write(plan_.said);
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
    for (const Step& step : plan_.steps) {
      if (!step.aside.empty()) dos_.remove_host_file(step.aside);
    }
    remove_staged();
    dos_.forget_listings();
  }

  Dos& dos_;
  const Operation& operation_;
  std::string home_;
  Ledger before_;
  Plan plan_;
  std::vector<std::string> staged_;  // host paths of the staged copies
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
  Outcome failed_;
  std::string barrier_failed_at_;
};

}  // namespace

Outcome run_operation(Dos& dos, const Operation& operation) {
  Run run(dos, operation);
  return run.go();
}

}  // namespace tarnwick
