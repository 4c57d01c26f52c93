// "aircraft.dat" as read by the Aircraft manager and the start-up
// conversion: any file reads as at most 82 items without a crash, and what
// the one writer makes of them reads back the same, in the 82-line form.
#include <string>

#include "aircraft/aircraft_dat.h"
#include "fuzz_scratch.h"
#include "fuzz_target.h"
#include "platform/console.h"
#include "testing/scripted_console_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarnwick;
  std::string content(reinterpret_cast<const char*>(data), size);
  fuzz_put(fuzz_scratch() / "AIRCRAFT.DAT", content);
  HostFs fs;
  ScriptedConsoleIo io("");
  Console console(io);
  Dos dos(fs, console, fuzz_scratch().string());
  AircraftItems items = read_aircraft_items(dos, "aircraft.dat");
  fuzz_check(items.opened && items.found >= 0 && items.found <= kAircraftItemCount);
  AircraftItems written = is_forty_slot_form(items) ? widened_to_eighty_slots(items) : items;
  fuzz_check(write_aircraft_items(dos, "aircraft.tmp", written).ok());
  AircraftItems again = read_aircraft_items(dos, "aircraft.tmp");
  fuzz_check(again.found == kAircraftItemCount);
  fuzz_check(again.items == written.items);
  return 0;
}
