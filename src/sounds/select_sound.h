// The sound file list: every entry of one add-on sound folder as a numbered
// list, and the installation of the one the user picks.
//
// Entered and left at home (newfiles\spdata). The folder is listed once per
// call, by a fixed command line, into "sound.lst"; the list is drawn from
// that file as whitespace-separated words, again for every redraw, and the
// chosen word is found by reading the file once more. Nothing of the list
// is held in memory but the word being read and the count.
//
// A listing that home could not hold is said (menu/not_done.h,
// listing_saved), and the list is then empty.
//
// X (or 99) leaves at once and keeps "sound.lst" (the program's exit removes
// it). A number outside the list, or any other word, draws the list again.
// A number of the list installs that entry (install_sound.h) and ends the
// call; only entries 1 to 98 can be chosen, since 99 means X.
#ifndef TARNWICK_SOUNDS_SELECT_SOUND_H_
#define TARNWICK_SOUNDS_SELECT_SOUND_H_

#include "addons/addon_kind.h"
#include "platform/dos.h"
#include "sounds/sound_kinds.h"

namespace tarnwick {

// `sound_kind` is kPropellerSound or (any other number) the jet sound; the
// installation reads the ledger by the rules of `kinds`.
void select_sound(Dos& dos, int sound_kind, AddOnKinds kinds);

}  // namespace tarnwick

#endif  // TARNWICK_SOUNDS_SELECT_SOUND_H_
