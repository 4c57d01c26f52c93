#include "panels/plane_dat.h"

#include "menu/tree.h"

namespace tarnwick {

Outcome write_default_plane_dat(Dos& dos) {
  OutFile out = dos.open_output(kPlaneDat, StreamMode::kText);
  for (int type = 0; type < kPlaneTypeCount; ++type) {
    out.write(static_cast<char>('A' + type));
    out.write(" 0 Default\n");
  }
  out.write("&");
  out.close();
  return out.outcome();
}

}  // namespace tarnwick
