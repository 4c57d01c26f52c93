// The journal of an add-on operation: its commit record. Written and put
// on the disk before the operation changes anything, it is acted on only
// when it is whole, so that an operation cut short by a kill or a power
// cut is finished at the next start, and one cut before its commit is
// taken back.
//
// An operation first stages everything new: each file it brings is copied
// whole to a hidden temporary beside its target (atomic_file.h), and the
// new ledger and records are written to their working copies. Then the
// journal is written, and one barrier puts all of it on the disk. From
// then on the operation only renames and removes, and each of those steps
// is safe to do again, so a whole journal is finished rather than taken
// back. The journal is home\ORIGINAL\JOURNAL.TXT, DOS text (its form is
// described in docs/FORMATS.md):
//
//   TARNWICK-JOURNAL 3 42 236
//   PUT ..\..\PANELS\ATTIT.GAU =.tarnwick-12.tmp 2048
//   PUT ORIGINAL\LEDGER.TXT ORIGINAL\LEDGER.TMP 311
//   PUT ORIGINAL\VERSIONS\V0000004.KEP =.tarnwick-13.tmp 5120
//   PUT ..\..\PANELS\RADIO.GAU ORIGINAL\VERSIONS\V0000003.KEP -
//   DEL ..\..\PILOTS\NEW.STN
//   DROP ORIGINAL\VERSIONS\V0000002.KEP
//   LOG 2027-01-03 16:25 #42 panel installed: in PANEL_01 TYPE_A; 2 brought, 1 put back, 1 removed
//   END 6 5D1A03C2
//
// The header gives the form, the sequence number of the ledger the
// operation writes (one more than the one it read), and the number of
// bytes after the header line, up to and with the END line; the END line
// gives the number of steps and the CRC-32 of every byte before it. Paths
// are from home with the names on disk, in the order the steps run:
//  - PUT renames its source over the target: a staged copy ("=" and its
//    hidden name beside the target) with the size it must have, a kept
//    version ("-": on the disk long since) put back over a simulator file,
//    or the working copy of the ledger or a record over that file;
//  - DEL removes a simulator file; DROP removes a kept version no longer
//    needed;
//  - FOLDER renames a staged folder ("=" and its hidden name beside the
//    target) to an add-on folder (..\NEWPANEL\PANEL_nn, ..\AIRCRAFT\PLANE_nn)
//    that is missing or empty, an empty one removed first: the folders
//    `--add` fills, whose files a PUT may also bring into a sound folder;
//  - LOG, at most once and after the steps, is the operation's line of the
//    history, appended once every step is done.
// A step whose source is gone was done.
//
// How a start reads what it finds:
//  - whole (its length and checksum agree) and every step of the forms
//    above: finished, unless a staged source is short of its size (the
//    barrier was never over: taken back);
//  - short, empty, or failing its checksum: never committed, since a cut
//    before the barrier is the only ordinary way to get one; taken back,
//    which only removes what it staged;
//  - damaged after its barrier (a faulty disk or a hand): a journal that
//    names anything else, whose sequence number the ledger already has or
//    runs ahead of, of a form no release wrote, or whose staged files were
//    already put in place though it is not whole. It is never acted on nor
//    taken back over a tree it changed: it is set aside as JOURNAL.BAD,
//    nothing deleted, and the start goes on.
#ifndef TARNWICK_ADDONS_JOURNAL_H_
#define TARNWICK_ADDONS_JOURNAL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"

namespace tarnwick {

inline constexpr std::string_view kJournalFile = "original\\journal.txt";  // from home
inline constexpr std::string_view kJournalName = "JOURNAL.TXT";
inline constexpr std::string_view kSetAsideName = "JOURNAL.BAD";

struct JournalStep {
  enum Kind { kPut, kDel, kDrop, kFolder } kind;
  std::string target;  // path from home
  // kPut: "=NAME" (a staged file beside the target) or a path from home;
  // kFolder: "=NAME", a staged folder beside the target.
  std::string from;
  int64_t size = -1;  // kPut: the size its source must have; -1: any
};

struct Journal {
  uint64_t sequence = 0;  // of the ledger the operation writes
  std::vector<JournalStep> steps;
  // The operation's line of the history (history.h), which its commit
  // appends; empty for none.
  std::string history;
};

// The journal's text (line feeds; the file has CR LF).
std::string journal_text(const Journal& journal);

// Writes the journal at home, not yet flushed: the operation's barrier
// puts it on the disk with what it staged. On failure nothing stands
// under its name.
Outcome write_journal(Dos& dos, const Journal& journal);

// What a journal's text is, as read; see above.
struct JournalRead {
  enum State { kWhole, kTorn, kDamaged } state = kTorn;
  bool sequence_known = false;  // its header was whole
  // Whole: every step; torn: the steps read before the cut; damaged:
  // those before the line that is not a step of the forms above.
  Journal journal;
};
JournalRead parse_journal(std::string_view text);

enum class Unfinished { kNone, kFinished, kTakenBack, kSetAside, kFailed };

// What a start does with the journal at `path` (from the current
// directory, home), reading only: kNone when there is none, kFailed when
// the store or the journal cannot be read (`*outcome` says why).
Unfinished unfinished_at(Dos& dos, std::string_view path, Outcome* outcome);

// What settling the journal at home came to. `done` is what was done, or
// kFailed; then `failed_at` says what was being done (kNone: the store or
// the journal could not be read, which a start must never take for "no
// journal"), and `file` and `outcome` where and why. Set aside, `file`
// names where the journal went.
struct Settled {
  Unfinished done = Unfinished::kNone;
  Unfinished failed_at = Unfinished::kNone;
  std::string file;
  Outcome outcome;
};

// When a journal stands at home: finishes its operation, takes back one
// that never began, or sets aside a damaged one (as JOURNAL.BAD, or
// JOURNAL.B01 and on when that is taken), and the journal is gone from
// its name; the result is on the disk. On failure nothing more is done,
// and the journal stays for another try.
Settled settle_unfinished(Dos& dos);

// The line said once a journal was settled (none for kNone and kFailed);
// it stays on the screen until a key.
void say_settled(Dos& dos, const Settled& settled);

// Said at the start after an operation was taken back, finished, or its
// journal set aside.
inline constexpr std::string_view kTakenBackLine =
    "The last add-on operation was cut short; it has been taken back.\n";
inline constexpr std::string_view kFinishedLine =
    "The last add-on operation was cut short; it has been finished.\n";
// "...set aside as NEWFILES\SPDATA\ORIGINAL\JOURNAL.BAD; nothing ..."
inline constexpr std::string_view kSetAsideStart =
    "The last add-on operation's journal is damaged; it was set aside as "
    "NEWFILES\\SPDATA\\ORIGINAL\\";
inline constexpr std::string_view kSetAsideEnd =
    "; nothing was done on its word. tarnwick --status shows what disagrees.\n";

}  // namespace tarnwick

#endif  // TARNWICK_ADDONS_JOURNAL_H_
