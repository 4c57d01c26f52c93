#include "aircraft/slot_marks.h"

#include <string_view>

#include "aircraft/aircraft_messages.h"
#include "menu/tree.h"
#include "platform/messages.h"

namespace tarnwick {
AircraftItems read_slot_marks(Dos& dos) {
  return read_aircraft_items(dos, kAircraftDat);
}

Outcome slot_marks_text(Dos& dos, const std::vector<SlotMark>& marks, std::string* text,
                        std::string* before) {
  AircraftItems items = read_slot_marks(dos);
  // There, but not to be opened: a copy of the fresh items would wipe its
  // marks. Only a file that is not there starts from them.
  if (!items.opened && items.open.cause != Cause::kNotFound) return items.open;
  if (!items.read) return items.read;
  for (const SlotMark& change : marks) items.items[static_cast<size_t>(change.slot)] = change.mark;
  *text = aircraft_items_text(items);
  *before = std::move(items.text);
  return Outcome::success();
}

}  // namespace tarnwick
