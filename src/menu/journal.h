// The journal of an add-on operation: written whole and durably before the
// operation changes anything, removed when it is done, so that an
// operation cut short by a kill or a power cut is taken back at the next
// start.
//
// The journal is home\ORIGINAL\JOURNAL.TXT, DOS text:
//
//   TARNWICK-JOURNAL 1
//   LEDGER 1                     the ledger was there (kept as LEDGER.OLD)
//   RECORD PLANE.DAT 1           a record file, kept as PLANE.OLD (0: none)
//   BACK ..\..\PANELS\attit.gau ORIGINAL\VERSIONS\V0000003.KEP
//   GONE ..\..\PILOTS\NEW.STN
//   DROP ORIGINAL\VERSIONS\V0000004.KEP
//
// one line per step in the order the operation takes them, paths from home
// with the names on disk. Taking back runs them last first: BACK puts the
// kept file back over the name (when the kept file is there: then the step
// was done), GONE removes a name that was not there before, DROP removes a
// copy the operation made for itself; then the records and the ledger get
// their kept copies back. Every step is safe to repeat, so a take-back cut
// short is done again from the top.
//
// An operation that is whole replaces its journal, in one durable step, by
// the committed form, which names the kept versions it no longer needs:
//
//   TARNWICK-DONE 1
//   DROP ORIGINAL\VERSIONS\V0000002.KEP
//
// From then on the operation is never taken back; the versions are
// removed, then the journal. A start that finds the committed form only
// finishes that removal, silently.
#ifndef TARNWICK_MENU_JOURNAL_H_
#define TARNWICK_MENU_JOURNAL_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"

namespace tarnwick {

inline constexpr std::string_view kJournalFile = "original\\journal.txt";  // from home
inline constexpr std::string_view kJournalName = "JOURNAL.TXT";

struct JournalStep {
  enum Kind { kBack, kGone, kDrop } kind;
  std::string target;  // path from home
  std::string kept;    // kBack: the kept file, path from home
};

struct Journal {
  bool ledger_existed = false;
  std::vector<std::string> records;  // record files of home the operation may change
  std::vector<JournalStep> steps;
};

// Keeps the ledger and the record files named in `journal` and writes the
// journal, all durably: only then may the operation begin. At home.
Outcome begin_journal(Dos& dos, const Journal& journal);

// The operation is done: the journal goes (durably), then what it kept.
Outcome end_journal(Dos& dos);

// The operation is whole: the journal is replaced durably by its committed
// form naming `unneeded` (kept versions, paths from home), then those and
// the journal's kept copies are removed, and the journal last. A failure
// means the committed form does not stand (the operation may still be
// taken back); what fails after it is left for the next start. At home.
Outcome commit_journal(Dos& dos, const std::vector<std::string>& unneeded);

// Whether the journal at `path` is in its committed form: what it had to
// do is done, and only the removal of what it no longer needs is left.
bool journal_committed(Dos& dos, std::string_view path);

// Puts the kept record files (`records`; a name with a leading "-" was not
// there and is removed) and the kept ledger back in place, by renames that
// need no room on the disk. On failure `*file` names the file. At home.
Outcome put_back_kept(Dos& dos, bool ledger_existed, const std::vector<std::string>& records,
                      std::string* file);

enum class Unfinished { kNone, kTakenBack, kFailed };

// When a journal stands: takes its operation back, whole, and removes the
// journal; a committed one is finished instead (kNone, nothing to say). On
// failure `*file` and `*outcome` say where and why, and the
// journal stays for another try. At home.
Unfinished take_back_unfinished(Dos& dos, std::string* file, Outcome* outcome);

// Said at the start after an operation was taken back.
inline constexpr std::string_view kTakenBackLine =
    "The last add-on operation was cut short; it has been taken back.\n";

}  // namespace tarnwick

#endif  // TARNWICK_MENU_JOURNAL_H_
