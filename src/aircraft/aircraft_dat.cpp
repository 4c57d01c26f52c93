#include "aircraft/aircraft_dat.h"

#include "menu/tree.h"

namespace tarnwick {

Outcome write_default_aircraft_dat(Dos& dos) {
  OutFile out = dos.open_output(kAircraftDat, StreamMode::kText);
  out.write("&\n");
  for (int slot = 0; slot < kAircraftSlotCount; ++slot) out.write("-\n");
  out.write("&\n");
  out.close();
  return out.outcome();
}

}  // namespace tarnwick
