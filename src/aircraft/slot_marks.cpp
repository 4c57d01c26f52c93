#include "aircraft/slot_marks.h"

#include <string_view>

#include "aircraft/aircraft_messages.h"
#include "menu/tree.h"
#include "platform/messages.h"

namespace tarnwick {
namespace {

constexpr std::string_view kNewCopy = "aircraft.tmp";

namespace text = aircraft_messages;

}  // namespace

AircraftItems read_slot_marks(Dos& dos) {
  return read_aircraft_items(dos, kAircraftDat);
}

Outcome set_slot_mark(Dos& dos, int slot, char mark) {
  Console& console = dos.console();
  AircraftItems items = read_slot_marks(dos);
  if (!items.opened && dos.find_first_file(kAircraftDat)) {
    // There, but unreadable: a copy of the fresh items would wipe its marks.
    console.write(text::kMarkNotRead);
    return Outcome::failure(Cause::kReadError);
  }
  items.items[static_cast<size_t>(slot)] = mark;
  Outcome outcome = write_aircraft_items(dos, kNewCopy, items);
  if (!outcome) {
    console.write(text::kMarkNotWritten);
  } else {
    // Put in place by a durable rename rather than a copy over it, and
    // confirmed the way the interpreter confirms a copy of one file.
    outcome = dos.replace_file(kNewCopy, kAircraftDat);
    if (outcome) {
      console.write(text::kOneFileCount);
      console.write(messages::kFilesCopied);
      console.write('\n');
    } else {
      console.write(text::kMarkNotReplaced);
      console.write(cause_text(outcome.cause));
      console.write(text::kCauseEnd);
    }
  }
  dos.delete_file(kNewCopy);
  return outcome;
}

}  // namespace tarnwick
