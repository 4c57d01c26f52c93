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

#include <string_view>

#include "addons/operation.h"
#include "addons/plan.h"
#include "platform/dos.h"

namespace tarnwick {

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

Outcome run_operation(Dos& dos, const Operation& operation);


}  // namespace tarnwick

#endif  // TARNWICK_ADDONS_ADDON_ENGINE_H_
