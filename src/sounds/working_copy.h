// The names of a sound folder's listing: which words may be opened as a
// file of the folder, and the working copy's own name, which the old
// program used for the copy it installed from. The chosen name never
// becomes part of a command line.
#ifndef TARNWICK_SOUNDS_WORKING_COPY_H_
#define TARNWICK_SOUNDS_WORKING_COPY_H_

#include <string_view>


namespace tarnwick {

inline constexpr std::string_view kWorkingCopy = "temp.wav";

// True when `entry`, a word of the listing, can name a file of the sound
// folder itself: a valid 8.3 name (so at most 12 characters, no backslash,
// no slash, no "..") that is not a DOS device. The listing writes only such
// names; any other word comes from a damaged listing and is never opened.
bool names_sound_entry(std::string_view entry);

}  // namespace tarnwick

#endif  // TARNWICK_SOUNDS_WORKING_COPY_H_
