// Every text the Aircraft manager writes, in one table: the menu screen,
// the scan's notice, the removal lines and the messages for what could not
// be done.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_MESSAGES_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_MESSAGES_H_

#include <string_view>

namespace tarnwick::aircraft_messages {

// The menu, top to bottom: title, blank line, 20 rows of slots, blank line,
// exit line, prompt (no line end; the answer is typed after it).
inline constexpr std::string_view kMenuTitle =
    "                           AIRCRAFT INSTALLATION MENU\n\n";
inline constexpr std::string_view kMenuExit = "\nX.  Exit to main menu.\n";
inline constexpr std::string_view kMenuPrompt =
    "Enter a number, or 'X', and press Enter?";

// Shown while the slot folders are scanned, the first visit of a run.
inline constexpr std::string_view kReadingFolders =
    "\nStand by, Reading aircraft directory.\n";

// Before the name of each file a removal deleted, on a line of its own.
inline constexpr std::string_view kRemoved = "removed ";

// What the copy of "aircraft.tmp" over "aircraft.dat" confirms: the
// interpreter's count of one copied file (messages::kFilesCopied follows).
inline constexpr std::string_view kOneFileCount = "        1";

// A slot mark that could not be recorded; "aircraft.dat" keeps what it had.
inline constexpr std::string_view kMarkNotWritten =
    "aircraft.dat was not changed: aircraft.tmp could not be written whole.\n";
inline constexpr std::string_view kMarkNotReplaced =
    "aircraft.dat was not changed: ";  // the cause and kCauseEnd follow
inline constexpr std::string_view kCauseEnd = ".\n";
inline constexpr std::string_view kMarkNotRead =
    "aircraft.dat was not changed: it could not be read.\n";

}  // namespace tarnwick::aircraft_messages

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_MESSAGES_H_
