// The journal of an add-on operation: what the operation will do, written
// before it changes anything, so that an operation cut short by a kill or a
// power cut is finished at the next start.
//
// An operation first stages everything new: each file it brings is copied
// whole to a hidden temporary beside its target (atomic_file.h), and the
// new ledger and records are written to their working copies. Then the
// journal is written, and one barrier puts all of it on the disk. From
// then on the operation only renames and removes, and each of those steps
// is safe to do again, so the journal (once it stands whole) is finished
// rather than taken back. The journal is home\ORIGINAL\JOURNAL.TXT, DOS
// text:
//
//   TARNWICK-JOURNAL 2
//   PUT ..\..\PANELS\ATTIT.GAU =.tarnwick-12.tmp 2048
//   PUT ORIGINAL\LEDGER.TXT ORIGINAL\LEDGER.TMP 311
//   PUT ORIGINAL\VERSIONS\V0000004.KEP =.tarnwick-13.tmp 5120
//   PUT ..\..\PANELS\RADIO.GAU ORIGINAL\VERSIONS\V0000003.KEP -
//   DEL ..\..\PILOTS\NEW.STN
//   DROP ORIGINAL\VERSIONS\V0000002.KEP
//   END 6
//
// paths from home with the names on disk, in the order the steps run:
//  - PUT renames its source over the target: a staged copy ("=" and its
//    hidden name beside the target) or a file of home, with the size it
//    must have ("-": a kept version, on the disk long since);
//  - DEL removes the target; DROP removes a kept version no longer needed.
// A step whose source is gone was done. The END line holds the number of
// steps: a journal without it was cut short while it was written, before
// the barrier, and so before any step ran. A staged source of the wrong
// size means the same (a power cut lost it before the barrier was over);
// such an operation is taken back, which only removes what it staged.
// Every target is in a simulator folder or in home or its store, a DEL
// names only a simulator file and a DROP only a kept version: a journal
// naming anything else is damaged, and is never acted on.
//
// A journal of the earlier form (an operation of the earlier release,
// taken back step by step) is still taken back (earlier_journal.h).
#ifndef TARNWICK_MENU_JOURNAL_H_
#define TARNWICK_MENU_JOURNAL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"

namespace tarnwick {

inline constexpr std::string_view kJournalFile = "original\\journal.txt";  // from home
inline constexpr std::string_view kJournalName = "JOURNAL.TXT";

struct JournalStep {
  enum Kind { kPut, kDel, kDrop } kind;
  std::string target;  // path from home
  // kPut: "=NAME" (a staged file beside the target) or a path from home.
  std::string from;
  int64_t size = -1;  // kPut: the size its source must have; -1: any
};

// The journal's text, END line included (line feeds; the file has CR LF).
std::string journal_text(const std::vector<JournalStep>& steps);

// Writes the journal at home, not yet flushed: the operation's barrier
// puts it on the disk with what it staged. On failure nothing stands
// under its name.
Outcome write_journal(Dos& dos, const std::vector<JournalStep>& steps);

enum class Unfinished { kNone, kFinished, kTakenBack, kFailed };

// When a journal stands at home: finishes its operation (kFinished), or
// takes back one that never began (kTakenBack), and removes the journal;
// the result is on the disk. On failure `*file` and `*outcome` say where
// and why, and the journal stays for another try.
Unfinished settle_unfinished(Dos& dos, std::string* file, Outcome* outcome);

// Whether an unfinished operation's journal stands at `path` (from the
// current directory), of either form.
bool journal_stands(Dos& dos, std::string_view path);

// Said at the start after an operation was taken back, or finished.
inline constexpr std::string_view kTakenBackLine =
    "The last add-on operation was cut short; it has been taken back.\n";
inline constexpr std::string_view kFinishedLine =
    "The last add-on operation was cut short; it has been finished.\n";

}  // namespace tarnwick

#endif  // TARNWICK_MENU_JOURNAL_H_
