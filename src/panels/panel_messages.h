// What the Panel manager says beyond its menus. What was not done is said
// in the one form of menu/not_done.h.
#ifndef TARNWICK_PANELS_PANEL_MESSAGES_H_
#define TARNWICK_PANELS_PANEL_MESSAGES_H_

#include <string_view>


namespace tarnwick::panel_messages {

// Written before each file that a restore took out of the simulator.
inline constexpr std::string_view kRemoved = "removed ";

inline constexpr std::string_view kScanning = "\nStand by, reading newpanel directory.\n";

}  // namespace tarnwick::panel_messages

#endif  // TARNWICK_PANELS_PANEL_MESSAGES_H_
