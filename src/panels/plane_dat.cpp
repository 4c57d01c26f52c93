#include "panels/plane_dat.h"

#include "menu/tree.h"

namespace tarnwick {

bool write_default_plane_dat(Dos& dos) {
  OutFile out = dos.open_output(kPlaneDat, StreamMode::kText);
  for (int type = 0; type < kPlaneTypeCount; ++type) {
    out.write(static_cast<char>('A' + type));
    out.write(" 0 Default\n");
  }
  out.write("&");
  return out.close();
}

}  // namespace tarnwick
