#include "menu/read_choice.h"

namespace tarnwick {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int16_t choice_of_word(std::string_view word) {
  if (word.empty()) return 0;
  char first = word[0];
  if (is_digit(first)) {
    if (word.size() == 1) return static_cast<int16_t>(first - '0');
    if (!is_digit(word[1])) return 0;
    return static_cast<int16_t>((first - '0') * 10 + (word[1] - '0'));
  }
  if (first == 'X' || first == 'x') return kExitChoice;
  return 0;
}

int16_t read_choice(Dos& dos) {
  // Only the first two characters count, so only they are kept.
  std::string word = dos.console().read_word(2);
  if (word.empty() && dos.console().at_end()) return kExitChoice;
  return choice_of_word(word);
}

}  // namespace tarnwick
