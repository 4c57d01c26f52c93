// Sample aircraft for the demo root and the tests: made-up files under 8.3
// names in the slot folders plane_01 to plane_05, so that a new user can
// install and remove aircraft at once and see every case of the manager:
//   plane_01  HOPPER.AIR  with HOPPER.0AF and HOPPER.1AF
//   plane_02  SKYVAN.AIR  with SKYVAN.0AF and SKYVAN.1AF
//   plane_03  HOPRED.AIR  with HOPPER.0AF and HOPRED.1AF: a repaint that
//             shares its texture name with plane_01, so installing one
//             removes the other first
//   plane_04  TWINA.AIR and TWINB.AIR, two aircraft files, with TWIN.0AF
//   plane_05  PAINT.0AF and PAINT.1AF only: no aircraft file, a blank slot
// None of these names is one of the simulator's own files.
#include "fs5_root.h"

namespace tarnwick::fixture {
namespace {

struct SampleSlot {
  const char* folder;
  std::vector<const char*> files;
};

const SampleSlot kSampleSlots[] = {
    {"plane_01", {"HOPPER.AIR", "HOPPER.0AF", "HOPPER.1AF"}},
    {"plane_02", {"SKYVAN.AIR", "SKYVAN.0AF", "SKYVAN.1AF"}},
    {"plane_03", {"HOPRED.AIR", "HOPPER.0AF", "HOPRED.1AF"}},
    {"plane_04", {"TWINA.AIR", "TWINB.AIR", "TWIN.0AF"}},
    {"plane_05", {"PAINT.0AF", "PAINT.1AF"}},
};

}  // namespace

void add_sample_aircraft(const std::filesystem::path& root) {
  std::filesystem::path aircraft =
      child_any_case(child_any_case(root, "newfiles"), "aircraft");
  for (const SampleSlot& slot : kSampleSlots) {
    std::filesystem::path folder = child_any_case(aircraft, slot.folder);
    for (const char* name : slot.files) {
      write_file(folder / name, std::string("made-up sample file ") + name + " of " +
                                    slot.folder + "\r\n");
    }
  }
}

}  // namespace tarnwick::fixture
