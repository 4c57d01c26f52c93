// "plane.dat" as read by the Panel manager: any bytes give twelve records,
// each with a folder number 0 to 40 and a panel word, and never a crash.
#include <string_view>

#include "fuzz_target.h"
#include "panels/plane_dat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tarnwick::PlaneRecords records = tarnwick::parse_plane_records(text);
  for (const tarnwick::PlaneRecord& record : records) {
    fuzz_check(record.folder >= 0 && record.folder <= 40);
    fuzz_check(!record.panel_word.empty());
  }
  return 0;
}
