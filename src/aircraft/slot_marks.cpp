#include "aircraft/slot_marks.h"

#include <string_view>

#include "aircraft/aircraft_messages.h"
#include "menu/tree.h"
#include "platform/messages.h"

namespace tarnwick {
namespace {

constexpr std::string_view kNewCopy = kSlotMarksTemp;

}  // namespace

AircraftItems read_slot_marks(Dos& dos) {
  return read_aircraft_items(dos, kAircraftDat);
}

Outcome stage_slot_marks(Dos& dos, const std::vector<SlotMark>& marks) {
  AircraftItems items = read_slot_marks(dos);
  // There, but not to be opened: a copy of the fresh items would wipe its
  // marks. Only a file that is not there starts from them.
  if (!items.opened && items.open.cause != Cause::kNotFound) return items.open;
  if (!items.read) return items.read;
  for (const SlotMark& change : marks) items.items[static_cast<size_t>(change.slot)] = change.mark;
  return write_aircraft_items(dos, kNewCopy, items);
}

Outcome set_slot_mark(Dos& dos, int slot, char mark) {
  Outcome outcome = stage_slot_marks(dos, {{slot, mark}});
  // Put in place by a durable rename rather than a copy over it.
  if (outcome) outcome = dos.replace_file(kNewCopy, kAircraftDat);
  dos.delete_file(kNewCopy);
  return outcome;
}

}  // namespace tarnwick
