// What an add-on operation is asked to do, as its manager says it: the
// units to take out and to bring in, the backups to put back, the records
// it leaves, and what a caller made for it to put in place. The engine
// (addon_engine.h) plans and applies it, whole or not at all.
#ifndef TARNWICK_ADDONS_OPERATION_H_
#define TARNWICK_ADDONS_OPERATION_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "addons/addon_kind.h"
#include "menu/not_done.h"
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

struct LedgerRead;  // ledger.h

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

}  // namespace tarnwick

#endif  // TARNWICK_ADDONS_OPERATION_H_
