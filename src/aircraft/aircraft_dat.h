// "aircraft.dat", the record of which aircraft slots are installed: "&",
// one mark per slot (80 lines, "-" for an empty slot), "&". Kept in home
// (newfiles\spdata) in DOS text form.
//
// The file is a run of items, one non-blank character each; white space
// between them (line ends included) does not count. Item 0 is the start
// marker, item N (1 to 80) the mark of slot N, item 81 the end marker. Only
// "X" means installed. Every writer puts one item on each line.
//
// `read_aircraft_items` and `write_aircraft_items` are the one reader and
// the one writer of the items, for the manager and for the start-up
// conversion of the older 40-slot form ("&", 40 marks, "&"), which
// `is_forty_slot_form` tells apart by its item 41 being "&" and
// `widened_to_eighty_slots` turns into the current form.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_DAT_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_DAT_H_

#include <array>
#include <string>
#include <string_view>

#include "menu/tree.h"
#include "platform/dos.h"
#include "platform/outcome.h"

namespace tarnwick {

// Writes the default "aircraft.dat" (all 80 slots empty) into the current
// directory, put in place whole. Success when the whole file reached the
// disk; otherwise the file keeps what it had (or stays missing) and the
// outcome names the cause.
Outcome write_default_aircraft_dat(Dos& dos);

// One mark a slot, one slot a numbered aircraft folder, between two markers.
inline constexpr int kAircraftItemCount = kAircraftFolderCount + 2;
inline constexpr char kItemMarker = '&';
inline constexpr char kInstalledMark = 'X';
inline constexpr char kEmptyMark = '-';

// The items of one file in the "aircraft.dat" form.
struct AircraftItems {
  // Where the file ended early, the item of a fresh file stands: "&" for
  // the two markers, "-" (not installed) for a slot mark.
  std::array<char, kAircraftItemCount> items{};
  int found = 0;        // how many items the file really held, 0 to 82
  bool opened = false;  // false: the file could not be opened
  Outcome open;         // why it could not be opened (kNotFound: it is not there)
  Outcome read;         // a read error that stopped the reading early
  std::string text;     // the text read (DOS text), as far as it went

  char mark(int slot) const { return items[static_cast<size_t>(slot)]; }
  bool installed(int slot) const { return mark(slot) == kInstalledMark; }
  // Why these are not the items of a file that is there: it could not be
  // opened (no permission, a folder in its place) or read to its end.
  // Success when it was read whole, or is missing.
  Outcome unread() const {
    if (!opened && open.cause != Cause::kNotFound) return open;
    return read;
  }
};

// The items of a fresh file: both markers and 80 empty slots.
AircraftItems fresh_aircraft_items();

// Reads the first 82 items of file `name` in the current directory; never
// creates it. A missing file, or one with fewer items, reads as far as it
// goes (`found`, `opened`, and `open` names why it could not be opened);
// the rest are the fresh file's items, so a missing mark reads as not
// installed. A read error stops the reading and is named in `read`.
AircraftItems read_aircraft_items(Dos& dos, std::string_view name);

// True for the items of the older 40-slot form: "&", 40 marks, "&".
bool is_forty_slot_form(const AircraftItems& items);

// The 40-slot items in the current form: the start marker and the 40 marks
// kept, slots 41 to 80 empty, the end marker after them.
AircraftItems widened_to_eighty_slots(const AircraftItems& forty_slot_items);

// Writes all 82 `items` to file `name` in the current directory, one a
// line, and puts it in place only when every byte was written; otherwise
// `name` keeps what it had (or stays missing) and the outcome names the
// cause. It is not flushed: it is the new copy that a durable replace
// (Dos::replace_file) puts in the place of "aircraft.dat" next, which
// flushes it then.
Outcome write_aircraft_items(Dos& dos, std::string_view name,
                             const AircraftItems& items);

// The text of all 82 `items`, one a line (DOS text: each line feed is CR LF
// on the disk).
std::string aircraft_items_text(const AircraftItems& items);

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_DAT_H_
