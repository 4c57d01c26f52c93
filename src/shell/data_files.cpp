/*
 * Writes both default files through a text-mode stream, with the result of close() alone deciding
 * what the caller is told.
 */
#include "shell/data_files.h"

#include "shell/tree.h"

namespace tarnwick {

bool write_default_plane_dat(Dos& dos) {
  OutFile out = dos.open_output(kPlaneDat, StreamMode::kText);
  for (int type = 0; type < kPlaneTypeCount; ++type) {
    // Type 0 gives 'A' and type 11 gives 'L'.
    out.write(static_cast<char>('A' + type));
    out.write(" 0 Default\n");
  }
  out.write("&");
  return out.close();
}

bool write_default_aircraft_dat(Dos& dos) {
  OutFile out = dos.open_output(kAircraftDat, StreamMode::kText);
  out.write("&\n");
  for (int slot = 0; slot < kAircraftSlotCount; ++slot) out.write("-\n");
  out.write("&\n");
  return out.close();
}

}  // namespace tarnwick
