/*
 * Composes each failure line in one place: a table row gives the opening words, the caller gives
 * the file and cause. The other functions prepare arguments and end in that same writer.
 */
#include "menu/not_done.h"

#include <string>

#include "menu/tree.h"
#include "platform/dos_names.h"

namespace tarnwick {

void say_not_done(Dos& dos, NotDone what, std::string_view file, std::string_view cause) {
  Console& console = dos.console();
  // The first matching row wins; a NotDone value without a row would lose its opening words, so
  // add both together.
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

void say_not_shown(Dos& dos, NotDone what, std::string_view file, Cause cause) {
  // A menu prompt leaves the cursor on its row, so this must precede the message.
  dos.console().start_line();
  say_not_done(dos, what, file, cause);
}

bool listing_saved(Dos& dos, const CommandResult& listed, std::string_view listing) {
  if (listed.saved) return true;
  std::string path = std::string(kHomeFromRoot) + "\\" + std::string(listing);
  say_not_shown(dos, NotDone::kListMade, dos_upper(path), listed.saved.cause);
  return false;
}

}  // namespace tarnwick
