// Menu input shared by every numbered menu.
//
// A choice is 0 to 99: the number of one or two leading digits ("05" is 5,
// "123" is 12), 99 for a word starting with X or x (so 99 is also X), and 0
// for anything else. Only the first two characters of a word count; the
// whole word is consumed, and what follows it on the line is left for the
// next read. At the end of input the choice is 99, so menus exit.
#ifndef TARNWICK_MENU_READ_CHOICE_H_
#define TARNWICK_MENU_READ_CHOICE_H_

#include <cstdint>
#include <string_view>

#include "platform/dos.h"

namespace tarnwick {

inline constexpr int16_t kExitChoice = 99;

// The choice one word stands for.
int16_t choice_of_word(std::string_view word);

// Reads one word from the console and returns its choice. Writes nothing.
int16_t read_choice(Dos& dos);

}  // namespace tarnwick

#endif  // TARNWICK_MENU_READ_CHOICE_H_
