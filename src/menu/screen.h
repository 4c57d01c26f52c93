// Drawing a menu screen from a constant table of rows.
//
// Each row is a number of leading blanks and a text. Every row but the last
// ends with a line feed; the last is the prompt, after which the cursor
// stays so that the answer is typed on the same row.
#ifndef TARNWICK_MENU_SCREEN_H_
#define TARNWICK_MENU_SCREEN_H_

#include <span>
#include <string_view>

#include "platform/dos.h"

namespace tarnwick {

struct ScreenRow {
  int blanks;
  std::string_view text;
};

// Writes `rows` as above, without clearing the screen first.
void write_rows(Console& console, std::span<const ScreenRow> rows);

// Clears the screen and writes `rows`.
void draw_screen(Dos& dos, std::span<const ScreenRow> rows);

}  // namespace tarnwick

#endif  // TARNWICK_MENU_SCREEN_H_
