#include "menu/earlier_journal.h"

#include <sstream>

#include "menu/ledger.h"
#include "platform/dos_names.h"

namespace tarnwick {
namespace {

struct EarlierStep {
  enum Kind { kBack, kGone, kDrop } kind;
  std::string target;  // path from home
  std::string kept;    // kBack: the kept file, path from home
};

struct EarlierJournal {
  bool ledger_existed = false;
  std::vector<std::string> records;  // "-NAME": the record was not there
  std::vector<EarlierStep> steps;
};

constexpr std::string_view kHeader = "TARNWICK-JOURNAL 1";
constexpr std::string_view kCommittedHeader = "TARNWICK-DONE 1";
constexpr std::string_view kKeptLedger = "original\\ledger.old";

// "original\\plane.old" for "plane.dat".
std::string kept_record(std::string_view record) {
  std::string base(record.substr(0, record.find('.')));
  return "original\\" + base + ".old";
}

bool parse_journal(std::string_view text, EarlierJournal* out) {
  std::istringstream in{std::string(text)};
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return false;
  EarlierJournal journal;
  std::string word;
  while (in >> word) {
    if (word == "LEDGER") {
      int there = 0;
      if (!(in >> there)) return false;
      journal.ledger_existed = there != 0;
    } else if (word == "RECORD") {
      std::string name;
      int there = 0;
      if (!(in >> name >> there) || !is_valid_dos_name(name)) return false;
      if (there != 0) journal.records.push_back(name);
      if (there == 0) journal.records.push_back("-" + name);
    } else if (word == "BACK") {
      EarlierStep step{EarlierStep::kBack, "", ""};
      if (!(in >> step.target >> step.kept)) return false;
      journal.steps.push_back(step);
    } else if (word == "GONE" || word == "DROP") {
      EarlierStep step{word == "GONE" ? EarlierStep::kGone : EarlierStep::kDrop, "", ""};
      if (!(in >> step.target)) return false;
      journal.steps.push_back(step);
    } else {
      return false;
    }
  }
  *out = std::move(journal);
  return true;
}

// The versions named by committed journal `text`; false when it is not
// one, or names anything but a file of the versions folder (nothing else
// is ever removed on its word).
bool parse_committed(std::string_view text, std::vector<std::string>* unneeded) {
  std::istringstream in{std::string(text)};
  std::string line;
  if (!std::getline(in, line) || line != kCommittedHeader) return false;
  const std::string folder = dos_upper(kVersionsDir) + "\\";
  std::string word, path;
  while (in >> word) {
    if (word != "DROP" || !(in >> path)) return false;
    if (dos_upper(path).rfind(folder, 0) != 0 || !is_valid_dos_name(path.substr(folder.size()))) {
      return false;
    }
    unneeded->push_back(path);
  }
  return true;
}

void remove_kept(Dos& dos);

// The second half of a committed operation: removes the versions it no
// longer needs (those still there), its kept copies, and the journal.
Outcome finish_committed(Dos& dos, const std::vector<std::string>& unneeded) {
  dos.view().forget_all();
  for (const std::string& path : unneeded) dos.delete_file(path);
  remove_kept(dos);
  Outcome flushed = dos.flush_batch({}, {std::string(kVersionsDir), std::string(kStoreDir)});
  if (!flushed) return flushed;
  return dos.delete_durably(kJournalFile);
}

// Removes the kept copies of an operation that had not yet begun, or that
// is done.
void remove_kept(Dos& dos) {
  dos.view().forget_all();  // the copies were made past the file view
  std::vector<std::string> kept;
  for (auto name = dos.find_first_file("original\\*.old").first; name; name = dos.find_next_file()) {
    kept.push_back("original\\" + *name);
  }
  for (const std::string& path : kept) dos.delete_file(path);
}

// Puts the kept record files (`records`; a name with a leading "-" was not
// there and is removed) and the kept ledger back in place, by renames that
// need no room on the disk. On failure `*file` names the file.
Outcome put_back_kept(Dos& dos, bool ledger_existed, const std::vector<std::string>& records,
                      std::string* file) {
  dos.view().forget_all();
  for (const std::string& record : records) {
    bool was_missing = record.starts_with("-");
    std::string name = was_missing ? record.substr(1) : record;
    Outcome back;
    if (was_missing) {
      if (dos.find_first_file(name)) back = dos.delete_durably(name);
    } else if (dos.find_first_file(kept_record(name))) {
      back = dos.replace_file(kept_record(name), name);
    }
    if (!back) {
      *file = dos_upper(name);
      return back;
    }
  }
  Outcome ledger;
  if (ledger_existed && dos.find_first_file(kKeptLedger)) {
    ledger = dos.replace_file(kKeptLedger, kLedgerFile);
  } else if (!ledger_existed && dos.find_first_file(kLedgerFile)) {
    ledger = dos.delete_durably(kLedgerFile);
  }
  if (!ledger) *file = std::string(kLedgerName);
  return ledger;
}

// The journal goes (durably), then what it kept.
Outcome end_journal(Dos& dos) {
  Outcome gone = dos.find_first_file(kJournalFile) ? dos.delete_durably(kJournalFile)
                                                   : Outcome::success();
  remove_kept(dos);
  dos.flush_batch({}, {std::string(kStoreDir)});
  return gone;
}

}  // namespace

bool is_earlier_journal(std::string_view text) {
  return text.starts_with(kHeader) || text.starts_with(kCommittedHeader);
}

bool earlier_journal_committed(std::string_view text) {
  std::vector<std::string> unneeded;
  return parse_committed(text, &unneeded);
}

Unfinished settle_earlier_journal(Dos& dos, std::string_view text, std::string* file,
                                  Outcome* outcome) {
  *file = std::string(kJournalName);
  EarlierJournal journal;
  if (std::vector<std::string> unneeded; parse_committed(text, &unneeded)) {
    // The operation was whole: what is left of it is not worth a word,
    // and should it fail, the next start tries again.
    finish_committed(dos, unneeded);
    *outcome = Outcome::success();
    file->clear();
    return Unfinished::kNone;
  }
  if (!parse_journal(text, &journal)) {
    *outcome = Outcome::failure(Cause::kReadError);
    return Unfinished::kFailed;
  }
  RawFs& fs = dos.fs();
  FileView& view = dos.view();
  std::vector<std::string> folders = {".", std::string(kStoreDir)};
  for (size_t i = journal.steps.size(); i-- > 0;) {
    const EarlierStep& step = journal.steps[i];
    view.forget_all();
    Place target;
    Cause why = Cause::kNone;
    if (!view.resolve(dos.current_dir(), step.target, &target, &why)) continue;
    if (step.kind == EarlierStep::kBack) {
      Place kept;
      if (!view.resolve(dos.current_dir(), step.kept, &kept, &why) || !kept.is_file()) continue;
      if (!fs.rename(kept.host_path(), target.host_path())) {
        *file = dos_upper(target.name);
        *outcome = Outcome::failure(cause_of_error(fs.last_error()));
        return Unfinished::kFailed;
      }
    } else if (target.is_file()) {
      fs.remove_file(target.host_path());
    }
    size_t slash = step.target.rfind('\\');
    if (slash != std::string::npos) folders.push_back(step.target.substr(0, slash));
  }
  view.forget_all();
  Outcome ledger = put_back_kept(dos, journal.ledger_existed, journal.records, file);
  if (ledger) ledger = dos.flush_batch({}, folders);
  if (!ledger) {
    if (file->empty() || *file == kJournalName) *file = std::string(kLedgerName);
    *outcome = ledger;
    return Unfinished::kFailed;
  }
  *outcome = end_journal(dos);
  return *outcome ? Unfinished::kTakenBack : Unfinished::kFailed;
}

}  // namespace tarnwick
