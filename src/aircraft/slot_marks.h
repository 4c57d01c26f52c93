// The slot marks in "aircraft.dat" as the manager reads and changes them,
// always with home (newfiles\spdata) as the current directory.
#ifndef TARNWICK_AIRCRAFT_SLOT_MARKS_H_
#define TARNWICK_AIRCRAFT_SLOT_MARKS_H_

#include <vector>

#include "aircraft/aircraft_dat.h"
#include "platform/dos.h"
#include "platform/outcome.h"

namespace tarnwick {

// The items of "aircraft.dat" as they are on disk now. A missing file or a
// missing item reads as not installed; reading never creates the file.
AircraftItems read_slot_marks(Dos& dos);

// Records `mark` ("X" or "-") for slot `slot` (1 to 80), every other item
// as it was: a complete new copy is written to "aircraft.tmp" and then put
// in the place of "aircraft.dat" durably, so a crash at any instant leaves
// the old file or the new one, never a torn one. Items the file lacked are
// written as a fresh file has them, so the result is always the full form.
// When the copy cannot be written whole or put in place, or an existing
// "aircraft.dat" cannot be opened or read to its end, "aircraft.dat" keeps
// what it had and the outcome names the cause, for the caller to say;
// nothing is written to the screen. "aircraft.tmp" is gone afterwards
// either way.
Outcome set_slot_mark(Dos& dos, int slot, char mark);

// The working copy set_slot_mark writes.
inline constexpr std::string_view kSlotMarksTemp = "aircraft.tmp";

// One slot's new mark.
struct SlotMark {
  int slot;   // 1 to 80
  char mark;  // "X" or "-"
};

// The same new copy with every mark of `marks` recorded at once, left in
// "aircraft.tmp" and not flushed, for an add-on operation to put in place
// with its files: one record write, whatever the number of slots.
Outcome stage_slot_marks(Dos& dos, const std::vector<SlotMark>& marks);

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_SLOT_MARKS_H_
