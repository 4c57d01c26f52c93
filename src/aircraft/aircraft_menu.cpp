#include "aircraft/aircraft_menu.h"

#include <cstdio>

#include "aircraft/aircraft_messages.h"
#include "aircraft/slot_marks.h"
#include "menu/not_done.h"
#include "menu/read_choice.h"
#include "menu/tree.h"
#include "platform/dos_names.h"

namespace tarnwick {
namespace {

namespace text = aircraft_messages;

// Row r shows slots r, r + 20, r + 40 and r + 60. Each slot is "NN. M "
// and its name filled out to the field; rows come to 78 characters.
constexpr int kRows = 20;
constexpr int kColumns = 4;
// Number, mark and blanks take 6 characters, so a row is 3 * (6 + 14) + (6 + 12) = 78.
constexpr size_t kNameField = 14;
constexpr size_t kLastNameField = 12;

void write_slot(Console& console, const AircraftItems& marks,
                const AircraftState& state, int slot, size_t field) {
  char number[8];
  std::snprintf(number, sizeof number, "%2d. ", slot);
  console.write(number);
  console.write(marks.mark(slot));
  console.write(' ');
  console.write_padded(state.aircraft_names[static_cast<size_t>(slot)], field);
}

// An "aircraft.dat" that cannot be read is said before the screen, which
// then shows every slot empty, as it does with no "aircraft.dat".
void draw_menu(Dos& dos, const AircraftState& state) {
  AircraftItems marks = read_slot_marks(dos);
  if (Outcome unread = marks.unread(); !unread) {
    say_not_shown(dos, NotDone::kSlotRecordRead, dos_upper(kAircraftDat), unread.cause);
    marks = fresh_aircraft_items();
  }
  dos.clear_screen();
  Console& console = dos.console();
  console.write(text::kMenuTitle);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      bool last = column == kColumns - 1;
      write_slot(console, marks, state, row + column * kRows,
                 last ? kLastNameField : kNameField);
    }
    console.write('\n');
  }
  console.write(text::kMenuExit);
  console.write(text::kMenuPrompt);
}

}  // namespace

int16_t show_aircraft_menu(Dos& dos, const AircraftState& state) {
  for (;;) {
    draw_menu(dos, state);
    int16_t choice = read_choice(dos);
    if (choice == kExitChoice) return choice;
    // The range test must come first: slot_is_blank indexes the name table unchecked, and an
    // answer such as 98 lies past its end.
    if (choice >= 1 && choice <= kAircraftFolderCount && !slot_is_blank(state, choice)) {
      return choice;
    }
  }
}

}  // namespace tarnwick
