/*
 * Builds the failure line from the phrase table; the overload taking a Cause only puts it into
 * words and calls the other.
 */
#include "menu/not_done.h"

namespace tarnwick {

void say_not_done(Dos& dos, NotDone what, std::string_view file, std::string_view cause) {
  Console& console = dos.console();
  // Each kind needs its row, or the line would begin at the colon.
  for (const NotDonePhrase& phrase : kNotDonePhrases) {
    if (phrase.what != what) continue;
    console.write(phrase.subject);
    console.write(" was not ");
    console.write(phrase.done);
    break;
  }
  console.write(": ");
  console.write(file);
  console.write(": ");
  console.write(cause);
  console.write(".\n");
  console.note_failure();
}

void say_not_done(Dos& dos, NotDone what, std::string_view file, Cause cause) {
  say_not_done(dos, what, file, cause_text(cause));
}

}  // namespace tarnwick
