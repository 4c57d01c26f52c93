// What the Aircraft manager keeps for the whole run: the aircraft name
// table filled by the first scan of the slot folders. Held in the program's
// state (shell/program_state.h), not in globals.
//
// `aircraft_names[0]` is no slot: it holds the scan-needed mark "n" from the
// start of the run until the first scan that lists the slot folders
// replaces it with a blank. Entry N
// (1 to 80) holds the name of the first "*.air" file the scan found in slot
// folder plane_NN (upper case, at most 12 characters), or " " when it found
// none; such a blank slot has no aircraft and cannot be chosen.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_STATE_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_STATE_H_

#include <array>
#include <string>
#include <string_view>

#include "menu/tree.h"

namespace tarnwick {

inline constexpr std::string_view kScanNeeded = "n";
inline constexpr std::string_view kNoAircraft = " ";

struct AircraftState {
  std::array<std::string, kAircraftFolderCount + 1> aircraft_names{std::string(kScanNeeded)};
};

inline bool scan_needed(const AircraftState& state) {
  return state.aircraft_names[0].starts_with(kScanNeeded);
}

// True for a slot with no aircraft: its entry begins with a blank (or was
// never filled, which only a run without a scan would show).
inline bool slot_is_blank(const AircraftState& state, int slot) {
  const std::string& name = state.aircraft_names[static_cast<size_t>(slot)];
  return name.empty() || name.front() == ' ';
}

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_STATE_H_
