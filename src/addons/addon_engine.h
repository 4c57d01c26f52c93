// The add-on engine: the one place that puts add-on files into the
// simulator's folders ("panels", "pilots", "texture", "sound") and takes
// them out again, for every manager.
//
// It keeps the stack rule: every file an add-on unit brings goes on top of
// that name's stack in the ledger (ledger.h), and whatever it covers (the
// simulator's own file, or the unit below's) is kept in the store first;
// a name that has a backup of the first start and is not there takes that
// backup as its original. Taking a unit out puts back the version
// underneath when the unit is on top, and otherwise only drops its layer,
// so a file that a unit still installed needs is never deleted. After any
// sequence of operations, in any order, every such file is the topmost
// installed unit's version, else the original, else absent.
//
// A file that differs from what its unit brought (the ledger keeps the
// size and CRC-32 of those bytes) is the user's: before it is taken out or
// covered it is kept in the store as a version of its own, and one line
// says where. A kept version that is gone, or not what was kept, is not
// put back: its file, the only version left, stays as it is, one line
// names the kept version, and the rest of the operation goes on. New kept
// versions take the lowest free number, V0000001 to V9999999.
//
// An operation is whole or not at all. It first checks what it can (the
// ledger readable, every source a readable file, no target read-only or a
// folder, every version to put back there), then stages every file that
// is to arrive beside its target under a hidden name, and writes its
// journal (journal.h), which carries the new ledger and records whole; one
// barrier puts all of that on the disk, and the journal's rename commits.
// Only then does it change the simulator's folders, by renames and
// removals alone, writes the ledger and the records in place, and drops
// what it no longer needs; the journal stands until the next barrier (or
// the program's end) has put those writes on the disk. A failure before
// the commit leaves nothing changed; one after it takes back every step
// done, so every simulator file, the ledger and the records are as they
// were; either way one line says what was not done, on which file and why
// (not_done.h). The lines of the steps ("removed
// NAME", "N file(s) copied") are written only once the operation is whole.
// A kill or a power cut at any instant leaves every file whole, and the
// next start finishes the operation (or, cut before its barrier was over,
// takes away what it staged).
//
// Each simulator folder is listed once per operation and looked up through
// that listing, kept current as files come and go, so the cost grows with
// the files moved, not with the size of the folders.
//
// Called at home (newfiles\spdata); returns there.
#ifndef TARNWICK_ADDONS_ADDON_ENGINE_H_
#define TARNWICK_ADDONS_ADDON_ENGINE_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "addons/ledger.h"
#include "menu/not_done.h"
#include "menu/tree.h"
#include "platform/dos.h"

namespace tarnwick {

// One file a unit brings: into simulator folder `folder` ("PANELS") under
// `name` (upper case), from `source`, a path from home.
struct UnitFile {
  std::string folder;
  std::string name;
  std::string source;
};

// The files of one copy line of the old program; when there are any, the
// line "N file(s) copied" follows them on the screen `said_times` times,
// as the old copy lines said.
struct ArrivalGroup {
  std::vector<UnitFile> files;
  int said_times = 1;
};

struct UnitIn {
  std::string unit;
  std::vector<ArrivalGroup> groups;
};

// Written before the name of each file an operation took out of the
// simulator, on a line of its own.
inline constexpr std::string_view kRemovedLine = "removed ";

// Said when an operation that failed part-way could neither be taken back
// whole nor finished: "Part of it could not be undone (RADIO.GAU: ...);
// the next start finishes it."
inline constexpr std::string_view kNotUndoneStart = "Part of it could not be undone (";
inline constexpr std::string_view kNotUndoneEnd = "); the next start finishes it.\n";
// Said when a simulator file could not get its own version back after a
// take-back: "ATTIT.GAU could not be put back: ...; its own version is kept
// as NEWFILES\SPDATA\ORIGINAL\VERSIONS\V0000004.KEP."
inline constexpr std::string_view kNotPutBackMiddle = " could not be put back: ";
inline constexpr std::string_view kKeptAsMiddle =
    "; its own version is kept as NEWFILES\\SPDATA\\ORIGINAL\\VERSIONS\\";

struct UnitOut {
  std::string unit;
  // The order in which the unit's files are taken out and named: the keys
  // ("PANELS\\G.GAU") listed here first, then the rest of the unit's.
  std::vector<std::string> order;
  // "removed NAME" for each file of the unit that was there and went.
  bool say_removed = true;
  // How many "1 file(s) copied" lines follow a version put back.
  int copied_lines = 1;
  // How many "1 file(s) copied" lines follow the unit's own lines, as the
  // old lines copied a record once the unit was out.
  int copied_lines_after = 0;
};

// A simulator file that no unit covers, put back from its backup of the
// first start (`backup`, a path from home) over whatever is there, as a
// step of the operation: the old restore lines' copy, whole or not at all
// with the rest. The ledger does not change. "1 file(s) copied" follows it
// `copied_lines` times.
struct PutBack {
  std::string folder;  // "PANELS"
  std::string name;    // upper case
  std::string backup;
  int copied_lines = 1;
};

// A record file of home ("plane.dat") as an operation leaves it: its new
// text and the text it held (DOS text: each line feed is CR LF on the
// disk), which a take-back writes again.
struct RecordText {
  std::string name;
  std::string text;
  std::string before;
};

// What a caller made whole under a hidden name beside its place, for the
// operation to put there with its own steps, under its journal: an add-on
// folder `--add` fills (taking the place of an empty one, or of none), or a
// new file of a sound folder. It leaves the ledger's layers as they are.
struct MadeEntry {
  std::string temp;        // host path of the hidden folder or file
  std::string target_dos;  // its place, from home ("..\\NEWPANEL\\PANEL_03")
  bool folder = false;
  std::vector<std::string> files;  // a folder's files (host paths), for the barrier
  int64_t size = -1;               // a file's size
  std::string name;                // what the history and a failure call it
};

struct Operation {
  NotDone what;                 // said when the operation was not done
  // The kinds of add-on whose rules the ledger is read by (addon_kind.h):
  // every kind the run knows, since the ledger holds units of all of them.
  AddOnKinds kinds;
  // The ledger as the caller read it (by the same rules) to make its plan,
  // taken over instead of read again; null for the engine to read it. It
  // is read anew all the same when an earlier operation's journal had to
  // be settled first, which may have changed it.
  LedgerRead* ledger = nullptr;
  std::vector<UnitOut> out;     // taken out, in this order
  std::vector<UnitIn> in;       // then put in, in this order
  // Makes the new records (plane.dat, aircraft.dat) once everything else
  // is staged; the journal carries them, and the engine writes them with
  // the ledger once the files are in place. On failure it names the file.
  std::function<Outcome(Dos&, std::vector<RecordText>*, std::string* file)> new_records;
  // Put back before the units go out, in this order.
  std::vector<PutBack> put_back;
  // Put in place after the units came in.
  std::vector<MadeEntry> made;
  // Where set, a failure is not said but its file named here, for a
  // caller that says it in words of its own.
  std::string* failed_file = nullptr;
};

Outcome run_operation(Dos& dos, const Operation& operation);


// The version that an installation over simulator file `name` of `folder`
// (no unit on its stack) may take as the original when the file is not
// there: its backup of the first start, when it has one.
const SimulatorBackup* backup_of(std::string_view folder, std::string_view name);

}  // namespace tarnwick

#endif  // TARNWICK_ADDONS_ADDON_ENGINE_H_
