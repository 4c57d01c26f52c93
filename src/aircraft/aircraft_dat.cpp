#include "aircraft/aircraft_dat.h"

#include "menu/tree.h"

namespace tarnwick {

bool write_default_aircraft_dat(Dos& dos) {
  OutFile out = dos.open_output(kAircraftDat, StreamMode::kText);
  out.write("&\n");
  for (int slot = 0; slot < kAircraftSlotCount; ++slot) out.write("-\n");
  out.write("&\n");
  return out.close();
}

}  // namespace tarnwick
