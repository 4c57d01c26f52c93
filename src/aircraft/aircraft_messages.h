// Every text the Aircraft manager writes, in one table: the menu screen,
// the scan's notice, the removal lines and the messages for what could not
// be done.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_MESSAGES_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_MESSAGES_H_

#include <string_view>

#include "addons/addon_engine.h"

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

// Before the name of each file taken out, on a line of its own (the
// add-on engine writes it).

}  // namespace tarnwick::aircraft_messages

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_MESSAGES_H_
