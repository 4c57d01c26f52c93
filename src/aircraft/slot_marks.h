// The slot marks in "aircraft.dat" as the manager reads and changes them,
// always with home (newfiles\spdata) as the current directory.
#ifndef TARNWICK_AIRCRAFT_SLOT_MARKS_H_
#define TARNWICK_AIRCRAFT_SLOT_MARKS_H_

#include <string>
#include <vector>

#include "aircraft/aircraft_dat.h"
#include "platform/dos.h"
#include "platform/outcome.h"

namespace tarnwick {

// The items of "aircraft.dat" as they are on disk now. A missing file or a
// missing item reads as not installed; reading never creates the file.
AircraftItems read_slot_marks(Dos& dos);

// One slot's new mark.
struct SlotMark {
  int slot;   // 1 to 80
  char mark;  // "X" or "-"
};

// The text of "aircraft.dat" (DOS text: each line feed is CR LF on the
// disk) with every mark of `marks` recorded at once and every other item as
// it was, for an add-on operation to write under its journal with its
// files: one record write, whatever the number of slots. Items the file
// lacked are written as a fresh file has them, so the result is always the
// full form. An "aircraft.dat" that is there but cannot be opened or read
// to its end is a failure, and the outcome names the cause; nothing is
// written, to the disk or the screen.
// `*before` gets the text the file held (none when it was not there).
Outcome slot_marks_text(Dos& dos, const std::vector<SlotMark>& marks, std::string* text,
                        std::string* before);

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_SLOT_MARKS_H_
