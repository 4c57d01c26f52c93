// Removing an installed aircraft from the simulator.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_REMOVAL_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_REMOVAL_H_

#include "addons/addon_kind.h"
#include "platform/dos.h"
#include "platform/outcome.h"

namespace tarnwick {

// Takes out what installing slot `slot` (1 to 80) put into the simulator,
// as the ledger knows it (addon_engine.h): each file the slot brought is
// put back to the version underneath (another installed slot's, or the
// simulator's own) or deleted when there was none, with "removed NAME" for
// each file that was there and went (the aircraft files first, then the
// textures, in the order the slot folder holds them); a file another slot
// installed later still covers stays as it is. The slot is marked "-" in
// "aircraft.dat" in the same operation, whole or not at all: when
// something cannot be done nothing is, and one line says what and why.
// The slot folder itself is never changed. Returns whether the slot was
// removed, or the cause. The ledger is read by the rules of `kinds`.
// Called and left at home (newfiles\spdata).
Outcome remove_aircraft(Dos& dos, int slot, AddOnKinds kinds);

}  // namespace tarnwick

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_REMOVAL_H_
