// The working copy: the sound file the user chose, copied byte for byte to
// TEMP.WAV in its own sound folder, from where a fixed command line installs
// it. The chosen name never becomes part of a command line; only this copy
// opens it.
#ifndef TARNWICK_SOUNDS_WORKING_COPY_H_
#define TARNWICK_SOUNDS_WORKING_COPY_H_

#include <string_view>

#include "platform/dos.h"
#include "platform/outcome.h"

namespace tarnwick {

inline constexpr std::string_view kWorkingCopy = "temp.wav";

// True when `entry`, a word of the listing, can name a file of the sound
// folder itself: a valid 8.3 name (so at most 12 characters, no backslash,
// no slash, no "..") that is not a DOS device. The listing writes only such
// names; any other word comes from a damaged listing and is never opened.
bool names_sound_entry(std::string_view entry);

// True when `entry` is the working copy's own name, in any case.
bool is_working_copy(std::string_view entry);

// Makes TEMP.WAV in the current folder an exact copy of the file `entry`
// of that folder, whole or not at all. On failure TEMP.WAV is neither made
// nor changed, and the outcome names the cause: kNotFound (no such file, or
// a word that `names_sound_entry` refuses), kNotAFile (a folder), a read or
// write error, a full disk.
//
// When `entry` is TEMP.WAV itself it already is the working copy: it is
// only checked to be a file, and never written, so that choosing it cannot
// destroy it by copying it onto itself.
Outcome make_working_copy(Dos& dos, std::string_view entry);

}  // namespace tarnwick

#endif  // TARNWICK_SOUNDS_WORKING_COPY_H_
