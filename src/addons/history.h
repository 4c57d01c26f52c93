// The history of add-on operations: home\ORIGINAL\HISTORY.TXT, one DOS
// text line for every operation that was committed, oldest first:
//
//   2027-01-03 16:25 #42 panel installed: in PANEL_02 TYPE_A, out PANEL_01 TYPE_A; 14 brought, 3 put back, 2 removed
//
// the host's local date and time when the operation was made, the sequence
// number of the ledger it wrote, what was done, the units it brought in
// and took out, and how many simulator files it brought, put back and
// removed. An operation taken back adds none.
//
// The line is part of the operation's commit: the journal carries it, and
// the commit appends it in place once every step is done, as does a start
// that finishes the operation; a line already there for that sequence
// number is not written twice. A last line a cut left without its line end
// is no line: it is passed over when read and written over by the next.
// The file only grows, a line an operation, and is kept whole.
#ifndef TARNWICK_ADDONS_HISTORY_H_
#define TARNWICK_ADDONS_HISTORY_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"

namespace tarnwick {

inline constexpr std::string_view kHistoryFile = "original\\history.txt";  // from home

struct HistoryFacts {
  std::string when;  // "2027-01-03 16:25"
  uint64_t sequence = 0;
  std::string what;  // "panel installed"
  std::vector<std::string> in, out;  // units
  int brought = 0, put_back = 0, removed = 0;
};

// The line for `facts`, without its line end.
std::string history_line(const HistoryFacts& facts);

// The host's local date and time now, to the minute: "2027-01-03 16:25".
std::string local_minute_now();

// Whether `line` is in the form history_line writes: a date, a time, a
// sequence number, then printable text.
bool is_history_line(std::string_view line);

// The sequence number of a line in that form; 0 for one that is not.
uint64_t history_sequence(std::string_view line);

// Appends `line`, the line of the operation of ledger sequence `sequence`,
// to the history at home (the current directory), in place and not
// flushed (the next barrier or the program's end puts it on the disk),
// unless the last whole line is already that operation's. `*appended` (when
// given) is set when the line was appended.
Outcome append_history(Dos& dos, std::string_view line, uint64_t sequence,
                       bool* appended = nullptr);

// The whole lines of history text `text` (as DOS text: no CR), a torn last
// line left out.
std::vector<std::string> history_lines(std::string_view text);

}  // namespace tarnwick

#endif  // TARNWICK_ADDONS_HISTORY_H_
