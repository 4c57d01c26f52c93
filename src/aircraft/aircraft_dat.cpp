/*
 * Turns the marks file into a fixed array of 82 items and back. Reading lays the items found over
 * a fresh set, so later code can index any slot even after a short or missing file. A 40-slot file
 * is read the same way, then recognised and widened in memory before it is written.
 */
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
  for (int c = read.opened ? in.read_raw_char() : -1; c >= 0; c = in.read_raw_char()) {
    read.text.push_back(static_cast<char>(c));
  }
  // The loop ends alike at the end of the file and at a read error; the outcome tells which it
  // was.
  if (read.opened) read.read = in.outcome();
  // The items are the text's characters that are not white space.
  for (char c : read.text) {
    if (read.found == kAircraftItemCount) break;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f') continue;
    read.items[static_cast<size_t>(read.found++)] = c;
  }
  return read;
}

bool is_forty_slot_form(const AircraftItems& items) {
  // At least 42 items must have been found, so that item 41 came from the file. In the current
  // form that item is slot 41's mark.
  return items.found > kFortySlotEnd && items.items[kFortySlotEnd] == kItemMarker;
}

AircraftItems widened_to_eighty_slots(const AircraftItems& forty_slot_items) {
  AircraftItems widened = fresh_aircraft_items();
  // Copies items 0 to 40. The old end marker at 41 stays behind, so slot 41 keeps its "-".
  std::copy(forty_slot_items.items.begin(), forty_slot_items.items.begin() + kFortySlotEnd,
            widened.items.begin());
  widened.found = forty_slot_items.found;
  widened.opened = forty_slot_items.opened;
  return widened;
}

Outcome write_aircraft_items(Dos& dos, std::string_view name,
                             const AircraftItems& items) {
  OutFile out = dos.open_output(name, StreamMode::kText, Durability::kVolatile);
  out.write(aircraft_items_text(items));
  return out.close();
}

std::string aircraft_items_text(const AircraftItems& items) {
  std::string text;
  for (char item : items.items) {
    text += item;
    text += '\n';
  }
  return text;
}

}  // namespace tarnwick
