#include "sounds/select_sound.h"

#include <string>

#include "menu/not_done.h"
#include "menu/read_choice.h"
#include "menu/screen.h"
#include "menu/tree.h"
#include "sounds/install_sound.h"

namespace tarnwick {
namespace {

// Below the entries; the prompt has no blank before its question mark.
constexpr ScreenRow kListFooter[] = {
    {0, ""},
    {0, "X.  Exit to main menu."},
    {0, ""},
    {0, "Enter your choice, and press Enter?"},
};

constexpr std::string_view kAfterNumber = ".  ";

// Clears the screen and draws the list from the listing file, one line per
// word, numbered from 1; a listing that cannot be opened, or that was not
// made (`listed` false, so the file is not this folder's), is an empty
// list. Returns the number of entries.
int draw_sound_list(Dos& dos, bool listed) {
  dos.clear_screen();
  Console& console = dos.console();
  InFile listing = listed ? dos.open_input(kSoundListing, StreamMode::kText) : InFile();
  int count = 0;
  for (std::string word = listing.read_word(); !listing.failed();
       word = listing.read_word()) {
    console.write_int(++count);
    console.write(kAfterNumber);
    console.write(word);
    console.write('\n');
  }
  listing.close();
  write_rows(console, kListFooter);
  return count;
}

// The word at `position` (from 1) of the listing file; empty when the file
// has fewer words.
std::string entry_at(Dos& dos, int position) {
  InFile listing = dos.open_input(kSoundListing, StreamMode::kText);
  std::string word;
  for (int read = 0; read < position && !listing.failed(); ++read) {
    word = listing.read_word();
  }
  return listing.failed() ? std::string() : word;
}

}  // namespace

void select_sound(Dos& dos, int sound_kind_number, AddOnKinds kinds) {
  const SoundKind& kind = sound_kind(sound_kind_number);
  bool listed = listing_saved(dos, dos.run_command(kind.listing_command), kSoundListing);
  for (;;) {
    int count = draw_sound_list(dos, listed);
    int16_t choice = read_choice(dos);
    if (choice == kExitChoice) return;
    if (choice >= 1 && choice <= count) {
      install_sound(dos, kind, entry_at(dos, choice), kinds);
      return;
    }
  }
}

}  // namespace tarnwick
