// "plane.dat", the record of which panel each plane type has: one line per
// type, "A 0 Default" to "L 0 Default" in the default state, then "&" with
// no line end. Kept in home (newfiles\spdata) in DOS text form.
//
// A record is a type letter, a panel folder number (0: the simulator's own
// panel, 1 to 40: the folder whose panel is installed) and a panel word
// ("Default", or the installed panel file's name), read as whitespace-
// separated tokens. Every routine here works on the "plane.dat" of the
// current directory, which must be home.
#ifndef TARNWICK_PANELS_PLANE_DAT_H_
#define TARNWICK_PANELS_PLANE_DAT_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "menu/tree.h"
#include "platform/dos.h"

namespace tarnwick {

// Writes the default "plane.dat" (every type has its own panel) into the
// current directory, put in place whole. Success when the whole file
// reached the disk; otherwise the file keeps what it had (or stays missing)
// and the outcome names the cause.
Outcome write_default_plane_dat(Dos& dos);

inline constexpr std::string_view kDefaultPanelWord = "Default";

struct PlaneRecord {
  int16_t folder = 0;
  std::string panel_word = std::string(kDefaultPanelWord);
};

// The records of the twelve types, indexed 0 (A) to 11 (L).
using PlaneRecords = std::array<PlaneRecord, kPlaneTypeCount>;

// The records that `text` (the file's content, read as DOS text) holds.
// Reading stops at the terminator "&" or at the end. A type with no
// readable record has "0 Default"; a record is readable when it has a
// letter A to L (either case), a folder number 0 to 40 and a word (kept
// whole, however long). An unreadable record is passed over to the end of
// its line, so that the records after it still count; of two records for
// one letter the first counts.
PlaneRecords parse_plane_records(std::string_view text);

// The records of "plane.dat"; all "0 Default" when it is missing.
PlaneRecords read_plane_records(Dos& dos);

// The same for a caller that must not take an unreadable file for an
// empty one: a "plane.dat" that is there but cannot be read (no
// permission, a failing disk, a folder in its place) or fails partway is a
// failure, and `*out` is left alone.
// `*text` (when given) gets the text read, empty when the file is missing.
Outcome load_plane_records(Dos& dos, PlaneRecords* out, std::string* text = nullptr);

// "plane.dat" read once for an operation, by `load_plane_records`: every
// choice of the operation and its new text are made of this one read.
struct PlaneDatRead {
  Outcome outcome;       // fails when the file is there but unreadable
  PlaneRecords records;  // all "0 Default" when it is missing or unreadable
  std::string text;      // the text read, empty when it is missing
};
PlaneDatRead read_plane_dat(Dos& dos);

// The text of "plane.dat" once the record of `letter` holds `folder` and
// `panel_word`, every other record staying as `read` has it (`text`, DOS
// text: each line feed is CR LF on the disk): always complete, twelve
// records A to L with single spaces, then "&". Nothing is written: an
// add-on operation writes it under its journal with its files. A
// "plane.dat" that could not be read is never rewritten from the
// defaults: that is a failure, and the outcome names the cause.
struct RecordChange {
  int16_t previous_folder = 0;  // what the letter's record held before
  Outcome outcome;
  std::string text;
  std::string before;  // the text it held (none when it was not there)
};
RecordChange plane_dat_with(const PlaneDatRead& read, char letter, int16_t folder,
                            std::string_view panel_word);

// The text of "plane.dat" holding `records` (DOS text, as above).
std::string plane_dat_text(const PlaneRecords& records);

// True when any type's record of `records` holds `folder`; with
// `except_letter`, any record but that type's.
bool plane_folder_in_use(const PlaneRecords& records, int16_t folder, char except_letter = '\0');

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_PLANE_DAT_H_
