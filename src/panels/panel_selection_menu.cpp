#include "panels/panel_selection_menu.h"

#include "menu/read_choice.h"
#include "menu/screen.h"
#include "menu/tree.h"

namespace tarnwick {
namespace {

constexpr ScreenRow kHead[] = {
    {0, ""}, {30, "PANEL SELECTION MENU"}, {0, ""}, {0, ""},
    {0, ""},  // the cells start on a line of their own
};
constexpr ScreenRow kFoot[] = {
    {0, ""},
    {1, "X.  Return to AIRCRAFT ENGINE TYPE MENU."},
    {0, ""},
    {0, "Enter a number, or 'X' and press Enter?"},
};

// Fifteen rows of up to three cells: row r holds entries r, r + 15 and,
// up to row 10, r + 30.
constexpr int kRows = 15;
constexpr int kCellNameWidth = 20;

// " 7. NAME" with the name padded to 20 columns: 24 columns in all.
void write_cell(Console& console, int number, const PanelEntry& entry) {
  if (number < 10) console.write(' ');
  console.write_int(number);
  console.write(". ");
  console.write_padded(entry.file_name, kCellNameWidth);
}

void draw_menu(Dos& dos, const PanelTable& table) {
  Console& console = dos.console();
  dos.clear_screen();
  write_rows(console, kHead);
  for (int row = 1; row <= kRows; ++row) {
    for (int number = row; number <= kPanelFolderCount; number += kRows) {
      write_cell(console, number, table.entries[static_cast<size_t>(number - 1)]);
    }
    console.write('\n');
  }
  write_rows(console, kFoot);
}

}  // namespace

int16_t choose_panel(Dos& dos, PanelState& state) {
  for (;;) {
    draw_menu(dos, state.table);
    int16_t choice = read_choice(dos);
    if (choice == kExitChoice) return choice;
    if (choice < 1 || choice > kPanelFolderCount) continue;
    const PanelEntry& entry = state.table.entries[static_cast<size_t>(choice - 1)];
    if (entry.file_name.empty()) continue;
    state.selected_panel = {entry.file_name, entry.folder};
    return choice;
  }
}

}  // namespace tarnwick
