// Everything the Panel manager says beyond its menus, in one table.
//
// When a step could not be done, one line says what was not done, and then
// what stopped it: a file's name and the cause ("PANEL1.PNL: it is not
// there", the cause words coming from outcome.h), or a short reason. A
// command line that failed has already printed its own message above.
#ifndef TARNWICK_PANELS_PANEL_MESSAGES_H_
#define TARNWICK_PANELS_PANEL_MESSAGES_H_

#include <string_view>

#include "platform/dos.h"

namespace tarnwick::panel_messages {

// Written before each file that a restore took out of the simulator.
inline constexpr std::string_view kRemoved = "removed ";

inline constexpr std::string_view kScanning = "\nStand by, reading newpanel directory.\n";

// What was not done.
inline constexpr std::string_view kPanelNotInstalled = "The panel was not installed: ";
inline constexpr std::string_view kPanelFilesNotCopied =
    "The panel's gauges, pictures, pilots and textures were not copied: ";
inline constexpr std::string_view kOwnPanelNotPutBack =
    "The simulator's own panel was not put back: ";
inline constexpr std::string_view kPlaneDatNotUpdated = "plane.dat was not updated: ";

// A reason that follows one of the lines above.
inline constexpr std::string_view kStrayPanelFile =
    "another panel file is in the way in NEWFILES\\SPDATA";

// "PREFIX SUBJECT: CAUSE\n", where the subject is a file or folder name.
inline void say_not_done(Console& console, std::string_view prefix,
                         std::string_view subject, Cause cause) {
  console.write(prefix);
  console.write(subject);
  console.write(": ");
  console.write(cause_text(cause));
  console.write('\n');
}

// "PREFIX REASON\n".
inline void say_not_done(Console& console, std::string_view prefix,
                         std::string_view reason) {
  console.write(prefix);
  console.write(reason);
  console.write('\n');
}

}  // namespace tarnwick::panel_messages

#endif  // TARNWICK_PANELS_PANEL_MESSAGES_H_
