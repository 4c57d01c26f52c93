#include "aircraft/aircraft_dat.h"

#include <algorithm>

#include "menu/tree.h"

namespace tarnwick {

Outcome write_default_aircraft_dat(Dos& dos) {
  OutFile out = dos.open_output(kAircraftDat, StreamMode::kText);
  out.write("&\n");
  for (int slot = 0; slot < kAircraftFolderCount; ++slot) out.write("-\n");
  out.write("&\n");
  return out.close();
}

namespace {

// The older form ends after 40 slots, with its end marker as item 41.
constexpr int kFortySlotEnd = 41;

}  // namespace

AircraftItems fresh_aircraft_items() {
  AircraftItems fresh;
  fresh.items.fill(kEmptyMark);
  fresh.items.front() = kItemMarker;
  fresh.items.back() = kItemMarker;
  return fresh;
}

AircraftItems read_aircraft_items(Dos& dos, std::string_view name) {
  AircraftItems read = fresh_aircraft_items();
  InFile in = dos.open_input(name, StreamMode::kText);
  read.opened = !in.failed();
  read.open = in.failed() ? in.outcome() : Outcome::success();
  while (read.found < kAircraftItemCount) {
    char item = in.read_char();
    if (in.failed()) break;
    read.items[static_cast<size_t>(read.found++)] = item;
  }
  if (read.opened) read.read = in.outcome();
  return read;
}

bool is_forty_slot_form(const AircraftItems& items) {
  return items.found > kFortySlotEnd && items.items[kFortySlotEnd] == kItemMarker;
}

AircraftItems widened_to_eighty_slots(const AircraftItems& forty_slot_items) {
  AircraftItems widened = fresh_aircraft_items();
  std::copy(forty_slot_items.items.begin(), forty_slot_items.items.begin() + kFortySlotEnd,
            widened.items.begin());
  widened.found = forty_slot_items.found;
  widened.opened = forty_slot_items.opened;
  return widened;
}

Outcome write_aircraft_items(Dos& dos, std::string_view name,
                             const AircraftItems& items) {
  OutFile out = dos.open_output(name, StreamMode::kText, Durability::kVolatile);
  for (char item : items.items) {
    out.write(item);
    out.write('\n');
  }
  return out.close();
}

}  // namespace tarnwick
