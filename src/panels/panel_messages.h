// What the Panel manager says beyond its menus. What was not done is said
// in the one form of menu/not_done.h.
#ifndef TARNWICK_PANELS_PANEL_MESSAGES_H_
#define TARNWICK_PANELS_PANEL_MESSAGES_H_

#include <string_view>

#include "addons/addon_engine.h"

namespace tarnwick::panel_messages {

// Before the name of each file taken out, on a line of its own (the
// add-on engine writes it).

inline constexpr std::string_view kScanning = "\nStand by, reading newpanel directory.\n";

}  // namespace tarnwick::panel_messages

#endif  // TARNWICK_PANELS_PANEL_MESSAGES_H_
