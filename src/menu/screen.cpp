/*
 * Writes a menu's rows in table order; draw_screen clears the screen first.
 */
#include "menu/screen.h"

#include <string>

namespace tarnwick {

void write_rows(Console& console, std::span<const ScreenRow> rows) {
  for (size_t row = 0; row < rows.size(); ++row) {
    // `blanks` must not be negative: the cast would make it a huge count.
    console.write(std::string(static_cast<size_t>(rows[row].blanks), ' '));
    console.write(rows[row].text);
    if (row + 1 < rows.size()) console.write('\n');
  }
}

void draw_screen(Dos& dos, std::span<const ScreenRow> rows) {
  dos.clear_screen();
  write_rows(dos.console(), rows);
}

}  // namespace tarnwick
