// The journal of an add-on operation: its commit record. Written and put
// on the disk before the operation changes anything, it is acted on only
// when it is whole, so that an operation cut short by a kill or a power
// cut is finished at the next start, and one cut before its commit is
// taken back.
//
// An operation first stages everything new: each file it brings is copied
// whole to a hidden temporary beside its target (atomic_file.h). Then the
// journal, which carries the new ledger and records whole, is written
// under a hidden name in the store, and one barrier puts all of it on the
// disk; renaming it to JOURNAL.TXT commits the operation. From then on the
// operation only renames and removes, and writes the ledger and records it
// carries in place; each of those steps is safe to do again, so a whole
// journal is finished rather than taken back. The journal then stands
// until the next barrier (or the program's end) has put those writes on
// the disk, and goes then. It is home\ORIGINAL\JOURNAL.TXT, DOS text (its
// form is described in docs/FORMATS.md):
//
//   TARNWICK-JOURNAL 4 42 402
//   PUT ..\..\PANELS\ATTIT.GAU =.tarnwick-12.tmp 2048
//   PUT ORIGINAL\VERSIONS\V0000004.KEP =.tarnwick-13.tmp 5120
//   PUT ..\..\PANELS\RADIO.GAU ORIGINAL\VERSIONS\V0000003.KEP -
//   DEL ..\..\PILOTS\NEW.STN
//   DROP ORIGINAL\VERSIONS\V0000002.KEP
//   FILE ORIGINAL\LEDGER.TXT 98
//   TARNWICK-LEDGER 2 42
//   ...                        (98 bytes of the new ledger, then a line end)
//   FILE PLANE.DAT 127
//   ...                        (127 bytes of the new plane.dat, then a line end)
//   LOG 2027-01-03 16:25 #42 panel installed: in PANEL_01 TYPE_A; 2 brought, 1 put back, 1 removed
//   END 5 5D1A03C2
//
// The header gives the form, the sequence number of the ledger the
// operation writes (one more than the one it read), and the number of
// bytes after the header line, up to and with the END line; the END line
// gives the number of steps and the CRC-32 of every byte before it. Paths
// are from home with the names on disk, in the order the steps run:
//  - PUT renames its source over the target: a staged copy ("=" and its
//    hidden name beside the target) with the size it must have, or a kept
//    version ("-": on the disk long since) put back over a simulator file;
//  - DEL removes a simulator file; DROP removes a kept version no longer
//    needed;
//  - FOLDER renames a staged folder ("=" and its hidden name beside the
//    target) to an add-on folder (..\NEWPANEL\PANEL_nn, ..\AIRCRAFT\PLANE_nn)
//    that is missing or empty, an empty one removed first: the folders
//    `--add` fills, whose files a PUT may also bring into a sound folder;
//  - FILE, after the steps, carries the whole new text of the ledger (and
//    with it its last good copy, LEDGER.BAK) or of a record (PLANE.DAT,
//    AIRCRAFT.DAT), each at most once: the number of bytes of its text,
//    line ends counted as one, then the text and a line end. It is written
//    in place once the steps are done;
//  - LOG, at most once and after the rest, is the operation's line of the
//    history, appended once every step is done.
// A step whose source is gone was done. The form before (3) had no FILE
// and put working copies of the ledger and the records in place by PUT
// steps instead; it is still read.
//
// How a start reads what it finds:
//  - whole (its length and checksum agree) and every step of the forms
//    above: finished, unless a staged source is short of its size (the
//    barrier was never over: taken back); one whose every step is done and
//    whose files hold what it carries was whole before it stopped (only
//    its flush was not known to be over), and goes without a word;
//  - short, empty, or failing its checksum: never committed, since a cut
//    before the barrier is the only ordinary way to get one; taken back,
//    which only removes what it staged;
//  - damaged after its barrier (a faulty disk or a hand): a journal that
//    names anything else, whose sequence number the ledger already has or
//    runs ahead of, of a form no release wrote, or whose staged files were
//    already put in place though it is not whole. It is never acted on nor
//    taken back over a tree it changed: it is set aside as JOURNAL.BAD,
//    nothing deleted, and the start goes on.
// A journal written but not yet renamed to its name was never committed:
// the start's sweep takes it with what it staged.
#ifndef TARNWICK_ADDONS_JOURNAL_H_
#define TARNWICK_ADDONS_JOURNAL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "addons/addon_kind.h"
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

// A file of home the journal carries whole: its path from home with the
// names on disk ("ORIGINAL\LEDGER.TXT", "PLANE.DAT") and its new text
// (DOS text: each line feed is CR LF on the disk; no CR and no end-of-file
// mark).
struct JournalFile {
  std::string target;
  std::string text;
};

struct Journal {
  uint64_t sequence = 0;  // of the ledger the operation writes
  std::vector<JournalStep> steps;
  std::vector<JournalFile> files;
  // The operation's line of the history (history.h), which its commit
  // appends; empty for none.
  std::string history;
};

// The journal's text (line feeds; the file has CR LF).
std::string journal_text(const Journal& journal);

// Writes the journal under a new hidden name in the store (its host path
// in `*temp`), not yet flushed: the operation's barrier puts it on the
// disk with what it staged, and `commit_journal` then gives it its name.
// On failure nothing is left; a text that DOS text cannot hold (a CR or an
// end-of-file mark in a file it carries) is refused as damaged.
Outcome write_journal(Dos& dos, const Journal& journal, std::string* temp);

// Renames the journal written at `temp` to JOURNAL.TXT, over any there:
// the operation's commit, not flushed (the renames of its steps reach the
// disk after it).
Outcome commit_journal(Dos& dos, const std::string& temp);

// Where the text a FILE carries is written, paths from home: the file
// itself, and for the ledger its last good copy too.
std::vector<std::string> places_of_carried(const JournalFile& file);

// What a journal's text is, as read; see above.
struct JournalRead {
  enum State { kWhole, kTorn, kDamaged } state = kTorn;
  bool sequence_known = false;  // its header was whole
  bool todays_form = false;     // of the form written now, which journal_text writes
  // Whole: every step; torn: the steps read before the cut; damaged:
  // those before the line that is not a step of the forms above.
  Journal journal;
};
// What a step may name besides the store's own files (a simulator folder,
// an add-on folder, a record) is what the rows of `kinds` name; without
// rows, a journal that names any of that is damaged.
JournalRead parse_journal(std::string_view text, AddOnKinds kinds);

enum class Unfinished { kNone, kFinished, kTakenBack, kSetAside, kFailed };

// What a start does with the journal at `path` (from the current
// directory, home), reading only: kNone when there is none or all it says
// is done, kFailed when the store or the journal cannot be read
// (`*outcome` says why). The ledger it is weighed against is read by the
// rules of `kinds`.
Unfinished unfinished_at(Dos& dos, std::string_view path, Outcome* outcome, AddOnKinds kinds);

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
// its name; the result is on the disk. One whose every step was done and
// whose files held what it carries goes as kNone. On failure nothing more
// is done, and the journal stays for another try. The ledger is read by the
// rules of `kinds`.
Settled settle_unfinished(Dos& dos, AddOnKinds kinds);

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
