// How a panel file passes through home on its way into the simulator's
// "panels" folder: home must hold it alone, under the plane type's panel
// file name, when the wildcard copy puts it over the simulator's file, and
// it is deleted from home right after. Installation and restore both send
// panel files this way.
#ifndef TARNWICK_PANELS_HOME_PANEL_FILE_H_
#define TARNWICK_PANELS_HOME_PANEL_FILE_H_

#include <string_view>

namespace tarnwick {

// Clears home of any panel file (one left by a killed run, say) first.
inline constexpr std::string_view kClearHomePanels = "if exist *.pnl del *.pnl";
inline constexpr std::string_view kSendHomePanel = "copy *.pnl ..\\..\\panels";
inline constexpr std::string_view kDeleteHomePanels = "del *.pnl";

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_HOME_PANEL_FILE_H_
