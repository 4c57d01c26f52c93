// The names of a sound folder's listing: which words may be opened as a
// file of the folder. The chosen name never becomes part of a command
// line. (The old program's working copy in the folder is in the Sound
// manager's row, sound_units.h.)
#ifndef TARNWICK_SOUNDS_WORKING_COPY_H_
#define TARNWICK_SOUNDS_WORKING_COPY_H_

#include <string_view>


namespace tarnwick {

// True when `entry`, a word of the listing, can name a file of the sound
// folder itself: a valid 8.3 name (so at most 12 characters, no backslash,
// no slash, no "..") that is not a DOS device. The listing writes only such
// names; any other word comes from a damaged listing and is never opened.
bool names_sound_entry(std::string_view entry);

}  // namespace tarnwick

#endif  // TARNWICK_SOUNDS_WORKING_COPY_H_
